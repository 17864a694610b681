#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/Clock.h"

// A point in time, independent of any calendar or time zone; what the original passes as NSDate.
// Held in microseconds since 1970, so it reaches far beyond the clock's range (a calendar date in
// year 1 is a Date too). Date::now() reads Clock, so tests on the manual clock see their own "now".
//
//   Date d = Date::fromMillisecondsSince1970(1456795800000);
//   d.millisecondsSince1970Text();   // "1456795800000"
class Date {
public:
    using Microseconds = std::chrono::duration<int64_t, std::micro>;

    Date() = default;
    explicit Date(Clock::TimePoint t);

    static Date now() { return Date(Clock::now()); }
    static Date fromMillisecondsSince1970(int64_t milliseconds);
    // Rounded to the microsecond; NaN counts as 0 and values beyond about 73,000 years either side
    // of 1970 are held at that limit, since such numbers come from servers.
    static Date fromTimeIntervalSince1970(double seconds);
    // Decimal digits with an optional leading minus, nothing else; anything else, or a value out
    // of range, gives nothing.
    static std::optional<Date> fromMillisecondsSince1970Text(std::string_view text);

    // The clock's time point; held at the clock's limits (about 292 years either side of 1970).
    Clock::TimePoint timePoint() const;
    Microseconds sinceEpoch() const { return sinceEpoch_; }
    double timeIntervalSince1970() const;
    // Whole milliseconds since 1970-01-01 00:00:00 UTC, truncated toward zero.
    int64_t millisecondsSince1970() const;
    std::string millisecondsSince1970Text() const { return std::to_string(millisecondsSince1970()); }

    // Seconds from `other` to this date; negative when this date is earlier.
    double timeIntervalSinceDate(Date other) const;
    Date dateByAddingTimeInterval(double seconds) const;

    auto operator<=>(const Date&) const = default;

private:
    explicit Date(Microseconds sinceEpoch) : sinceEpoch_(sinceEpoch) {}

    Microseconds sinceEpoch_{};
};
