#include "Platform/Foundation/DispatchQueue.h"

#include <future>

DispatchQueue::~DispatchQueue() {
    if (!thread_.isCurrent()) sync([] {});
}

void DispatchQueue::async(Task task) {
    thread_.post(std::move(task));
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
