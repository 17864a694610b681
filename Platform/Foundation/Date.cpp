/*
 * Converts between a date's whole microseconds and time points, seconds, milliseconds and text.
 * The readers from milliseconds, seconds and text refuse what lies past the clock's range, while
 * dateByAddingTimeInterval() goes through clamped(), which holds the result at the wider
 * quarter-range limit. A date can therefore lie beyond the clock, and timePoint() brings it back
 * to the nearest limit.
 */
#include "Platform/Foundation/Date.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/Foundation/Value.h"

namespace {

using Micros = Date::Microseconds;

constexpr int64_t microsPerMilli = 1000;
// A quarter of the range, so that the difference of any two dates fits too.
constexpr int64_t maxMicros = std::numeric_limits<int64_t>::max() / 4;
// The clock's range to the microsecond, the same either side of 1970: a date within it is a
// Clock::TimePoint exactly.
constexpr int64_t clockMicros = std::chrono::duration_cast<Micros>(Clock::TimePoint::duration::max()).count();
constexpr int64_t clockMillis = clockMicros / microsPerMilli;

bool withinClock(int64_t milliseconds) {
    return milliseconds >= -clockMillis && milliseconds <= clockMillis;
}

}  // namespace

Date::Date(Clock::TimePoint t) : sinceEpoch_(std::chrono::duration_cast<Micros>(t.time_since_epoch())) {}

Date Date::clamped(long double micros) {
    // llround() has no defined result for NaN, so NaN becomes 1970 itself; an infinity is held at
    // a limit by the clamp.
    if (std::isnan(micros)) return Date();
    return Date(Micros(std::llround(std::clamp<long double>(micros, -maxMicros, maxMicros))));
}

std::optional<Date> Date::fromMillisecondsSince1970(int64_t milliseconds) {
    // Checked before the multiplication by 1000, which would overflow for an input near the ends
    // of int64_t.
    if (!withinClock(milliseconds)) return std::nullopt;
    return Date(Micros(milliseconds * microsPerMilli));
}

std::optional<Date> Date::fromTimeIntervalSince1970(double seconds) {
    long double micros = static_cast<long double>(seconds) * 1e6L;
    // NaN fails the comparison too.
    if (!(std::fabs(micros) <= clockMicros)) return std::nullopt;
    return Date(Micros(std::llround(micros)));
}

std::optional<Date> Date::fromMillisecondsSince1970Text(std::string_view text) {
    auto milliseconds = Value(text).numberAs<int64_t>(Value::NumberText::whole);
    if (!milliseconds) return std::nullopt;
    return fromMillisecondsSince1970(*milliseconds);
}

Clock::TimePoint Date::timePoint() const {
    // Clamped before the cast, since changing to the clock's finer unit would overflow for a date
    // past its range.
    Micros held = std::clamp(sinceEpoch_, Micros(-clockMicros), Micros(clockMicros));
    return Clock::TimePoint(std::chrono::duration_cast<Clock::TimePoint::duration>(held));
}

double Date::timeIntervalSince1970() const {
    return std::chrono::duration<double>(sinceEpoch_).count();
}

int64_t Date::millisecondsSince1970() const {
    // The cast drops the fraction: -1500 microseconds give -1, not -2.
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch_).count();
}

double Date::timeIntervalSinceDate(Date other) const {
    return std::chrono::duration<double>(sinceEpoch_ - other.sinceEpoch_).count();
}

Date Date::dateByAddingTimeInterval(double seconds) const {
    // Added in floating point, so a huge interval cannot overflow before clamped() limits it.
    return clamped(static_cast<long double>(sinceEpoch_.count()) + static_cast<long double>(seconds) * 1e6L);
}
