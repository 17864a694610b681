#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Platform/Foundation/RunLoop.h"
#include "support/ManualClockFixture.h"

using namespace std::chrono_literals;

class RunLoopTest : public ManualClockTest {};

TEST_F(RunLoopTest, PostedTasksRunOnALaterTurnInOrder) {
    std::vector<int> order;
    dispatchMain([&] {
        order.push_back(1);
        dispatchMain([&] { order.push_back(3); });
    });
    dispatchMain([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return order.size() == 3; }, 1s));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(RunLoopTest, TimersFireInTimeOrderOnTheManualClock) {
    std::vector<std::string> fired;
    auto start = Clock::now();
    dispatchAfter(1500ms, [&] { fired.push_back("toast"); });
    int ticks = 0;
    ScheduledTimer tick(1000ms, true, [&] {
        ++ticks;
        fired.push_back("tick@" + std::to_string((Clock::now() - start) / 1ms));
    });
    RunLoop::main().advance(999ms);
    EXPECT_TRUE(fired.empty());
    RunLoop::main().advance(2001ms);
    EXPECT_EQ(fired, (std::vector<std::string>{"tick@1000", "toast", "tick@2000", "tick@3000"}));
    tick.invalidate();
    RunLoop::main().advance(5000ms);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(Clock::now() - start, 8000ms);
}

TEST_F(RunLoopTest, TimerStopsWhenItsOwnerGoesAway) {
    int ticks = 0;
    {
        ScheduledTimer timer(1000ms, true, [&] { ++ticks; });
        RunLoop::main().advance(1000ms);
    }
    RunLoop::main().advance(5000ms);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(RunLoop::main().pendingTimerCount(), 0u);
}

TEST_F(RunLoopTest, WorkPostedFromAnotherThreadWakesTheLoop) {
    bool done = false;
    std::thread worker([&] { dispatchMain([&] { done = true; }); });
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return done; }, 2s));
    worker.join();
}

TEST_F(RunLoopTest, TellsHowLongUntilTheNextTimerThatFiresOnce) {
    auto& loop = RunLoop::main();
    EXPECT_EQ(loop.untilNextOneShotTimer(), std::nullopt);

    ScheduledTimer ticking(100ms, true, [] {});
    EXPECT_EQ(loop.untilNextOneShotTimer(), std::nullopt);

    dispatchAfter(1500ms, [] {});
    dispatchAfter(350ms, [] {});
    EXPECT_EQ(loop.untilNextOneShotTimer(), 350ms);

    loop.advance(350ms);
    EXPECT_EQ(loop.untilNextOneShotTimer(), 1150ms);
    loop.advance(1150ms);
    EXPECT_EQ(loop.untilNextOneShotTimer(), std::nullopt);
}
