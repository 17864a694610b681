/*
 * Workers share one queue under one mutex, releasing it while they wait and while a job runs.
 */
#include "demo-school/WorkerPool.h"

#include <pthread.h>

void WorkerPool::enqueue(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    // Queued jobs are weighed against idle threads: with 3 threads, 2 busy and 2 jobs queued, a
    // fourth starts if most_ allows.
    if (jobs_.size() > threads_.size() - busy_ && threads_.size() < most_)
        threads_.emplace_back([this] { work(); });
    arrived_.notify_one();
}

void WorkerPool::shutdown() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    arrived_.notify_all();
    for (std::thread& thread : threads_) {
        if (thread.joinable()) thread.join();
    }
}

void WorkerPool::work() {
    pthread_setname_np(pthread_self(), name_);
    std::unique_lock lock(mutex_);
    for (;;) {
        arrived_.wait(lock, [this] { return !jobs_.empty() || stopping_; });
        // Stopping ends a worker only once the queue is empty.
        if (jobs_.empty()) return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        ++busy_;
        lock.unlock();
        job();
        lock.lock();
        --busy_;
    }
}
