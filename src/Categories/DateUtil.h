#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/DateFormatter.h"

// Date helpers: formatters, the Chinese long date, and relative-time texts ("3分钟前", "昨天",
// "2016/03/05"). Times are read and written in the device's time zone as it is at the call;
// "now" is Clock's.
//
//   timeAgoSinceDateByCustom(Date::now().dateByAddingTimeInterval(-90));   // "1分钟前"

// A new formatter with the device's time zone and locale.
DateFormatter dateFormatter(std::string_view format);

// "yyyy-MM-dd HH:mm:ss" as "yyyy年MM月dd日"; the empty text for the empty text, nothing for a
// text that does not parse.
std::optional<std::string> convertDateTime(std::string_view timeText);

// How long ago (or ahead) `date` lies from `reference`, in the Gregorian calendar: from a month
// on the date itself as "yyyy/MM/dd", then days, "昨天" for the calendar day before, hours,
// minutes and "刚刚". A date later than the reference gets the phrase of one as far in the past.
std::string timeAgoSinceDateByCustom(Date date, Date reference);
std::string timeAgoSinceDateByCustom(Date date);

// As timeAgoSinceDateByCustom, but on the same calendar day the clock time "HH:mm" of `date`
// instead of hours and minutes.
std::string timeAgoSinceDateWithTime(Date date, Date reference);
std::string timeAgoSinceDateWithTime(Date date);

// ---- Calendar arithmetic and texts of the schedule. Each call makes its calendar or formatter
// anew in the device's time zone and locale; weekday numbers run 1 = Sunday to 7 = Saturday.
//
//   dateWithYear(2016, 3, 0);                    // 29 February 2016, 00:00 local
//   stringDayOfDate(dateWithYear(2016, 3, 5));   // "2016年三月5日 周六"

// 00:00 local of the date's day.
Date beginningOfDay(Date date);
// The week rows the date's month spans in the device's calendar (4 to 6).
int numberOfWeekInMonthCount(Date date);
// Year, month, day, hour, minute, weekday and week of month.
DateComponents componentsOfDate(Date date);
DateComponents componentsOfCurrentDate();
DateComponents componentsWithYear(int year, int month, int day);
DateComponents componentsWithHour(int hour, int min);
// 00:00 local of that day; a day out of the month's range rolls into the neighbouring month.
Date dateWithYear(int year, int month, int day);
// A date on the first day of the era whose hour and minute are the ones given; only those are
// meant to be read back.
Date dateWithHour(int hour, int min);
// Same year, month and day; hours and minutes do not count.
bool isTheSameDateTheCompA(const DateComponents& compA, const DateComponents& compB);
// "aa HH:mm": the locale's before/after-noon symbol and the 24-hour time.
std::string stringTimeOfDate(Date date);
// "2016年3月5日"
std::string stringDayOfCustomDate(Date date);
// "2016年三月5日 周六"
std::string stringDayOfDate(Date date);
