#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/Date.h"

// A time zone by its IANA identifier ("Asia/Shanghai") or a fixed offset from GMT.
// The device's zone (defaultTimeZone) is the machine's unless a test or the command line sets
// another; formatters and calendars made without an explicit zone read it when they are made.
class TimeZone {
public:
    // Nothing for an identifier the time-zone database does not know.
    static std::optional<TimeZone> named(std::string_view identifier);
    static TimeZone forSecondsFromGMT(int seconds);
    static TimeZone gmt() { return forSecondsFromGMT(0); }

    // The machine's zone, as the operating system reports it.
    static TimeZone systemTimeZone();
    static TimeZone defaultTimeZone();
    static void setDefaultTimeZone(const TimeZone& zone);
    // Back to the machine's zone.
    static void resetDefaultTimeZone();

    const std::string& identifier() const { return identifier_; }
    // Offset from GMT at `date`, daylight saving included.
    int secondsFromGMTForDate(Date date) const;

    bool operator==(const TimeZone&) const = default;

private:
    explicit TimeZone(std::string identifier) : identifier_(std::move(identifier)) {}

    std::string identifier_;
};
