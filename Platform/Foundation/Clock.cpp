/*
 * Answers both clocks through one switch: while `manual` is set, the readings come from two stored
 * tick counts, otherwise from the system's own clocks. The helpers in seconds read monotonicNow(),
 * so they follow the switch as well.
 */
#include "Platform/Foundation/Clock.h"

#include <atomic>
#include <cmath>

namespace {
std::atomic<bool> manual{false};
std::atomic<Clock::TimePoint::rep> manualNow{0};
std::atomic<Clock::MonotonicTime::rep> manualMonotonicNow{0};
}  // namespace

Clock::TimePoint Clock::now() {
    if (manual.load()) return TimePoint(TimePoint::duration(manualNow.load()));
    return std::chrono::system_clock::now();
}

Clock::MonotonicTime Clock::monotonicNow() {
    if (manual.load()) return MonotonicTime(MonotonicTime::duration(manualMonotonicNow.load()));
    return std::chrono::steady_clock::now();
}

double Clock::monotonicSeconds() {
    return std::chrono::duration<double>(monotonicNow().time_since_epoch()).count();
}

double Clock::secondsSince(MonotonicTime start) {
    return std::chrono::duration<double>(monotonicNow() - start).count();
}

std::optional<Clock::Duration> Clock::durationFromSeconds(double seconds) {
    // Half the range leaves the other half for the time it is added to: with nanosecond ticks,
    // about 146 of 292 years.
    constexpr double longest = std::chrono::duration<double>(TimePoint::duration::max()).count() / 2;
    // NaN fails the comparison too.
    if (!(std::fabs(seconds) <= longest)) return std::nullopt;
    return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(seconds));
}

void Clock::useManual(TimePoint start) {
    // Timers already set keep their distance from the monotonic now.
    manualMonotonicNow = monotonicNow().time_since_epoch().count();
    manualNow = start.time_since_epoch().count();
    // Set last, so that whoever sees the switch on finds both counts filled.
    manual = true;
}

void Clock::useSystem() {
    manual = false;
}

bool Clock::isManual() {
    return manual.load();
}

void Clock::advanceManual(std::chrono::nanoseconds d) {
    // The cast drops what is finer than the clock's tick: with microsecond ticks, 1500 ns adds 1.
    manualMonotonicNow += std::chrono::duration_cast<MonotonicTime::duration>(d).count();
    manualNow += std::chrono::duration_cast<TimePoint::duration>(d).count();
}

void Clock::setManualNow(TimePoint t) {
    manualNow = t.time_since_epoch().count();
}
