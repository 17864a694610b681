/*
 * Runs posted tasks, timers of two clocks and the callbacks of ready descriptors on the loop's
 * thread. A turn of runOnce() runs what is due, reckons its sleep in fallAsleep(), waits in the
 * poller, settles the wake-up in wokeUp() and runs what is due again. mutex_ guards the queue, the
 * timers and the sleep flags, and is let go before a task is called, so tasks may post, schedule
 * or cancel.
 */
#include "Platform/Foundation/RunLoop.h"

#include <algorithm>
#include <utility>
#include <vector>

RunLoop& RunLoop::main() {
    static RunLoop loop;
    return loop;
}

void RunLoop::post(Task task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    wakeIfAsleep();
}

RunLoop::TimerId RunLoop::schedule(Duration delay, Task task, Duration repeat) {
    std::lock_guard lock(mutex_);
    TimerId id = nextTimerId_++;
    timers_.emplace(id, Timer{Clock::monotonicNow() + delay, repeat, std::move(task)});
    // A loop asleep until a later time reckons again.
    wakeIfAsleep();
    return id;
}

void RunLoop::cancel(TimerId id) {
    std::lock_guard lock(mutex_);
    // Both kinds of timer draw their ids from nextTimerId_, so an id is in at most one of the
    // maps.
    timers_.erase(id);
    realTimeTimers_.erase(id);
}

RunLoop::WatchId RunLoop::watch(int fd, IoEvents events, std::function<void(IoEvents ready)> callback) {
    return poller_.watch(fd, events, std::move(callback));
}

void RunLoop::changeWatch(WatchId id, IoEvents events) {
    poller_.change(id, events);
}

void RunLoop::unwatch(WatchId id) {
    poller_.unwatch(id);
}

// Sends no wake-up: it is called on the loop's own thread, which is then not asleep.
RunLoop::TimerId RunLoop::scheduleRealTime(Duration delay, Task task) {
    std::lock_guard lock(mutex_);
    TimerId id = nextTimerId_++;
    realTimeTimers_.emplace(id, RealTimeTimer{std::chrono::steady_clock::now() + delay, std::move(task)});
    return id;
}

RunLoop::AwaitedWork RunLoop::awaitWork() {
    ++awaited_;
    // The pointer only carries the loop to the deleter, which lowers the count and frees nothing.
    return AwaitedWork(this, [](void* loop) { --static_cast<RunLoop*>(loop)->awaited_; });
}

bool RunLoop::runReadyTasks() {
    std::deque<Task> batch;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole queue leaves tasks posted by this batch for the next call, so a task
        // that posts itself again cannot hold the loop here.
        batch.swap(tasks_);
    }
    for (auto& task : batch) task();
    if (batch.empty()) return false;
    lastActivity_ = std::chrono::steady_clock::now();
    return true;
}

bool RunLoop::fireDueTimer(Clock::MonotonicTime now) {
    Task task;
    bool repeats;
    {
        std::lock_guard lock(mutex_);
        auto earliest = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            // The strict comparison keeps the lower id on a tie, so timers due at the same time
            // fire in the order they were scheduled.
            if (it->second.due <= now &&
                (earliest == timers_.end() || it->second.due < earliest->second.due)) {
                earliest = it;
            }
        }
        if (earliest == timers_.end()) return false;
        // Copied, since a repeating timer needs its task again, and the task may cancel its own
        // timer while it runs.
        task = earliest->second.task;
        repeats = earliest->second.repeat > Duration::zero();
        if (repeats) {
            // Keeps its beat, but the beats missed while the loop was busy are let go.
            auto& timer = earliest->second;
            // Due at 100 with a repeat of 30 and now 175, 75 / 30 + 1 gives 3 beats, so the next
            // is at 190. The result is always later than `now`.
            timer.due += timer.repeat * ((now - timer.due) / timer.repeat + 1);
        } else {
            timers_.erase(earliest);
        }
    }
    task();
    if (!repeats) lastActivity_ = std::chrono::steady_clock::now();
    return true;
}

