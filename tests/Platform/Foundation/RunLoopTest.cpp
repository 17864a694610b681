/*
 * Checks the main run loop: posted tasks, timers, watches on file descriptors, and sleeping and
 * waking. Most timer tests use a manual clock, where advance() moves time forward and fires what
 * falls due, so exact times are checked without waiting. The tests of real-time timers and of
 * sleeping measure against the steady clock instead. runOnce() makes one turn and tells whether
 * anything ran, while runUntil() turns the loop until a condition holds or a limit passes. All the
 * tests work on the same loop.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>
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
        // Posted while the first task runs, this one queues up behind the second, which was posted
        // earlier: hence 1, 2, 3.
        dispatchMain([&] { order.push_back(3); });
    });
    dispatchMain([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    // The 30 seconds only bound a failure; the call returns as soon as the condition holds.
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return order.size() == 3; }, 30s));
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
    // From 999 to 3000 ms in one step. The ticks at 1000, 2000 and 3000 and the toast at 1500 run
    // in order of time, and each tick reads its own due time from the clock, not the end of the
    // step.
    RunLoop::main().advance(2001ms);
    EXPECT_EQ(fired, (std::vector<std::string>{"tick@1000", "toast", "tick@2000", "tick@3000"}));
    tick.invalidate();
    RunLoop::main().advance(5000ms);
    EXPECT_EQ(ticks, 3);
    // 999 + 2001 + 5000 ms: time goes on even when no timer is left.
    EXPECT_EQ(Clock::now() - start, 8000ms);
}

TEST_F(RunLoopTest, SettingTheWallClockMovesNoTimer) {
    struct Case {
        const char* name;
        std::chrono::system_clock::duration jump;
    };
    const Case cases[] = {{"three hours back", -3h}, {"one day forward", 24h}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int ticks = 0;
        bool toast = false;
        ScheduledTimer tick(2000ms, true, [&] { ++ticks; });
        dispatchAfter(1500ms, [&] { toast = true; });
        RunLoop::main().advance(1000ms);
        // Set one second into both waits: the toast still has 500 ms to go and the tick 1000 ms.
        Clock::setManualNow(Clock::now() + c.jump);
        auto set = Clock::now();

        // No time has been let pass, so nothing may fire, even though the wall clock may now read
        // a day later.
        RunLoop::main().runOnce();
        EXPECT_EQ(ticks, 0);
        EXPECT_FALSE(toast);
        RunLoop::main().advance(500ms);
        EXPECT_TRUE(toast);
        RunLoop::main().advance(5500ms);
        // 7000 ms have passed since the timer was made, with beats at 2000, 4000 and 6000. The
        // jump itself adds none.
        EXPECT_EQ(ticks, 3);
        EXPECT_EQ(Clock::now() - set, 6000ms) << "the wall clock goes on from where it was set";
    }
}

TEST_F(RunLoopTest, ARepeatingTimerTheLoopFellBehindOnFiresOnceAndKeepsItsBeat) {
    int ticks = 0;
    ScheduledTimer tick(1000ms, true, [&] { ++ticks; });
    // The loop busy for five and a half seconds.
    Clock::advanceManual(5500ms);
    // The beats at 1000 to 5000 ms were all missed and are made up for by one call. The next stays
    // on the old beat at 6000, which is 500 ms away: nothing after 499, a tick after 1 more.
    RunLoop::main().runOnce();
    EXPECT_EQ(ticks, 1);
    RunLoop::main().advance(499ms);
    EXPECT_EQ(ticks, 1);
    RunLoop::main().advance(1ms);
    EXPECT_EQ(ticks, 2);
}

TEST_F(RunLoopTest, TimerStopsWhenItsOwnerGoesAway) {
    int ticks = 0;
    {
        ScheduledTimer timer(1000ms, true, [&] { ++ticks; });
        RunLoop::main().advance(1000ms);
    }
    // The timer was destroyed at the closing brace, so the five further beats in this time do not
    // come.
    RunLoop::main().advance(5000ms);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(RunLoop::main().pendingTimerCount(), 0u);
}

TEST_F(RunLoopTest, WorkPostedFromAnotherThreadWakesTheLoop) {
    bool done = false;
    // `done` needs no lock, as the task that sets it runs on the loop's thread, the same one that
    // reads it.
    std::thread worker([&] { dispatchMain([&] { done = true; }); });
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return done; }, 30s));
    worker.join();
}

TEST_F(RunLoopTest, TellsHowLongUntilTheNextTimerThatFiresOnce) {
    auto& loop = RunLoop::main();
    EXPECT_EQ(loop.untilNextOneShotTimer(), std::nullopt);

    ScheduledTimer ticking(100ms, true, [] {});
    // A repeating timer is left out of the answer even when it is the only one.
    EXPECT_EQ(loop.untilNextOneShotTimer(), std::nullopt);

    dispatchAfter(1500ms, [] {});
    dispatchAfter(350ms, [] {});
    // The nearest counts, not the one set first. Once its 350 ms have passed, 1500 - 350 = 1150 ms
    // remain for the other.
    EXPECT_EQ(loop.untilNextOneShotTimer(), 350ms);

    loop.advance(350ms);
    EXPECT_EQ(loop.untilNextOneShotTimer(), 1150ms);
    loop.advance(1150ms);
    EXPECT_EQ(loop.untilNextOneShotTimer(), std::nullopt);
}

namespace {

// Both ends of a pipe, closed when the test ends unless it closed them itself.
struct Pipe {
    // Non-blocking, so that a callback can read until the pipe is empty without getting stuck on
    // the last read.
    Pipe() { EXPECT_EQ(pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0); }
    ~Pipe() {
        closeEnd(0);
        closeEnd(1);
    }
    void closeEnd(int end) {
        if (ends[end] >= 0) close(ends[end]);
        // Marks the end as closed, so the destructor does not close a number that may by then
        // belong to another file.
        ends[end] = -1;
    }
    void put(char c) { EXPECT_EQ(write(ends[1], &c, 1), 1); }
    int reader() const { return ends[0]; }
    int writer() const { return ends[1]; }

    int ends[2] = {-1, -1};
};

}  // namespace

TEST_F(RunLoopTest, AWatchRunsOnTheLoopWhenItsDescriptorIsReadyUntilItIsRemoved) {
    auto& loop = RunLoop::main();
    Pipe pipe;
    std::vector<RunLoop::IoEvents> seen;
    std::thread::id ranOn;
    auto id = loop.watch(pipe.reader(), RunLoop::readable, [&](RunLoop::IoEvents ready) {
        seen.push_back(ready);
        ranOn = std::this_thread::get_id();
        char c;
        // Empties the pipe, so that no byte is left to make the descriptor ready again.
        while (read(pipe.reader(), &c, 1) == 1) {
        }
    });
    EXPECT_FALSE(loop.runOnce());

    std::thread writer([&] { pipe.put('x'); });
    EXPECT_TRUE(loop.runUntil([&] { return !seen.empty(); }, 30s));
    writer.join();
    EXPECT_EQ(seen, std::vector<RunLoop::IoEvents>{RunLoop::readable});
    // The byte is written on another thread, yet the callback runs on the one turning the loop.
    EXPECT_EQ(ranOn, std::this_thread::get_id());

    loop.unwatch(id);
    // Removing the same watch a second time must do no harm.
    loop.unwatch(id);
    pipe.put('y');
    // The new byte stays unread in the pipe, and the loop lets the 20 ms pass without calling
    // anyone.
    EXPECT_FALSE(loop.runOnce(20ms));
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(RunLoopTest, AWatchReportsOnlyWhatItWaitsForAndEveryFailure) {
    struct Case {
        const char* name;
        // True watches the reading end of the pipe, false the writing end.
        bool watchReader;
        RunLoop::IoEvents asked;
        std::function<void(Pipe&)> happen;
        // A failure is reported without being asked for, next to the kind that was: a closed
        // writer gives readable and failed. Of several kinds asked for, only those that are ready
        // are reported.
        RunLoop::IoEvents reported;
    };
    const Case cases[] = {
        {"data to read", true, RunLoop::readable, [](Pipe& p) { p.put('x'); }, RunLoop::readable},
        {"room to write", false, RunLoop::writable, [](Pipe&) {}, RunLoop::writable},
        {"room to write, asked for both", false, RunLoop::readable | RunLoop::writable, [](Pipe&) {},
         RunLoop::writable},
        {"writer gone", true, RunLoop::readable, [](Pipe& p) { p.closeEnd(1); },
         RunLoop::readable | RunLoop::failed},
        {"reader gone", false, RunLoop::writable, [](Pipe& p) { p.closeEnd(0); },
         RunLoop::writable | RunLoop::failed},
    };
    auto& loop = RunLoop::main();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pipe pipe;
        std::optional<RunLoop::IoEvents> reported;
        auto id = loop.watch(c.watchReader ? pipe.reader() : pipe.writer(), c.asked,
                             [&](RunLoop::IoEvents ready) { reported = ready; });
        // Comes after the watch is set, so the loop has to notice a change on a descriptor it
        // already watches.
        c.happen(pipe);
        EXPECT_TRUE(loop.runOnce());
        EXPECT_EQ(reported, c.reported);
        loop.unwatch(id);
    }
}

TEST_F(RunLoopTest, AWatchRemovedByAnEarlierCallbackOfTheSameTurnDoesNotRun) {
    auto& loop = RunLoop::main();
    Pipe first, second;
    first.put('x');
    second.put('x');
    int calls = 0;
    RunLoop::WatchId ids[2];
    // Both pipes hold a byte, so both watches are ready in the same turn. Each callback removes
    // both, so whichever runs first has to silence the other; the test does not depend on the
    // order. `ids` is captured by reference because the second id is not known yet.
    ids[0] = loop.watch(first.reader(), RunLoop::readable, [&](RunLoop::IoEvents) {
        ++calls;
        loop.unwatch(ids[0]);
        loop.unwatch(ids[1]);
    });
    ids[1] = loop.watch(second.reader(), RunLoop::readable, [&](RunLoop::IoEvents) {
        ++calls;
        loop.unwatch(ids[0]);
        loop.unwatch(ids[1]);
    });
    EXPECT_TRUE(loop.runOnce());
    // The bytes were never read, so a watch still in place would run now.
    EXPECT_FALSE(loop.runOnce());
    EXPECT_EQ(calls, 1);
}

TEST_F(RunLoopTest, RealTimeTimersFollowRealTimeWhateverTheManualClockSays) {
    auto& loop = RunLoop::main();
    std::vector<std::string> fired;
    auto started = std::chrono::steady_clock::now();
    loop.scheduleRealTime(30ms, [&] { fired.push_back("soon"); });
    // Due before the 30 ms timer, so it would be the first entry if cancelling had failed.
    auto cancelled = loop.scheduleRealTime(10ms, [&] { fired.push_back("cancelled"); });
    loop.scheduleRealTime(1h, [&] { fired.push_back("in an hour"); });
    loop.cancel(cancelled);
    loop.reset();

    // Far beyond even the timer set for an hour, which must not fire from virtual time either.
    loop.advance(2h);
    EXPECT_TRUE(fired.empty()) << "virtual time does not move them";
    EXPECT_EQ(loop.pendingTimerCount(), 0u);
    EXPECT_EQ(loop.untilNextOneShotTimer(), std::nullopt);

    EXPECT_TRUE(loop.runUntil([&] { return !fired.empty(); }, 30s)) << "reset() leaves them";
    EXPECT_GE(std::chrono::steady_clock::now() - started, 30ms);
    // The hour timer is still waiting, and the cancelled one would have come long ago, so this
    // wait ends with nothing run.
    EXPECT_FALSE(loop.runOnce(40ms));
    EXPECT_EQ(fired, std::vector<std::string>{"soon"});
}

TEST_F(RunLoopTest, ASleepingLoopWakesForATimerSetFromAnotherThreadAndOtherwiseSleepsItsWholeWait) {
    // On the system clock the 10 ms below pass by themselves, without advance().
    Clock::useSystem();
    auto& loop = RunLoop::main();
    bool fired = false;
    auto started = std::chrono::steady_clock::now();
    std::thread other([&] { dispatchAfter(10ms, [&] { fired = true; }); });
    // Slept through, the wait would last its whole minute; woken, a busy machine takes seconds.
    while (!fired && std::chrono::steady_clock::now() - started < 60s) loop.runOnce(60s);
    other.join();
    EXPECT_TRUE(fired);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 30s);

    // Work posted while the loop was awake leaves no wake-up behind to cut a later wait short.
    std::thread poster([] { dispatchMain([] {}); });
    // Joined first, so the task is surely in the queue when the next turn starts.
    poster.join();
    EXPECT_TRUE(loop.runOnce());
    started = std::chrono::steady_clock::now();
    // A wake-up left over from that post would end this wait before its 50 ms are up.
    EXPECT_FALSE(loop.runOnce(50ms));
    EXPECT_GE(std::chrono::steady_clock::now() - started, 50ms);
}
