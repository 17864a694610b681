#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Runs jobs on threads it starts as jobs come in while every thread is busy, up to `most`, and
// keeps until it is shut down; past `most`, jobs wait for a thread. The threads take `name`.
class WorkerPool {
public:
    WorkerPool(size_t most, const char* name) : most_(most), name_(name) {}
    ~WorkerPool() { shutdown(); }
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void enqueue(std::function<void()> job);
    // Runs the jobs already queued, then joins the threads.
    void shutdown();

private:
    void work();

    const size_t most_;
    const char* const name_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    size_t busy_ = 0;
    bool stopping_ = false;
};
