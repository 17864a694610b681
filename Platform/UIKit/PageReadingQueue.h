#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "Platform/Foundation/DispatchQueue.h"

// The one queue web pages are read on, off the main loop, so that no page can freeze the screen.
// A reading can be abandoned: one not yet started never starts and the one under way is told to
// stop at once, so a page that has been left delays no other. Every reading is abandoned when the
// queue goes with the process, so quitting waits for none.
//
//   auto abandoned = PageReadingQueue::shared().async([](const std::atomic<bool>& abandoned) {...});
//   *abandoned = true;   // the page has been left
class PageReadingQueue {
public:
    using Reading = std::function<void(const std::atomic<bool>& abandoned)>;

    static PageReadingQueue& shared();

    PageReadingQueue() = default;
    ~PageReadingQueue();
    PageReadingQueue(const PageReadingQueue&) = delete;
    PageReadingQueue& operator=(const PageReadingQueue&) = delete;

    // Queues `read`, which should return soon once its flag is set; setting the returned flag
    // abandons it.
    std::shared_ptr<std::atomic<bool>> async(Reading read);

    // How many readings have begun: one abandoned before its turn never does.
    int readingsBegun() const { return begun_; }

private:
    std::mutex mutex_;
    bool closing_ = false;
    std::shared_ptr<std::atomic<bool>> running_;
    std::atomic<int> begun_{0};
    // Last, so that it finishes its tasks while the rest is still there.
    DispatchQueue queue_{"web page reading"};
};
