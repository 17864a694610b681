#include <cctype>
#include <cstdint>
#include <limits>

#include "Categories/DateUtil.h"
#include "Utils/KAVOUtil.h"

namespace {

constexpr std::string_view kServerTimeFormat = "yyyy-MM-dd HH:mm:ss";

// strtoll's reading without its locale and errno: a value beyond the range stops at the limit.
int64_t leadingInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    constexpr int64_t limit = std::numeric_limits<int64_t>::max();
    int64_t magnitude = 0;
    bool saturated = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        int digit = text[i] - '0';
        if (magnitude > (limit - digit) / 10) saturated = true;
        if (!saturated) magnitude = magnitude * 10 + digit;
    }
    if (saturated) return negative ? std::numeric_limits<int64_t>::min() : limit;
    return negative ? -magnitude : magnitude;
}

}  // namespace

std::string KAVOUtil::getCurrentTimeStamp() {
    return Date::now().millisecondsSince1970Text();
}

std::string KAVOUtil::getTimeStamp(std::string_view timeText) {
    return convertTimeFromString(timeText).value_or(Date()).millisecondsSince1970Text();
}

std::string KAVOUtil::convertTimeStamp(std::string_view stamp) {
    // A stamp past the clock's range reads as one without digits: the instant 0.
    Date whole = Date::fromMillisecondsSince1970(leadingInteger(stamp) / 1000 * 1000).value_or(Date());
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
