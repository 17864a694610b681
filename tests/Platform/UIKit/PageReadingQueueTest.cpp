#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/PageReadingQueue.h"

using namespace std::chrono_literals;

namespace {

// A reading that works until it is abandoned, or ten seconds at most.
PageReadingQueue::Reading endlessReading(std::atomic<int>& started) {
    return [&started](const std::atomic<bool>& abandoned) {
        ++started;
        auto end = std::chrono::steady_clock::now() + 10s;
        while (!abandoned && std::chrono::steady_clock::now() < end) {
        }
    };
}

}  // namespace

TEST(PageReadingQueueTest, AnAbandonedReadingStopsAndTheNextStartsAtOnce) {
    PageReadingQueue queue;
    std::atomic<int> started{0};
    auto left = queue.async(endlessReading(started));
    auto neverStarted = queue.async(endlessReading(started));
    std::atomic<bool> nextRan{false};
    queue.async([&nextRan](const std::atomic<bool>&) { nextRan = true; });

    ASSERT_TRUE(RunLoop::main().runUntil([&started] { return started > 0; }, 10s));
    auto begin = std::chrono::steady_clock::now();
    *neverStarted = true;
    *left = true;
    EXPECT_TRUE(RunLoop::main().runUntil([&nextRan] { return nextRan.load(); }, 10s));
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 1s);
    EXPECT_EQ(started, 1) << "a reading abandoned before its turn never starts";
}

TEST(PageReadingQueueTest, GoingAwayWaitsForNoReading) {
    std::atomic<int> started{0};
    auto begin = std::chrono::steady_clock::now();
    {
        PageReadingQueue queue;
        for (int i = 0; i < 3; ++i) queue.async(endlessReading(started));
        ASSERT_TRUE(RunLoop::main().runUntil([&started] { return started > 0; }, 10s));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 1s);
    EXPECT_EQ(started, 1);
}
