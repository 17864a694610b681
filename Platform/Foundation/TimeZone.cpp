/*
 * Turns names, offsets and the host's setting into zones that hold only an identifier text, and
 * builds an ICU zone from that text when an offset is needed. One process-wide default sits behind
 * a mutex: the first read fills it from the host, and a reset empties it so that the next read
 * asks the host again.
 */
#include "Platform/Foundation/TimeZone.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "Platform/Foundation/IcuSupport.h"

namespace {

std::mutex defaultMutex;
std::optional<TimeZone>& chosenDefault() {
    static std::optional<TimeZone> zone;
    return zone;
}

}  // namespace

std::optional<TimeZone> TimeZone::named(std::string_view identifier) {
    if (identifier.empty()) return std::nullopt;
    auto zone = makeIcuTimeZone(TimeZone(std::string(identifier)));
    icu::UnicodeString id;
    // ICU answers an unknown name with a placeholder zone, not a failure, so only the id tells.
    if (zone->getID(id) == icu::UnicodeString(UCAL_UNKNOWN_ZONE_ID)) return std::nullopt;
    return TimeZone(std::string(identifier));
}

TimeZone TimeZone::forSecondsFromGMT(int seconds) {
    // Offsets of real zones stay within a day.
    constexpr int limit = 24 * 3600 - 1;
    seconds = std::max(-limit, std::min(limit, seconds));
    int magnitude = std::abs(seconds);
    char id[32];
    // The sign is written apart from the hours, which would lose it for -1800: "GMT-00:30:00".
    std::snprintf(id, sizeof id, "GMT%c%02d:%02d:%02d", seconds < 0 ? '-' : '+', magnitude / 3600,
                  magnitude / 60 % 60, magnitude % 60);
    return TimeZone(id);
}

TimeZone TimeZone::systemTimeZone() {
    std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
    icu::UnicodeString id;
    host->getID(id);
    if (id == icu::UnicodeString(UCAL_UNKNOWN_ZONE_ID)) return gmt();
    return TimeZone(toUtf8(id));
}

TimeZone TimeZone::defaultTimeZone() {
    std::lock_guard lock(defaultMutex);
    if (!chosenDefault()) chosenDefault() = systemTimeZone();
    return *chosenDefault();
}

void TimeZone::setDefaultTimeZone(const TimeZone& zone) {
    std::lock_guard lock(defaultMutex);
    chosenDefault() = zone;
}

void TimeZone::resetDefaultTimeZone() {
    std::lock_guard lock(defaultMutex);
    chosenDefault().reset();
}

int TimeZone::secondsFromGMTForDate(Date date) const {
    int32_t raw = 0;
    int32_t dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    // False means the date is UTC, not local time. The offsets are milliseconds: 3600000 raw plus
    // 3600000 daylight saving gives 7200.
    makeIcuTimeZone(*this)->getOffset(toUDate(date), false, raw, dst, status);
    return U_SUCCESS(status) ? (raw + dst) / 1000 : 0;
}
