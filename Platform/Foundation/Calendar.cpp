/*
 * Converts between instants and calendar fields through ICU's Gregorian calendar, in this object's
 * time zone, locale and first weekday. Each operation sets up its own ICU calendar through
 * makeCalendar, so no state passes from one call to the next. Weekdays run from 1 for Sunday to 7
 * for Saturday, and months from 1, where ICU counts them from 0. ICU errors don't reach the
 * caller: the methods fall back to zeros, an empty list or the date they were given.
 */
#include "Platform/Foundation/Calendar.h"

#include <cassert>

#include <unicode/dtfmtsym.h>
#include <unicode/gregocal.h>

#include "Platform/Foundation/IcuSupport.h"

namespace {

constexpr int daysPerWeek = 7;

// A fresh lenient Gregorian calendar set to `date`, its weeks from `firstWeekday` on where one is
// chosen; ICU calendars are not shared between calls.
std::unique_ptr<icu::GregorianCalendar> makeCalendar(const TimeZone& zone, const Locale& locale,
                                                     std::optional<int> firstWeekday, Date date) {
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = std::make_unique<icu::GregorianCalendar>(makeIcuTimeZone(zone).release(),
                                                             makeIcuLocale(locale), status);
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        // The constructor takes ownership of the zone it is passed, so the second try, without the
        // locale, needs a newly made one.
        calendar = std::make_unique<icu::GregorianCalendar>(makeIcuTimeZone(zone).release(), status);
    }
    if (firstWeekday) calendar->setFirstDayOfWeek(static_cast<UCalendarDaysOfWeek>(*firstWeekday));
    calendar->setLenient(true);
    // Decides what a time skipped by a clock change means: where clocks jump from 2:00 to 3:00,
    // 2:30 becomes 3:30. Where the jump is at midnight, startOfDay thus gives 1:00 of the same day
    // and not 23:00 of the day before. A time that occurs twice takes its earlier occurrence.
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_LAST);
    calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    calendar->setTime(toUDate(date), status);
    return calendar;
}

int field(const icu::Calendar& calendar, UCalendarDateFields which) {
    UErrorCode status = U_ZERO_ERROR;
    int value = calendar.get(which, status);
    return U_SUCCESS(status) ? value : 0;
}

Date timeOf(const icu::Calendar& calendar) {
    UErrorCode status = U_ZERO_ERROR;
    UDate result = calendar.getTime(status);
    return fromUDate(U_SUCCESS(status) ? result : 0.0);
}

}  // namespace

Calendar Calendar::currentCalendar() {
    return Calendar(TimeZone::defaultTimeZone(), Locale::currentLocale());
}

int Calendar::firstWeekday() const {
    UErrorCode status = U_ZERO_ERROR;
    // With no weekday chosen, makeCalendar leaves the locale's own first day in place, and that is
    // what is read here.
    int first = makeCalendar(timeZone_, locale_, firstWeekday_, Date())->getFirstDayOfWeek(status);
    return U_SUCCESS(status) ? first : UCAL_SUNDAY;
}

void Calendar::setFirstWeekday(int weekday) {
    assert(weekday >= 1 && weekday <= daysPerWeek);
    firstWeekday_ = weekday;
}

int Calendar::columnOfWeekday(int weekday) const {
    // Adding 7 keeps the remainder from going negative: with weeks from Monday (2), Sunday is (1 −
    // 2 + 7) % 7 = column 6.
    return (weekday - firstWeekday() + daysPerWeek) % daysPerWeek;
}

int Calendar::weekdayOfColumn(int column) const {
    // The inverse of columnOfWeekday, shifted to count from 0 for the remainder and back: with
    // weeks from Monday, column 6 gives (1 + 6) % 7 + 1 = 1, Sunday.
    return (firstWeekday() - 1 + column) % daysPerWeek + 1;
}

std::vector<std::string> Calendar::shortStandaloneWeekdaySymbols() const {
    UErrorCode status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(makeIcuLocale(locale_), status);
    if (U_FAILURE(status)) return {};
    int32_t count = 0;
    const icu::UnicodeString* names =
        symbols.getWeekdays(count, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::ABBREVIATED);
    // ICU leaves index 0 empty so that UCAL_SUNDAY (1) indexes Sunday.
    std::vector<std::string> result;
    // The result starts with Sunday at index 0 whatever the first weekday, so callers subtract 1
    // from a weekday to index it.
    for (int32_t i = UCAL_SUNDAY; i < count && i <= UCAL_SATURDAY; ++i) result.push_back(toUtf8(names[i]));
    return result;
}

DateComponents Calendar::components(Date date) const {
    auto calendar = makeCalendar(timeZone_, locale_, firstWeekday_, date);
    return DateComponents{
        .year = field(*calendar, UCAL_YEAR),
        .month = field(*calendar, UCAL_MONTH) + 1,
        .day = field(*calendar, UCAL_DATE),
        .hour = field(*calendar, UCAL_HOUR_OF_DAY),
        .minute = field(*calendar, UCAL_MINUTE),
        .second = field(*calendar, UCAL_SECOND),
        .weekday = field(*calendar, UCAL_DAY_OF_WEEK),
        .weekOfMonth = field(*calendar, UCAL_WEEK_OF_MONTH),
    };
}

