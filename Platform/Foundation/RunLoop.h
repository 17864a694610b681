#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "Platform/Foundation/Clock.h"

// The main run loop: tasks posted from any thread and timers run here, one at a time, on the
// thread that runs the loop. A posted task always runs on a later turn, never inline.
// Timers follow Clock: with the manual clock they fire only when a test calls advance().
class RunLoop {
public:
    using Task = std::function<void()>;
    using TimerId = uint64_t;
    using Duration = std::chrono::milliseconds;

    static RunLoop& main();

    void post(Task task);
    // Fires once after `delay`, or every `repeat` when it is positive; returns an id for cancel().
    TimerId schedule(Duration delay, Task task, Duration repeat = Duration::zero());
    void cancel(TimerId id);

    // Runs what is due; waits up to `maxWait` of real time for work when there is none.
    // Returns whether anything ran.
    bool runOnce(Duration maxWait = Duration::zero());
    // Runs the loop until `condition` holds or `timeout` of real time has passed; returns the condition.
    bool runUntil(const std::function<bool()>& condition, Duration timeout = std::chrono::seconds(5));
    // Runs until stop() is called.
    void run();
    void stop();

    // Manual clock only: moves time forward by `d`, firing the timers that fall due in order,
    // each at its own time, with the posted work they cause.
    void advance(Duration d);

    // Drops every pending task and timer; tests call it between cases.
    void reset();
    size_t pendingTimerCount();
    // Time until the earliest timer that fires only once is due (zero when overdue); none when
    // there is no such timer. Repeating timers never let a loop go quiet, so they are not counted.
    std::optional<Duration> untilNextOneShotTimer();

private:
    struct Timer {
        Clock::TimePoint due;
        Duration repeat;
        Task task;
    };

    bool runReadyTasks();
    bool fireDueTimer(Clock::TimePoint now);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> tasks_;
    std::map<TimerId, Timer> timers_;
    TimerId nextTimerId_ = 1;
    bool stopped_ = false;
};

// Posts to the main run loop from any thread.
void dispatchMain(RunLoop::Task task);
void dispatchAfter(RunLoop::Duration delay, RunLoop::Task task);

// A timer that stops when its owner lets it go (the owner keeps the unique_ptr).
class ScheduledTimer {
public:
    ScheduledTimer(RunLoop::Duration interval, bool repeats, RunLoop::Task task);
    ~ScheduledTimer();
    ScheduledTimer(const ScheduledTimer&) = delete;
    ScheduledTimer& operator=(const ScheduledTimer&) = delete;

    void invalidate();
    bool isValid() const { return valid_; }

private:
    RunLoop::TimerId id_;
    bool valid_ = true;
};
