#pragma once

#include <optional>
#include <string>
#include <string_view>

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