int Calendar::weekday(Date date) const {
    return field(*makeCalendar(timeZone_, locale_, firstWeekday_, date), UCAL_DAY_OF_WEEK);
}

Date Calendar::dateFromComponents(const DateComponents& components) const {
    auto calendar = makeCalendar(timeZone_, locale_, firstWeekday_, Date());
    // Drops the fields makeCalendar set from its date, milliseconds included, so that only the
    // values below count.
    calendar->clear();
    calendar->set(UCAL_YEAR, components.year.value_or(1));
    // Values out of range are carried over, not refused, as the calendar is lenient: month 15 of
    // 2015 is March 2016, and day 0 is the last day of the month before. The date picker depends
    // on this. Weekday and week of month in the components are not read.
    calendar->set(UCAL_MONTH, components.month.value_or(1) - 1);
    calendar->set(UCAL_DATE, components.day.value_or(1));
    calendar->set(UCAL_HOUR_OF_DAY, components.hour.value_or(0));
    calendar->set(UCAL_MINUTE, components.minute.value_or(0));
    calendar->set(UCAL_SECOND, components.second.value_or(0));
    return timeOf(*calendar);
}

Date Calendar::startOfDay(Date date) const {
    DateComponents parts = components(date);
    // The hour, minute and second are left out, and dateFromComponents takes them as 0.
    return dateFromComponents({.year = parts.year, .month = parts.month, .day = parts.day});
}

Date Calendar::dateByAddingComponents(const DateComponents& delta, Date date) const {
    auto calendar = makeCalendar(timeZone_, locale_, firstWeekday_, date);
    UErrorCode status = U_ZERO_ERROR;
    const std::pair<const std::optional<int>&, UCalendarDateFields> steps[] = {
        {delta.year, UCAL_YEAR},        {delta.month, UCAL_MONTH},   {delta.day, UCAL_DATE},
        {delta.hour, UCAL_HOUR_OF_DAY}, {delta.minute, UCAL_MINUTE}, {delta.second, UCAL_SECOND},
    };
    // Larger units go first, and the order matters because adding a month cuts the day to the
    // month's length: 30 January 2015 plus a month and a day is 28 February, then 1 March. With
    // the day first it would end on 28 February.
    for (const auto& [amount, unit] : steps) {
        if (amount && *amount != 0) calendar->add(unit, *amount, status);
    }
    // After a failed step the date comes back unchanged, not partly moved.
    return U_SUCCESS(status) ? timeOf(*calendar) : date;
}

DateComponents Calendar::componentsFromDate(Date from, Date to) const {
    auto calendar = makeCalendar(timeZone_, locale_, firstWeekday_, from);
    UErrorCode status = U_ZERO_ERROR;
    UDate target = toUDate(to);
    // fieldDifference moves the calendar forward by what it counted, so each unit gets the remainder.
    DateComponents result;
    // Must run from the largest unit down: from 15 January 2015 to 20 March 2016 at the same hour
    // it counts 1 year, 2 months and 5 days. Counts are negative when `to` is the earlier date.
    result.year = calendar->fieldDifference(target, UCAL_YEAR, status);
    result.month = calendar->fieldDifference(target, UCAL_MONTH, status);
    result.day = calendar->fieldDifference(target, UCAL_DATE, status);
    result.hour = calendar->fieldDifference(target, UCAL_HOUR_OF_DAY, status);
    result.minute = calendar->fieldDifference(target, UCAL_MINUTE, status);
    result.second = calendar->fieldDifference(target, UCAL_SECOND, status);
    return U_SUCCESS(status)
               ? result
               : DateComponents{.year = 0, .month = 0, .day = 0, .hour = 0, .minute = 0, .second = 0};
}

bool Calendar::isSameDay(Date a, Date b) const {
    DateComponents first = components(a);
    DateComponents second = components(b);
    // Days are compared in this calendar's time zone, so two instants an hour apart may fall on
    // different days.
    return first.year == second.year && first.month == second.month && first.day == second.day;
}

int Calendar::numberOfDaysInMonth(Date date) const {
    UErrorCode status = U_ZERO_ERROR;
    int days = makeCalendar(timeZone_, locale_, firstWeekday_, date)->getActualMaximum(UCAL_DATE, status);
    return U_SUCCESS(status) ? days : 0;
}

int Calendar::numberOfWeeksInMonth(Date date) const {
    DateComponents parts = components(date);
    Date first = dateFromComponents({.year = parts.year, .month = parts.month, .day = 1});
    // Counts the rows a month fills, the blank columns before the 1st included, rounded up: 31
    // days starting in column 3 give (3 + 31 + 6) / 7 = 5, and starting in column 6 they give 6.
    // The picker sizes its sections by this, so it must agree with columnOfWeekday.
    return (columnOfWeekday(weekday(first)) + numberOfDaysInMonth(date) + daysPerWeek - 1) / daysPerWeek;
}
