#include "Platform/Foundation/DispatchQueue.h"

#include <future>

#include "Platform/Foundation/RunLoop.h"

DispatchQueue::~DispatchQueue() {
    if (!thread_.isCurrent()) sync([] {});
}

void DispatchQueue::async(Task task) {
    // What a task finds is posted to the main loop, which waits on it until the task has ended.
    thread_.post([task = std::move(task), awaited = RunLoop::main().awaitWork()] { task(); });
}

void DispatchQueue::sync(const Task& task) {
    if (thread_.isCurrent()) {
        task();
        return;
    }
    std::promise<void> done;
    thread_.post([&] {
        task();
        done.set_value();
    });
    done.get_future().wait();
}