bool RunLoop::fireDueRealTimeTimer(SteadyTime now) {
    Task task;
    {
        std::lock_guard lock(mutex_);
        auto earliest =
            std::min_element(realTimeTimers_.begin(), realTimeTimers_.end(),
                             [](const auto& a, const auto& b) { return a.second.due < b.second.due; });
        if (earliest == realTimeTimers_.end() || earliest->second.due > now) return false;
        task = std::move(earliest->second.task);
        realTimeTimers_.erase(earliest);
    }
    task();
    lastActivity_ = std::chrono::steady_clock::now();
    return true;
}

bool RunLoop::runDueWork() {
    bool ran = runReadyTasks();
    // A real-time timer set again at once by its own task waits for the next turn.
    auto now = std::chrono::steady_clock::now();
    // Clock's time is read afresh for each timer, and its timers go before real-time ones. Tasks a
    // timer posts run before the next timer fires.
    while (fireDueTimer(Clock::monotonicNow()) || fireDueRealTimeTimer(now)) {
        ran = true;
        runReadyTasks();
    }
    return ran;
}

void RunLoop::wakeIfAsleep() {
    if (!asleep_) return;
    // Clearing the flag here means many posts to one sleeping loop send a single wake-up.
    asleep_ = false;
    wakeSent_ = true;
    poller_.wake();
}

std::chrono::nanoseconds RunLoop::fallAsleep(SteadyTime deadline) {
    using std::chrono::nanoseconds;
    std::lock_guard lock(mutex_);
    auto steadyNow = std::chrono::steady_clock::now();
    // Looking for work and setting asleep_ happen under one lock: a post either comes first and is
    // seen here, or comes later and finds the loop asleep. Otherwise its task could wait out the
    // whole sleep.
    if (!tasks_.empty() || stopped_ || deadline <= steadyNow) return nanoseconds::zero();
    nanoseconds limit = deadline - steadyNow;
    for (const auto& [id, timer] : realTimeTimers_)
        limit = std::min<nanoseconds>(limit, timer.due - steadyNow);
    // Manual time does not pass during a sleep, so its timers cannot shorten one.
    if (!Clock::isManual()) {
        auto now = Clock::monotonicNow();
        for (const auto& [id, timer] : timers_) limit = std::min<nanoseconds>(limit, timer.due - now);
    }
    // With the deadline 50 ms off, a timer due in 20 ms gives 20; one overdue by 5 ms gives -5,
    // which returns as zero and leaves the loop awake.
    asleep_ = limit > nanoseconds::zero();
    return std::max(limit, nanoseconds::zero());
}

void RunLoop::wokeUp() {
    bool wakeSent;
    {
        std::lock_guard lock(mutex_);
        asleep_ = false;
        wakeSent = std::exchange(wakeSent_, false);
    }
    // A wake-up left in the poller would end the next sleep at once. None can be sent between the
    // unlock and this read, as only this thread sets asleep_.
    if (wakeSent) poller_.drainWake();
}

bool RunLoop::runOnce(Duration maxWait) {
    auto deadline = std::chrono::steady_clock::now() + maxWait;
    bool ran = runDueWork();
    while (true) {
        // Once something has run, the descriptors are only looked at, without waiting.
        auto limit = ran ? std::chrono::nanoseconds::zero() : fallAsleep(deadline);
        bool sleeps = limit > std::chrono::nanoseconds::zero();
        // With nothing watched and no time to sleep, there is nothing to look at.
        if ((sleeps || poller_.watching()) && poller_.wait(limit)) {
            ran = true;
            lastActivity_ = std::chrono::steady_clock::now();
        }
        if (sleeps) wokeUp();
        // runDueWork() stands first so that it is called even when a callback has already run.
        ran = runDueWork() || ran;
        // A wake-up for a timer set meanwhile, with nothing due yet, sleeps again.
        if (ran || !sleeps || std::chrono::steady_clock::now() >= deadline) return ran;
    }
}

