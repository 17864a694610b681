/*
 * Splits dates into calendar parts, builds dates from parts and words them as Chinese text. Both
 * directions go through the current calendar, so parts taken here and dates rebuilt here agree
 * with each other. The day texts take their parts from componentsOfDate and look up names by the
 * calendar's 1-based numbers.
 */
#include <array>

#include "Categories/DateUtil.h"

namespace {

constexpr std::array<const char*, 12> kMonthNames = {"一月", "二月", "三月", "四月", "五月",   "六月",
                                                     "七月", "八月", "九月", "十月", "十一月", "十二月"};
// Sunday comes first because the calendar numbers weekdays from 1 for Sunday; reordering the table
// would shift every name.
constexpr std::array<const char*, 7> kWeekdayNames = {"周日", "周一", "周二", "周三", "周四", "周五", "周六"};

// The name at 1-based `number`; the empty text outside the table.
template <size_t N>
std::string nameAt(const std::array<const char*, N>& names, int number) {
    // A missing part arrives as 0 through value_or(0) and ends here as empty text.
    if (number < 1 || number > static_cast<int>(N)) return "";
    return names[static_cast<size_t>(number - 1)];
}

}  // namespace

Date beginningOfDay(Date date) {
    Calendar calendar = Calendar::currentCalendar();
    DateComponents parts = calendar.components(date);
    // Hour, minute and second are left unset, which is what drops the time of day.
    return calendar.dateFromComponents({.year = parts.year, .month = parts.month, .day = parts.day});
}

int numberOfWeekInMonthCount(Date date) {
    return Calendar::currentCalendar().numberOfWeeksInMonth(date);
}

DateComponents componentsOfDate(Date date) {
    DateComponents parts = Calendar::currentCalendar().components(date);
    // The second becomes unset, not 0, so a reader needs a fallback for it.
    parts.second.reset();
    return parts;
}

DateComponents componentsOfCurrentDate() {
    return componentsOfDate(Date::now());
}

DateComponents componentsWithYear(int year, int month, int day) {
    return {.year = year, .month = month, .day = day};
}

DateComponents componentsWithHour(int hour, int min) {
    // No day is named, so a date made from these parts is not tied to today and serves only for
    // its time.
    return {.hour = hour, .minute = min};
}

Date dateWithYear(int year, int month, int day) {
    return Calendar::currentCalendar().dateFromComponents(componentsWithYear(year, month, day));
}

Date dateWithHour(int hour, int min) {
    return Calendar::currentCalendar().dateFromComponents(componentsWithHour(hour, min));
}

bool isTheSameDateTheCompA(const DateComponents& compA, const DateComponents& compB) {
    // Unset parts compare equal to each other, so two values from componentsWithHour count as the
    // same day whatever their hours.
    return compA.day == compB.day && compA.month == compB.month && compA.year == compB.year;
}

std::string stringTimeOfDate(Date date) {
    return formatDate(date, "aa HH:mm");
}

std::string stringDayOfCustomDate(Date date) {
    DateComponents parts = componentsOfDate(date);
    return std::to_string(parts.year.value_or(0)) + "年" + std::to_string(parts.month.value_or(0)) + "月" +
           std::to_string(parts.day.value_or(0)) + "日";
}

std::string stringDayOfDate(Date date) {
    DateComponents parts = componentsOfDate(date);
    // Year 2024, month 3, day 5 and weekday 3 give "2024年三月5日 周二": the month is a name, the day
    // plain digits without padding.
    return std::to_string(parts.year.value_or(0)) + "年" + nameAt(kMonthNames, parts.month.value_or(0)) +
           std::to_string(parts.day.value_or(0)) + "日 " + nameAt(kWeekdayNames, parts.weekday.value_or(0));
}
