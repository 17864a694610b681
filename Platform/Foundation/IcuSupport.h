#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/Locale.h"
#include "Platform/Foundation/TimeZone.h"

// Bridges between our Foundation types and ICU, for the .cpp files that use ICU. Keep this header
// out of public headers so ICU stays an implementation detail.

icu::UnicodeString toUnicode(std::string_view utf8);
std::string toUtf8(const icu::UnicodeString& text);
// Whether `bytes` are well-formed UTF-8 throughout.
bool isUtf8(std::string_view bytes);

UDate toUDate(Date date);
// The instant ICU's calendar arithmetic answers, held at Date's own limits: a time read from text
// goes through Date's readers instead.
Date fromUDate(UDate milliseconds);

std::unique_ptr<icu::TimeZone> makeIcuTimeZone(const TimeZone& zone);

// The locale with the Gregorian calendar and Latin digits, whatever the locale would choose itself:
// date texts travel to servers and into the store, which expect "2016-03-01", never other digits.
icu::Locale makeIcuLocale(const Locale& locale);
