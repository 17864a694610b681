/*
 * Runs readings through one queue, with a flag for each that both the caller and the destructor
 * can set.
 */
#include "Platform/UIKit/PageReadingQueue.h"

PageReadingQueue& PageReadingQueue::shared() {
    static PageReadingQueue queue;
    return queue;
}

PageReadingQueue::~PageReadingQueue() {
    std::lock_guard lock(mutex_);
    closing_ = true;
    if (running_) *running_ = true;
}

std::shared_ptr<std::atomic<bool>> PageReadingQueue::async(Reading read) {
    auto abandoned = std::make_shared<std::atomic<bool>>(false);
    queue_.async([this, abandoned, read = std::move(read)] {
        {
            // Checking and recording under one lock means the destructor either finds this flag in
            // running_ or is noticed here through closing_.
            std::lock_guard lock(mutex_);
            if (closing_ || *abandoned) return;
            running_ = abandoned;
        }
        ++begun_;
        read(*abandoned);
        std::lock_guard lock(mutex_);
        running_.reset();
    });
    return abandoned;
}
