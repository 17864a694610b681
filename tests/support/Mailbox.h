#pragma once

#include <mutex>
#include <vector>

#include "Platform/Foundation/RunLoop.h"

// Collects what another thread delivers (a component's own thread) so the test thread can wait
// for it with RunLoop::main().runUntil and then read it. Each push wakes the main loop, so the
// waiting test looks again at once.
//
//   Mailbox<ChatConnectionStatus> statuses;
//   ... delegate on the client thread: statuses.push(status);
//   RunLoop::main().runUntil([&] { return statuses.size() == 1; });
template <class T>
class Mailbox {
public:
    void push(T item) {
        {
            std::lock_guard lock(mutex_);
            items_.push_back(std::move(item));
        }
        dispatchMain([] {});
    }
    size_t size() const {
        std::lock_guard lock(mutex_);
        return items_.size();
    }
    std::vector<T> items() const {
        std::lock_guard lock(mutex_);
        return items_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<T> items_;
};
