#include "Platform/Foundation/RunLoop.h"

#include <algorithm>
#include <vector>

RunLoop& RunLoop::main() {
    static RunLoop loop;
    return loop;
}

void RunLoop::post(Task task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_all();
}

RunLoop::TimerId RunLoop::schedule(Duration delay, Task task, Duration repeat) {
    TimerId id;
    {
        std::lock_guard lock(mutex_);
        id = nextTimerId_++;
        timers_.emplace(id, Timer{Clock::now() + delay, repeat, std::move(task)});
    }
    wake_.notify_all();
    return id;
}

void RunLoop::cancel(TimerId id) {
    std::lock_guard lock(mutex_);
    timers_.erase(id);
}

bool RunLoop::runReadyTasks() {
    std::deque<Task> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(tasks_);
    }
    for (auto& task : batch) task();
    return !batch.empty();
}

bool RunLoop::fireDueTimer(Clock::TimePoint now) {
    Task task;
    {
        std::lock_guard lock(mutex_);
        auto earliest = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            if (it->second.due <= now &&
                (earliest == timers_.end() || it->second.due < earliest->second.due)) {
                earliest = it;
            }
        }
        if (earliest == timers_.end()) return false;
        task = earliest->second.task;
        if (earliest->second.repeat > Duration::zero()) {
            earliest->second.due += earliest->second.repeat;
        } else {
            timers_.erase(earliest);
        }
    }
    task();
    return true;
}

bool RunLoop::runOnce(Duration maxWait) {
    bool ran = runReadyTasks();
    while (fireDueTimer(Clock::now())) {
        ran = true;
        runReadyTasks();
    }
    if (ran || maxWait <= Duration::zero()) return ran;

    std::unique_lock lock(mutex_);
    auto deadline = std::chrono::steady_clock::now() + maxWait;
    if (!Clock::isManual()) {
        for (const auto& [id, timer] : timers_) {
            auto untilDue =
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(timer.due - Clock::now());
            deadline = std::min(deadline, std::chrono::steady_clock::now() + untilDue);
        }
    }
    wake_.wait_until(lock, deadline, [&] { return !tasks_.empty() || stopped_; });
    lock.unlock();
    return runOnce();
}

bool RunLoop::runUntil(const std::function<bool()>& condition, Duration timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        auto left = std::chrono::duration_cast<Duration>(deadline - std::chrono::steady_clock::now());
        if (left <= Duration::zero()) return condition();
        runOnce(std::min(left, Duration(50)));
    }
    return true;
}

void RunLoop::run() {
    {
        std::lock_guard lock(mutex_);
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
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    wake_.notify_all();
}

void RunLoop::advance(Duration d) {
    Clock::TimePoint end = Clock::now() + d;
    runReadyTasks();
    while (true) {
        Clock::TimePoint next = end;
        {
            std::lock_guard lock(mutex_);
            for (const auto& [id, timer] : timers_) next = std::min(next, timer.due);
        }
        if (next > Clock::now()) Clock::setManualNow(next);
        bool fired = fireDueTimer(next);
        runReadyTasks();
        if (!fired && next >= end) break;
    }
    Clock::setManualNow(end);
}

void RunLoop::reset() {
    std::lock_guard lock(mutex_);
    tasks_.clear();
    timers_.clear();
    stopped_ = false;
}

size_t RunLoop::pendingTimerCount() {
    std::lock_guard lock(mutex_);
    return timers_.size();
}

std::optional<RunLoop::Duration> RunLoop::untilNextOneShotTimer() {
    std::lock_guard lock(mutex_);
    std::optional<Clock::TimePoint> earliest;
    for (const auto& [id, timer] : timers_) {
        if (timer.repeat == Duration::zero() && (!earliest || timer.due < *earliest)) earliest = timer.due;
    }
    if (!earliest) return std::nullopt;
    return std::max(Duration::zero(), std::chrono::duration_cast<Duration>(*earliest - Clock::now()));
}

void dispatchMain(RunLoop::Task task) {
    RunLoop::main().post(std::move(task));
}

void dispatchAfter(RunLoop::Duration delay, RunLoop::Task task) {
    RunLoop::main().schedule(delay, std::move(task));
}

ScheduledTimer::ScheduledTimer(RunLoop::Duration interval, bool repeats, RunLoop::Task task)
    : id_(RunLoop::main().schedule(interval, std::move(task),
                                   repeats ? interval : RunLoop::Duration::zero())) {}

ScheduledTimer::~ScheduledTimer() {
    invalidate();
}

void ScheduledTimer::invalidate() {
    if (valid_) RunLoop::main().cancel(id_);
    valid_ = false;
}
