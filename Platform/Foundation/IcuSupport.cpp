/*
 * Converts text, instants, time zones and locales between the app's types and ICU's, each call
 * standing alone with no shared state.
 */
#include "Platform/Foundation/IcuSupport.h"

#include <chrono>

#include <unicode/utf8.h>

icu::UnicodeString toUnicode(std::string_view utf8) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

std::string toUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

bool isUtf8(std::string_view bytes) {
    int32_t i = 0;
    auto length = static_cast<int32_t>(bytes.size());
    while (i < length) {
        UChar32 c;
        // Moves `i` past one code point and sets `c` negative for an ill-formed sequence,
        // including one cut off at the end.
        U8_NEXT(bytes.data(), i, length, c);
        if (c < 0) return false;
    }
    return true;
}

UDate toUDate(Date date) {
    return std::chrono::duration<double, std::milli>(date.sinceEpoch()).count();
}

// Rounding to the microsecond keeps a whole number of milliseconds exact.
Date fromUDate(UDate milliseconds) {
    return Date::clamped(static_cast<long double>(milliseconds) * 1000);
}

// The caller owns the new zone. For an identifier ICU doesn't know, it answers its unknown zone,
// which behaves as GMT, not null.
std::unique_ptr<icu::TimeZone> makeIcuTimeZone(const TimeZone& zone) {
    return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(toUnicode(zone.identifier())));
}

icu::Locale makeIcuLocale(const Locale& locale) {
    icu::Locale result(locale.identifier().c_str());
    UErrorCode status = U_ZERO_ERROR;
    result.setKeywordValue("calendar", "gregorian", status);
    // ICU calls do nothing when handed a failed status, so without this reset a failed calendar
    // keyword would also lose the digits.
    status = U_ZERO_ERROR;
    result.setKeywordValue("numbers", "latn", status);
    return result;
}
