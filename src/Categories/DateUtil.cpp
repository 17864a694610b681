#include "Categories/DateUtil.h"

#include <algorithm>

#include "Platform/Foundation/Calendar.h"

namespace {

constexpr std::string_view kTimeFormat = "yyyy-MM-dd HH:mm:ss";

constexpr std::string_view kJustNow = "刚刚";
constexpr std::string_view kAMinuteAgo = "1分钟前";
constexpr std::string_view kMinutesAgo = "分钟前";
constexpr std::string_view kAnHourAgo = "1小时前";
constexpr std::string_view kHoursAgo = "小时前";
constexpr std::string_view kYesterday = "昨天";
constexpr std::string_view kDaysAgo = "天前";

std::string counted(int count, std::string_view phrase) {
    return std::to_string(count) + std::string(phrase);
}

// The part both relative-time texts share: a date from a month on, whole days, and the calendar
// day before the reference's. No text when they are under a day apart otherwise; the caller
// words that itself.
struct Distance {
    std::optional<std::string> text;
    DateComponents difference;
};

Distance calendarDistance(Date date, Date reference) {
    Calendar calendar = Calendar::currentCalendar();
    Date earlier = std::min(date, reference);
    Date later = std::max(date, reference);
    DateComponents difference = calendar.componentsFromDate(earlier, later);
    if (difference.year.value_or(0) >= 1 || difference.month.value_or(0) >= 1) {
        return {formatDate(date, "yyyy/MM/dd"), difference};
    }
    int days = difference.day.value_or(0);
    if (days >= 2) return {counted(days, kDaysAgo), difference};
    // Only a time on the reference's day before is yesterday: one ahead of the reference, past
    // its midnight, is worded by how far it lies.
    Date dayBeforeReference = calendar.dateByAddingComponents({.day = -1}, reference);
    if (calendar.isSameDay(date, dayBeforeReference)) return {std::string(kYesterday), difference};
    // A whole day apart yet not on the day before: that is a day count too, not the hours left
    // over after one day.
    if (days == 1) return {counted(2, kDaysAgo), difference};
    return {std::nullopt, difference};
}

}  // namespace

DateFormatter dateFormatter(std::string_view format) {
    return DateFormatter(format);
}

std::optional<std::string> convertDateTime(std::string_view timeText) {
    if (timeText.empty()) return std::string();
    std::optional<Date> date = parseDate(timeText, kTimeFormat);
    if (!date) return std::nullopt;
    return formatDate(*date, "yyyy年MM月dd日");
}

std::string timeAgoSinceDateByCustom(Date date, Date reference) {
    Distance distance = calendarDistance(date, reference);
    if (distance.text) return *distance.text;
    int hours = distance.difference.hour.value_or(0);
    int minutes = distance.difference.minute.value_or(0);
    if (hours >= 2) return counted(hours, kHoursAgo);
    if (hours == 1) return std::string(kAnHourAgo);
    if (minutes >= 2) return counted(minutes, kMinutesAgo);
    if (minutes == 1) return std::string(kAMinuteAgo);
    return std::string(kJustNow);
}

std::string timeAgoSinceDateByCustom(Date date) {
    return timeAgoSinceDateByCustom(date, Date::now());
}

std::string timeAgoSinceDateWithTime(Date date, Date reference) {
    Distance distance = calendarDistance(date, reference);
    if (distance.text) return *distance.text;
    return formatDate(date, "HH:mm");
}

std::string timeAgoSinceDateWithTime(Date date) {
    return timeAgoSinceDateWithTime(date, Date::now());
}
