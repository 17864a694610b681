#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/PageReadingQueue.h"

using namespace std::chrono_literals;

namespace {

// How the readings of a test went: how many started, and how many stopped because they were
// abandoned rather than at their own end. How long that took says nothing on a loaded machine.
struct Readings {
    std::atomic<int> started{0};
    std::atomic<int> stoppedWhenAbandoned{0};
};

// A reading that works until it is abandoned, or ten seconds at most.
PageReadingQueue::Reading endlessReading(Readings& readings) {
    return [&readings](const std::atomic<bool>& abandoned) {
        ++readings.started;
        auto end = std::chrono::steady_clock::now() + 10s;
        while (!abandoned && std::chrono::steady_clock::now() < end) {
        }
        if (abandoned) ++readings.stoppedWhenAbandoned;
    };
}

}  // namespace

TEST(PageReadingQueueTest, AnAbandonedReadingStopsAndTheNextStartsAtOnce) {
    PageReadingQueue queue;
    Readings readings;
    auto left = queue.async(endlessReading(readings));
    auto neverStarted = queue.async(endlessReading(readings));
    std::atomic<bool> nextRan{false};
    queue.async([&nextRan](const std::atomic<bool>&) { nextRan = true; });

    ASSERT_TRUE(RunLoop::main().runUntil([&readings] { return readings.started > 0; }, 30s));
    *neverStarted = true;
    *left = true;
    EXPECT_TRUE(RunLoop::main().runUntil([&nextRan] { return nextRan.load(); }, 30s));
    EXPECT_EQ(readings.stoppedWhenAbandoned, 1);
    EXPECT_EQ(readings.started, 1) << "a reading abandoned before its turn never starts";
}

TEST(PageReadingQueueTest, GoingAwayWaitsForNoReading) {
    Readings readings;
    {
        PageReadingQueue queue;
        for (int i = 0; i < 3; ++i) queue.async(endlessReading(readings));
        ASSERT_TRUE(RunLoop::main().runUntil([&readings] { return readings.started > 0; }, 30s));
    }
    EXPECT_EQ(readings.stoppedWhenAbandoned, 1) << "the reading under way is abandoned, not waited for";
    EXPECT_EQ(readings.started, 1);
}