bool RunLoop::runUntil(const std::function<bool()>& condition, Duration timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        auto left = std::chrono::duration_cast<Duration>(deadline - std::chrono::steady_clock::now());
        if (left <= Duration::zero()) return condition();
        // Short turns let the condition be checked again even when another thread changes it
        // without waking the loop.
        runOnce(std::min(left, Duration(50)));
    }
    return true;
}

void RunLoop::run() {
    {
        std::lock_guard lock(mutex_);
        // A stop() made before this point is forgotten. After run() ends the flag stays set, and
        // fallAsleep() allows no sleep until run() or reset() clears it.
        stopped_ = false;
    }
    while (true) {
        {
            std::lock_guard lock(mutex_);
            if (stopped_) break;
        }
        runOnce(Duration(1000));
    }
}

void RunLoop::stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    wakeIfAsleep();
}

void RunLoop::advance(Duration d) {
    Clock::MonotonicTime end = Clock::monotonicNow() + d;
    runReadyTasks();
    while (true) {
        // Advancing by 100 with timers at 30 and 70 stops the clock at 30, at 70 and then at the
        // end. Reckoning `next` on each pass takes in timers set by the tasks just run.
        Clock::MonotonicTime next = end;
        {
            std::lock_guard lock(mutex_);
            for (const auto& [id, timer] : timers_) next = std::min(next, timer.due);
        }
        if (next > Clock::monotonicNow()) Clock::advanceManual(next - Clock::monotonicNow());
        bool fired = fireDueTimer(next);
        runReadyTasks();
        // A timer that fired at the end may have company due at the same time, so the loop goes
        // round until nothing fires.
        if (!fired && next >= end) break;
    }
    if (end > Clock::monotonicNow()) Clock::advanceManual(end - Clock::monotonicNow());
}

void RunLoop::reset() {
    std::lock_guard lock(mutex_);
    // nextTimerId_ is not set back, so an id kept from before the reset cannot cancel a newer
    // timer.
    tasks_.clear();
    timers_.clear();
    stopped_ = false;
    ++generation_;
}

uint64_t RunLoop::generation() {
    std::lock_guard lock(mutex_);
    return generation_;
}

size_t RunLoop::pendingTimerCount() {
    std::lock_guard lock(mutex_);
    return timers_.size();
}

std::optional<RunLoop::Duration> RunLoop::untilNextOneShotTimer() {
    std::lock_guard lock(mutex_);
    std::optional<Clock::MonotonicTime> earliest;
    for (const auto& [id, timer] : timers_) {
        if (timer.repeat == Duration::zero() && (!earliest || timer.due < *earliest)) earliest = timer.due;
    }
    if (!earliest) return std::nullopt;
    return std::max(Duration::zero(), std::chrono::duration_cast<Duration>(*earliest - Clock::monotonicNow()));
}

void dispatchMain(RunLoop::Task task) {
    RunLoop::main().post(std::move(task));
}

void dispatchAfter(RunLoop::Duration delay, RunLoop::Task task) {
    // The id is dropped, so this call cannot be cancelled by its caller; ScheduledTimer keeps one.
    RunLoop::main().schedule(delay, std::move(task));
}

ScheduledTimer::ScheduledTimer(RunLoop::Duration interval, bool repeats, RunLoop::Task task)
    : id_(RunLoop::main().schedule(interval, std::move(task),
                                   repeats ? interval : RunLoop::Duration::zero())) {}

ScheduledTimer::~ScheduledTimer() {
    invalidate();
}

void ScheduledTimer::invalidate() {
    // A one-shot timer that has fired still counts as valid here; cancelling it does nothing, as
    // ids are not handed out again.
    if (valid_) RunLoop::main().cancel(id_);
    valid_ = false;
}
