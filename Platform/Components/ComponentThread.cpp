/*
 * Runs posted tasks on one thread started on demand. post() queues work and wakes loop(); stop()
 * takes the thread and the queue away and joins. mutex_ guards the queue and state and is free
 * while a task runs, whereas running_ is held for the length of each task, which is what
 * awaitRunningTask() waits on.
 */
#include "Platform/Components/ComponentThread.h"

ComponentThread::~ComponentThread() {
    stop();
}

void ComponentThread::post(Task task) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        tasks_.push_back(std::move(task));
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { loop(); });
            // Set under the lock loop() needs before it takes a task, so isCurrent() is already
            // right in the first one.
            id_ = thread_.get_id();
        }
    }
    wake_.notify_one();
}

void ComponentThread::stop() {
    std::thread finishing;
    std::deque<Task> dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Taken out so the join happens without mutex_, which loop() needs to see stopping_ and
        // return.
        finishing = std::move(thread_);
        dropped.swap(tasks_);
    }
    wake_.notify_all();
    if (finishing.joinable()) finishing.join();
    dropped.clear();
    std::lock_guard lock(mutex_);
    tasks_.clear();
    id_ = {};
    stopping_ = false;
}

bool ComponentThread::isCurrent() const {
    std::lock_guard lock(mutex_);
    return id_ == std::this_thread::get_id();
}

std::thread::id ComponentThread::id() const {
    std::lock_guard lock(mutex_);
    return id_;
}

void ComponentThread::awaitRunningTask() {
    if (isCurrent()) return;
    std::lock_guard wait(running_);
}

void ComponentThread::loop() {
    while (true) {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (stopping_) return;
        lock.unlock();
        // Taken before a task leaves the queue, so awaitRunningTask() never slips between the
        // two; and always before mutex_, as tasks that post or ask isCurrent() take them.
        std::lock_guard running(running_);
        lock.lock();
        if (stopping_) return;
        if (tasks_.empty()) continue;
        // Declared after the running_ guard, so the task and what it captured are destroyed before
        // running_ is released.
        Task task = std::move(tasks_.front());
        tasks_.pop_front();
        lock.unlock();
        task();
    }
}
