/*
 * Checks calendar arithmetic: building dates from fields, splitting them, adding and subtracting,
 * week layout by locale, and days on which the clocks change. Dates go in and come out as text in
 * one pattern, so a case reads as wall-clock time in the time zone of the device settings in
 * force. Those settings are replaced for the length of a scope, and a calendar has to be made
 * after the settings it should follow.
 */
#include <gtest/gtest.h>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/DateFormatter.h"
#include "support/DateTexts.h"
#include "support/DeviceSettings.h"

namespace {

// Throws on text that does not parse, so a mistyped date in a table ends the test and is not
// compared as some other date.
Date at(const char* text) {
    auto date = parseDate(text, kTimePattern);
    if (!date) throw std::invalid_argument(text);
    return *date;
}

std::string timeTextOf(Date date) {
    return formatDate(date, kTimePattern);
}

}  // namespace

// Members are initialised in the order they are declared, so the device settings are in place
// before the current calendar is taken. Swapping the two would give a calendar of the machine's
// own zone and locale.
class CalendarTest : public ::testing::Test {
protected:
    ScopedDeviceSettings device{"Asia/Shanghai", "zh_CN"};
    Calendar calendar = Calendar::currentCalendar();
};

// Fields outside their range carry into the next larger one. Day 0 of March is the last day of
// February, the 29th in 2016 and the 28th in 2015, and day -6 lies six days before that, on the
// 23rd. Hour 25 with minute 61 is 01:00 the next day plus 61 minutes, so 02:01.
TEST_F(CalendarTest, DatesFromComponentsRollOutOfRangeFields) {
    struct Case {
        DateComponents components;
        const char* expected;
    } cases[] = {
        {{.year = 2016, .month = 3, .day = 5}, "2016-03-05 00:00:00"},
        {{.year = 2016, .month = 3, .day = 0}, "2016-02-29 00:00:00"},
        {{.year = 2015, .month = 3, .day = 0}, "2015-02-28 00:00:00"},
        {{.year = 2016, .month = 1, .day = 32}, "2016-02-01 00:00:00"},
        {{.year = 2016, .month = 3, .day = -6}, "2016-02-23 00:00:00"},
        {{.year = 2016, .month = 13, .day = 1}, "2017-01-01 00:00:00"},
        {{.year = 2016, .month = 3, .day = 5, .hour = 25, .minute = 61}, "2016-03-06 02:01:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(timeTextOf(calendar.dateFromComponents(c.components)), c.expected) << c.expected;

    // With no year, month or day given, the time of day must still survive the way to a date and
    // back.
    DateComponents clock = calendar.components(calendar.dateFromComponents({.hour = 14, .minute = 5}));
    EXPECT_EQ(clock.hour, 14);
    EXPECT_EQ(clock.minute, 5);
}

TEST_F(CalendarTest, ComponentsOfADate) {
    // Weekdays count from Sunday as 1, so this Saturday is 7. March 2016 began on a Tuesday, which
    // puts the 5th in the first week.
    DateComponents parts = calendar.components(at("2016-03-05 14:05:09"));
    EXPECT_EQ(parts, (DateComponents{.year = 2016,
                                     .month = 3,
                                     .day = 5,
                                     .hour = 14,
                                     .minute = 5,
                                     .second = 9,
                                     .weekday = 7,
                                     .weekOfMonth = 1}));
    EXPECT_EQ(calendar.weekday(at("2016-03-06 00:00:00")), 1);
    EXPECT_EQ(calendar.startOfDay(at("2016-03-05 14:05:09")), at("2016-03-05 00:00:00"));
    EXPECT_TRUE(calendar.isSameDay(at("2016-03-05 00:00:00"), at("2016-03-05 23:59:59")));
    EXPECT_FALSE(calendar.isSameDay(at("2016-03-05 23:59:59"), at("2016-03-06 00:00:00")));
    // The same day number in another month is a different day.
    EXPECT_FALSE(calendar.isSameDay(at("2016-03-05 12:00:00"), at("2016-04-05 12:00:00")));
}

// Months and years are added first, and the day is then cut to the length of the month reached;
// days come after that. So 31 January plus one month and one day goes to 29 February and then to 1
// March.
TEST_F(CalendarTest, AddingKeepsTheDayWithinTheMonth) {
    struct Case {
        const char* start;
        DateComponents delta;
        const char* expected;
    } cases[] = {
        {"2016-01-31 10:00:00", {.month = 1}, "2016-02-29 10:00:00"},
        {"2016-02-29 10:00:00", {.year = 1}, "2017-02-28 10:00:00"},
        {"2016-03-01 10:00:00", {.day = -1}, "2016-02-29 10:00:00"},
        {"2016-12-28 10:00:00", {.day = 7}, "2017-01-04 10:00:00"},
        {"2016-03-05 23:30:00", {.hour = 1, .minute = 45}, "2016-03-06 01:15:00"},
        {"2016-01-31 10:00:00", {.month = 1, .day = 1}, "2016-03-01 10:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(timeTextOf(calendar.dateByAddingComponents(c.delta, at(c.start))), c.expected) << c.start;
    }
}

// The expected fields stand in the order year, month, day, hour, minute, second. From 31 January
// 10:00 one month leads to 29 February 10:00, and 1 March 09:00 is 23 hours later, which leaves 0
// days. With the dates swapped, the fields turn negative.
TEST_F(CalendarTest, DifferencesCountLargerUnitsFirst) {
    struct Case {
        const char* from;
        const char* to;
        DateComponents expected;
    } cases[] = {
        {"2016-03-05 08:00:00", "2016-03-05 08:00:59", {0, 0, 0, 0, 0, 59}},
        {"2015-03-05 08:00:00", "2016-03-05 08:00:00", {1, 0, 0, 0, 0, 0}},
        {"2016-03-01 00:00:00", "2016-03-03 05:06:07", {0, 0, 2, 5, 6, 7}},
        {"2016-01-31 10:00:00", "2016-03-01 09:00:00", {0, 1, 0, 23, 0, 0}},
        {"2016-03-03 05:06:07", "2016-03-01 00:00:00", {0, 0, -2, -5, -6, -7}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(calendar.componentsFromDate(at(c.from), at(c.to)), c.expected) << c.from << " to " << c.to;
    }
}

TEST_F(CalendarTest, MonthLengthsAndWeekRowsFollowTheLocale) {
    struct Case {
        const char* day;
        int days;
        int rowsSundayFirst;
        int rowsMondayFirst;
    } cases[] = {
        {"2015-02-10 12:00:00", 28, 4, 5},                                     // starts on a Sunday
        {"2016-02-10 12:00:00", 29, 5, 5}, {"2015-08-31 12:00:00", 31, 6, 6},  // starts on a Saturday
        {"2016-05-01 00:00:00", 31, 5, 6},                                     // starts on a Sunday
        {"2016-04-30 23:59:59", 30, 5, 5}, {"2000-02-01 00:00:00", 29, 5, 5},
        {"2010-02-14 12:00:00", 28, 5, 4},  // starts on a Monday
        {"1900-02-01 00:00:00", 28, 5, 5},
    };
    // The fixture's zh_CN calendar starts weeks on Monday, so this one supplies the Sunday-first
    // column. February 2015 has 28 days from a Sunday: four full rows here, but with Monday first
    // the 1st stands alone in a row and makes it five.
    Calendar sundayFirst(*TimeZone::named("Asia/Shanghai"), Locale("en_US"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(calendar.numberOfDaysInMonth(at(c.day)), c.days);
        EXPECT_EQ(sundayFirst.numberOfWeeksInMonth(at(c.day)), c.rowsSundayFirst);
        EXPECT_EQ(calendar.numberOfWeeksInMonth(at(c.day)), c.rowsMondayFirst);
    }
}

TEST_F(CalendarTest, WeekConventionsOfTheLocale) {
    struct Case {
        const char* locale;
        int firstWeekday;
        const char* sunday;
        const char* saturday;
        // 1 March 2016 was a Tuesday. With Monday first, Sunday the 6th closes week 1. With Sunday
        // first it opens week 2, and with Saturday first week 2 has already begun on the 5th.
        int weekOfMonthOfSunday6March;
    } cases[] = {
        {"zh_CN", 2, "周日", "周六", 1},
        {"en_US", 1, "Sun", "Sat", 2},
        {"ar_EG", 7, "الأحد", "السبت", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        Calendar localised(*TimeZone::named("Asia/Shanghai"), Locale(c.locale));
        EXPECT_EQ(localised.firstWeekday(), c.firstWeekday);
        // The names run from Sunday to Saturday whatever the first weekday is, so a caller laying
        // out a week has to turn columns into weekdays itself.
        auto names = localised.shortStandaloneWeekdaySymbols();
        ASSERT_EQ(names.size(), 7u);
        EXPECT_EQ(names.front(), c.sunday);
        EXPECT_EQ(names.back(), c.saturday);
        EXPECT_EQ(localised.components(at("2016-03-06 10:00:00")).weekOfMonth, c.weekOfMonthOfSunday6March);
    }
}

TEST_F(CalendarTest, AFirstWeekdaySetCutsTheWeeksAndKeepsTheNames) {
    struct Case {
        int firstWeekday;
        int rowsOfMay2016;  // 31 days from a Sunday
        int weekOfMonthOfSunday6March;
        // A column is the distance from the first weekday, modulo 7. With Monday (2) first, Sunday
        // (1) is at (1 - 2 + 7) % 7 = 6. May 2016 then has six empty places before its 31 days, 37
        // in all, hence 6 rows.
        int columnOfSunday, columnOfSaturday;
    } cases[] = {{1, 5, 2, 0, 6}, {2, 6, 1, 6, 5}, {7, 5, 2, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstWeekday);
        Calendar chosen = Calendar::currentCalendar();
        chosen.setFirstWeekday(c.firstWeekday);
        EXPECT_EQ(chosen.firstWeekday(), c.firstWeekday);
        EXPECT_EQ(chosen.numberOfWeeksInMonth(at("2016-05-01 00:00:00")), c.rowsOfMay2016);
        EXPECT_EQ(chosen.components(at("2016-03-06 10:00:00")).weekOfMonth, c.weekOfMonthOfSunday6March);
        EXPECT_EQ(chosen.columnOfWeekday(1), c.columnOfSunday);
        EXPECT_EQ(chosen.columnOfWeekday(7), c.columnOfSaturday);
        // The two conversions must undo each other for every column.
        for (int column = 0; column < kDaysPerWeek; ++column)
            EXPECT_EQ(chosen.columnOfWeekday(chosen.weekdayOfColumn(column)), column);
        EXPECT_EQ(chosen.shortStandaloneWeekdaySymbols().front(), "周日");
    }
}

TEST(CalendarDaylightSavingTest, DaysKeepTheirWallClockAcrossChanges) {
    {
        ScopedDeviceSettings device("America/New_York");
        Calendar calendar = Calendar::currentCalendar();
        Date noon = at("2016-03-12 12:00:00");
        Date nextNoon = calendar.dateByAddingComponents({.day = 1}, noon);
        EXPECT_EQ(timeTextOf(nextNoon), "2016-03-13 12:00:00");
        // The clocks went forward in the night between, so the same wall-clock time comes after 23
        // hours. Adding a fixed 24 hours would give 13:00.
        EXPECT_DOUBLE_EQ(nextNoon.timeIntervalSinceDate(noon), 23 * 3600.0);
        // On this day an hour was repeated, so noon is 13 hours after midnight and taking 12 hours
        // off would miss the start.
        EXPECT_EQ(timeTextOf(calendar.startOfDay(at("2016-11-06 12:00:00"))), "2016-11-06 00:00:00");
    }
    {
        // Here the clocks jumped from 00:00 to 01:00, so the day began at 01:00.
        ScopedDeviceSettings device("America/Sao_Paulo");
        Calendar calendar = Calendar::currentCalendar();
        // This is 03:00 UTC, which is 01:00 at two hours behind. Comparing the instant itself
        // keeps the check free of how the text is formatted.
        EXPECT_EQ(calendar.startOfDay(at("2016-10-16 12:00:00")).millisecondsSince1970(), 1476586800000);
        EXPECT_EQ(timeTextOf(calendar.dateFromComponents({.year = 2016, .month = 10, .day = 16})),
                  "2016-10-16 01:00:00");
    }
}
