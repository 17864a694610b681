#pragma once

#include <stdexcept>
#include <string>

#include "Platform/Foundation/Locale.h"
#include "Platform/Foundation/TimeZone.h"

// Sets the device's time zone and locale for the life of a test and restores the machine's after.
class ScopedDeviceSettings {
public:
    explicit ScopedDeviceSettings(const std::string& zone, const std::string& locale = "en_US") {
        auto named = TimeZone::named(zone);
        if (!named) throw std::invalid_argument("unknown time zone " + zone);
        TimeZone::setDefaultTimeZone(*named);
        Locale::setCurrentLocale(Locale(locale));
    }
    ~ScopedDeviceSettings() {
        TimeZone::resetDefaultTimeZone();
        Locale::resetCurrentLocale();
    }
    ScopedDeviceSettings(const ScopedDeviceSettings&) = delete;
    ScopedDeviceSettings& operator=(const ScopedDeviceSettings&) = delete;
};
