#pragma once

#include <stdexcept>

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/DateFormatter.h"

// Moments as tests write them, read in the device's time zone.
inline constexpr char kTimePattern[] = "yyyy-MM-dd HH:mm:ss";

// The moment of a "yyyy-MM-dd HH:mm" text; a text that does not parse stops the test.
inline Date minuteAt(const char* text) {
    auto date = parseDate(text, "yyyy-MM-dd HH:mm");
    if (!date) throw std::invalid_argument(text);
    return *date;
}
