#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/Locale.h"
#include "Platform/Foundation/TimeZone.h"

inline constexpr int kDaysPerWeek = 7;

// Saturday or Sunday, by weekday number (1 = Sunday).
inline bool isWeekend(int weekday) {
    return weekday == 1 || weekday == 7;
}

// Parts of a date in a calendar. Weekday numbers run 1 = Sunday to 7 = Saturday; months 1 to 12.
// A field that is not given is empty.
struct DateComponents {
    std::optional<int> year{};
    std::optional<int> month{};
    std::optional<int> day{};
    std::optional<int> hour{};
    std::optional<int> minute{};
    std::optional<int> second{};
    std::optional<int> weekday{};
    std::optional<int> weekOfMonth{};

    bool operator==(const DateComponents&) const = default;
};

// Gregorian calendar arithmetic in one time zone and locale (the locale chooses the first day of
// the week, unless one is set, and the weekday names). Every operation is a pure function of its
// arguments.
//
//   Calendar calendar = Calendar::currentCalendar();
//   Date firstOfMarch = calendar.dateFromComponents({.year = 2016, .month = 3, .day = 1});
//   calendar.dateFromComponents({.year = 2016, .month = 3, .day = 0});   // 29 February 2016, 00:00
class Calendar {
public:
    // The device's calendar: its time zone and locale as they are at this call.
    static Calendar currentCalendar();
    Calendar(const TimeZone& zone, const Locale& locale) : timeZone_(zone), locale_(locale) {}

    const TimeZone& timeZone() const { return timeZone_; }
    const Locale& locale() const { return locale_; }

    // 1 = Sunday … 7 = Saturday: the one set, else the locale's.
    int firstWeekday() const;
    // Weeks run from `weekday` (1 to 7) on whatever the locale says; week rows and week of month
    // count from it. The weekday names stay the locale's.
    void setFirstWeekday(int weekday);
    // The column (0 to 6) of a weekday in a week that begins on the first weekday, and the weekday
    // of a column: each undoes the other, so names and days placed by them stand together.
    int columnOfWeekday(int weekday) const;
    int weekdayOfColumn(int column) const;
    // Abbreviated stand-alone weekday names, Sunday first ("周日" … "周六" in Chinese).
    std::vector<std::string> shortStandaloneWeekdaySymbols() const;

    // Every field of DateComponents, filled.
    DateComponents components(Date date) const;
    int weekday(Date date) const;
    // Missing fields count as the start of their range (year 1, January, day 1, 00:00:00);
    // values out of range roll into the neighbouring unit (day 0 is the last day of the month
    // before, day 32 of January is 1 February). Weekday and week of month are not read.
    // A skipped wall-clock time moves forward by the gap; a repeated one means its first occurrence.
    Date dateFromComponents(const DateComponents& components) const;
    // 00:00 of the date's day.
    Date startOfDay(Date date) const;
    // Adds the given fields, larger units first. A day beyond the end of the resulting month stays
    // at the month's last day (31 January 2016 plus one month is 29 February 2016).
    Date dateByAddingComponents(const DateComponents& delta, Date date) const;
    // The difference from `from` to `to` as whole years, months, days, hours, minutes and seconds,
    // larger units first (so fewer than 24 hours, fewer days than the month has); negative fields
    // when `to` is earlier.
    DateComponents componentsFromDate(Date from, Date to) const;
    bool isSameDay(Date a, Date b) const;
    int numberOfDaysInMonth(Date date) const;
    // Week rows, from the first weekday on, that the date's month spans (4 to 6).
    int numberOfWeeksInMonth(Date date) const;

private:
    TimeZone timeZone_;
    Locale locale_;
    std::optional<int> firstWeekday_;
};
