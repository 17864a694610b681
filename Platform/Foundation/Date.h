#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/Clock.h"

// A point in time, independent of any calendar or time zone; what the original passes as NSDate.
// Held in microseconds since 1970. Date::now() reads Clock, so tests on the manual clock see their
// own "now".
//
// A time that comes from outside (a server, a peer, a file) becomes a Date only through the
// readers below, which take nothing the clock cannot hold: such a Date always converts to a
// Clock::TimePoint exactly. Only calendar arithmetic reaches further (a date in year 1 is a Date
// too).
//
//   std::optional<Date> d = Date::fromMillisecondsSince1970(1456795800000);
//   d->millisecondsSince1970Text();   // "1456795800000"
class Date {
public:
    using Microseconds = std::chrono::duration<int64_t, std::micro>;

    Date() = default;
    explicit Date(Clock::TimePoint t);

    static Date now() { return Date(Clock::now()); }
    // Nothing for a time that is not finite or lies outside the clock's range (about 1677 to
    // 2262); a caller treats it as it treats a missing time. Seconds are rounded to the
    // microsecond.
    [[nodiscard]] static std::optional<Date> fromMillisecondsSince1970(int64_t milliseconds);
    [[nodiscard]] static std::optional<Date> fromTimeIntervalSince1970(double seconds);
    // Decimal digits with an optional leading minus, nothing else, within the clock's range.
    [[nodiscard]] static std::optional<Date> fromMillisecondsSince1970Text(std::string_view text);

    // The clock's time point; held at the clock's limits for a date calendar arithmetic took
    // past them.
    Clock::TimePoint timePoint() const;
    Microseconds sinceEpoch() const { return sinceEpoch_; }
    double timeIntervalSince1970() const;
    // Whole milliseconds since 1970-01-01 00:00:00 UTC, truncated toward zero.
    int64_t millisecondsSince1970() const;
    std::string millisecondsSince1970Text() const { return std::to_string(millisecondsSince1970()); }

    // Seconds from `other` to this date; negative when this date is earlier.
    double timeIntervalSinceDate(Date other) const;
    // Held at about 73,000 years either side of 1970, so that the difference of any two dates fits.
    Date dateByAddingTimeInterval(double seconds) const;

    auto operator<=>(const Date&) const = default;

private:
    // ICU's calendar arithmetic answers in milliseconds over a range far beyond the clock's.
    friend Date fromUDate(double milliseconds);

    explicit Date(Microseconds sinceEpoch) : sinceEpoch_(sinceEpoch) {}
    static Date clamped(long double microseconds);

    Microseconds sinceEpoch_{};
};
