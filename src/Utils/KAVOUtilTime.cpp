/*
 * Converts between time texts, millisecond stamps and relative-time texts. Every time text is
 * parsed by convertTimeFromString, so one format decides what is accepted. getTimeStamp turns a
 * failed parse into the default Date, while fomateTimeAgoString passes it on as no value.
 */
#include <cstdint>

#include "Categories/DateUtil.h"
#include "Platform/Foundation/Value.h"
#include "Utils/KAVOUtil.h"

namespace {

constexpr std::string_view kServerTimeFormat = "yyyy-MM-dd HH:mm:ss";

}  // namespace

std::string KAVOUtil::getCurrentTimeStamp() {
    return Date::now().millisecondsSince1970Text();
}

std::string KAVOUtil::getTimeStamp(std::string_view timeText) {
    return convertTimeFromString(timeText).value_or(Date()).millisecondsSince1970Text();
}

std::string KAVOUtil::convertTimeStamp(std::string_view stamp) {
    int64_t milliseconds = Value(stamp).integer();
    // Integer division drops the milliseconds: 1457136000789 becomes 1457136000000. It truncates
    // toward zero, so -1500 becomes -1000.
    Date whole = Date::fromMillisecondsSince1970(milliseconds / 1000 * 1000).value_or(Date());
    return formatDate(whole, "yyyy-MM-dd HH:mm:ss.SSS");
}

std::optional<Date> KAVOUtil::convertTimeFromString(std::string_view timeText) {
    return parseDate(timeText, kServerTimeFormat);
}

std::optional<std::string> KAVOUtil::fomateTimeAgoString(std::string_view timeText) {
    std::optional<Date> date = convertTimeFromString(timeText);
    if (!date) return std::nullopt;
    return timeAgoSinceDateByCustom(*date);
}

std::string KAVOUtil::fomateTimeAgo(Date date) {
    return timeAgoSinceDateByCustom(date);
}
