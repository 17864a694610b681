#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/RunLoopPoller.h"

// The main run loop: tasks posted from any thread, timers, and file descriptors being ready run
// here, one at a time, on the thread that runs the loop. A posted task always runs on a later
// turn, never inline. Timers follow Clock's monotonic clock, so setting the wall clock moves none
// of them; with the manual clock they fire only when a test calls advance().
class RunLoop {
public:
    using Task = std::function<void()>;
    using TimerId = uint64_t;
    using Duration = std::chrono::milliseconds;

    static RunLoop& main();

    void post(Task task);
    // Fires once after `delay`, or every `repeat` when it is positive; returns an id for cancel().
    // A repeating timer that fell behind fires once and goes on from then, never in a burst.
    TimerId schedule(Duration delay, Task task, Duration repeat = Duration::zero());
    // Ends a timer of either kind; ids already fired or cancelled are ignored.
    void cancel(TimerId id);

    // For libraries that bring their own descriptors and clocks (curl's multi interface, a
    // terminal's input): descriptors watched while the loop waits, and timers of real time. Call
    // these on the loop's thread; the callbacks run there. They end only when their owner ends
    // them: reset() leaves them alone.
    //
    //   auto id = RunLoop::main().watch(fd, RunLoop::readable, [](RunLoop::IoEvents ready) { ... });
    //   ...
    //   RunLoop::main().unwatch(id);
    using WatchId = RunLoopPoller::WatchId;
    using IoEvents = RunLoopPoller::Events;
    static constexpr IoEvents readable = RunLoopPoller::readable;
    static constexpr IoEvents writable = RunLoopPoller::writable;
    // Reported whatever was asked: an error or hang-up on the descriptor.
    static constexpr IoEvents failed = RunLoopPoller::failed;
    WatchId watch(int fd, IoEvents events, std::function<void(IoEvents ready)> callback);
    void changeWatch(WatchId id, IoEvents events);
    void unwatch(WatchId id);
    // How many watches are on; a stopped reader of descriptors leaves none behind.
    size_t watchCount() const { return poller_.watchCount(); }
    bool isWatching(int fd) const { return poller_.isWatching(fd); }
    // Fires once after `delay` of real time whatever Clock says, for a library that measures its
    // own time-outs.
    TimerId scheduleRealTime(Duration delay, Task task);

    // Work begun for the app whose result is still to reach this loop: a request in flight, a save
    // on the store's worker, a message on its way to the chat service. The app is not quiet while
    // any is held. Copies share one hold, which ends when the last copy goes, on any thread; hand
    // it on with the result, so that it ends once the result has been posted here.
    using AwaitedWork = std::shared_ptr<void>;
    AwaitedWork awaitWork();
    size_t awaitedWorkCount() const { return awaited_.load(); }

    // When work last ran here other than a repeating timer's tick (an animation's next frame), on
    // the steady clock: a loop whose only work is such ticks is quiet, however many there are.
    std::chrono::steady_clock::time_point lastActivity() const { return lastActivity_; }

    // Runs what is due and the watches whose descriptors are ready; waits up to `maxWait` of real
    // time for work when there is none. Returns whether anything ran.
    bool runOnce(Duration maxWait = Duration::zero());
    // Runs the loop until `condition` holds or `timeout` of real time has passed; returns the condition.
    // The default is long enough for what a machine busy with other work gets round to.
    bool runUntil(const std::function<bool()>& condition, Duration timeout = std::chrono::seconds(30));
    // Runs until stop() is called.
    void run();
    void stop();

    // Manual clock only: moves both clocks forward by `d`, firing the timers that fall due in order,
    // each at its own time, with the posted work they cause.
    void advance(Duration d);

    // Drops every pending task and timer that follows Clock; tests call it between cases.
    void reset();
    // Counts the resets, so that work begun before one (a transfer on the network) can keep its
    // report from reaching what runs after it.
    uint64_t generation();
    size_t pendingTimerCount();
    // Time until the earliest timer that fires only once is due (zero when overdue); none when
    // there is no such timer. Repeating timers never let a loop go quiet, so they are not counted.
    std::optional<Duration> untilNextOneShotTimer();

private:
    struct Timer {
        Clock::MonotonicTime due;
        Duration repeat;
        Task task;
    };

    using SteadyTime = std::chrono::steady_clock::time_point;
    struct RealTimeTimer {
        SteadyTime due;
        Task task;
    };

    // Runs the posted tasks and the timers due; returns whether anything ran.
    bool runDueWork();
    bool runReadyTasks();
    bool fireDueTimer(Clock::MonotonicTime now);
    bool fireDueRealTimeTimer(SteadyTime now);
    // How long the loop may sleep until `deadline`: zero when work is waiting. When it may sleep,
    // the loop counts as asleep until wokeUp().
    std::chrono::nanoseconds fallAsleep(SteadyTime deadline);
    void wokeUp();
    // With mutex_ held, from any thread.
    void wakeIfAsleep();

    std::mutex mutex_;
    std::deque<Task> tasks_;
    std::map<TimerId, Timer> timers_;
    std::map<TimerId, RealTimeTimer> realTimeTimers_;
    TimerId nextTimerId_ = 1;
    bool stopped_ = false;
    uint64_t generation_ = 0;
    // Set while the loop sleeps and after a wake-up was sent, so a wake-up is sent only to a loop
    // that sleeps and is always taken back before the next sleep.
    bool asleep_ = false;
    bool wakeSent_ = false;
    std::atomic<size_t> awaited_{0};
    // Loop thread only.
    std::chrono::steady_clock::time_point lastActivity_;

    // Watches are loop thread only; waking is safe from any thread.
    RunLoopPoller poller_;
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
