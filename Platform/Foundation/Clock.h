#pragma once

#include <chrono>
#include <optional>

// The process's two clocks: the wall clock, for dates that are shown or stored, and the monotonic
// clock, for timers, time-outs and anything else that measures how long something took. A person
// or the network may set the wall clock to any time; the monotonic clock only moves forward.
// Tests switch both to a manual clock and move time themselves, so count-downs, toasts and
// relative-time texts run without waiting.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using MonotonicTime = std::chrono::steady_clock::time_point;
    using Duration = std::chrono::milliseconds;

    // The wall clock: only for a date that is shown, stored or sent.
    static TimePoint now();
    // The monotonic clock: for intervals and time-outs.
    static MonotonicTime monotonicNow();
    // monotonicNow() as seconds with the fraction: the time base of animations. The difference of
    // two such counts may be off by their last digit; an interval is taken by secondsSince.
    static double monotonicSeconds();
    // The seconds from `start` to monotonicNow(), exact to the clock's tick.
    static double secondsSince(MonotonicTime start);
    // A span read from outside (a video's length, a stored answer's time) as a Duration, truncated
    // to the millisecond: nothing when it is not finite or longer than half the clock's range, so
    // that it still fits added to any time either clock reads this century. A point in time from
    // outside becomes a TimePoint through Date.
    [[nodiscard]] static std::optional<Duration> durationFromSeconds(double seconds);

    // Manual mode: both clocks stand still until advanced (RunLoop::advance moves them); the wall
    // clock starts at `start`, the monotonic one goes on from where it stood.
    static void useManual(TimePoint start);
    static void useSystem();
    static bool isManual();
    // Manual mode: moves both clocks forward by `d`.
    static void advanceManual(std::chrono::nanoseconds d);
    // Manual mode: sets the wall clock alone, as a person setting the phone's time would.
    static void setManualNow(TimePoint t);
};
