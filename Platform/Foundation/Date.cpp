#include "Platform/Foundation/Date.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

using Micros = Date::Microseconds;

constexpr int64_t microsPerMilli = 1000;
// A quarter of the range, so that the difference of any two dates fits too.
constexpr int64_t maxMicros = std::numeric_limits<int64_t>::max() / 4;

Micros clampedMicros(long double micros) {
    if (std::isnan(micros)) return Micros(0);
    if (micros > maxMicros) return Micros(maxMicros);
    if (micros < -maxMicros) return Micros(-maxMicros);
    return Micros(std::llround(micros));
}

}  // namespace

Date::Date(Clock::TimePoint t) : sinceEpoch_(std::chrono::duration_cast<Micros>(t.time_since_epoch())) {}

Date Date::fromMillisecondsSince1970(int64_t milliseconds) {
    return Date(clampedMicros(static_cast<long double>(milliseconds) * microsPerMilli));
}

Date Date::fromTimeIntervalSince1970(double seconds) {
    return Date(clampedMicros(static_cast<long double>(seconds) * 1e6L));
}

std::optional<Date> Date::fromMillisecondsSince1970Text(std::string_view text) {
    int64_t milliseconds = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), milliseconds);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (milliseconds > maxMicros / microsPerMilli || milliseconds < -maxMicros / microsPerMilli)
        return std::nullopt;
    return Date(Micros(milliseconds * microsPerMilli));
}

Clock::TimePoint Date::timePoint() const {
    using Ticks = Clock::TimePoint::duration;
    constexpr auto limit = std::chrono::duration_cast<Micros>(Ticks::max()) - Micros(1);
    Micros held = std::clamp(sinceEpoch_, -limit, limit);
    return Clock::TimePoint(std::chrono::duration_cast<Ticks>(held));
}

double Date::timeIntervalSince1970() const {
    return std::chrono::duration<double>(sinceEpoch_).count();
}

int64_t Date::millisecondsSince1970() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch_).count();
}

double Date::timeIntervalSinceDate(Date other) const {
    return std::chrono::duration<double>(sinceEpoch_ - other.sinceEpoch_).count();
}

Date Date::dateByAddingTimeInterval(double seconds) const {
    return Date(clampedMicros(static_cast<long double>(sinceEpoch_.count()) +
                              static_cast<long double>(seconds) * 1e6L));
}
