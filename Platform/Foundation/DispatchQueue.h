#pragma once

#include <functional>
#include <string>

#include "Platform/Components/ComponentThread.h"

// A serial queue of its own thread, as Grand Central Dispatch makes one: tasks run one at a time
// in the order given, whether given to run later (async) or to run while the caller waits
// (sync), so a sync task always runs after every task queued before it. A sync call made on the
// queue itself runs at once. The queue finishes what was given before it goes away. The main run
// loop counts an async task as work it awaits until the task has ended.
//
//   DispatchQueue queue("com.example.io");
//   queue.async([] { write(); });
//   queue.sync([] { read(); });     // after the write
class DispatchQueue {
public:
    using Task = std::function<void()>;

    explicit DispatchQueue(std::string label) : label_(std::move(label)) {}
    ~DispatchQueue();
    DispatchQueue(const DispatchQueue&) = delete;
    DispatchQueue& operator=(const DispatchQueue&) = delete;

    const std::string& label() const { return label_; }

    void async(Task task);
    void sync(const Task& task);

private:
    std::string label_;
    ComponentThread thread_;
};
