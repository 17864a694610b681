/*
 * Holds one locale for the whole process: currentLocale() fills it from ICU's default on first
 * use, and it then stays until set or reset.
 */
#include "Platform/Foundation/Locale.h"

#include <mutex>
#include <optional>

#include <unicode/locid.h>

namespace {

// Held by each function below that touches chosenCurrent().
std::mutex currentMutex;
std::optional<Locale>& chosenCurrent() {
    static std::optional<Locale> locale;
    return locale;
}

}  // namespace

Locale Locale::systemLocale() {
    return Locale(icu::Locale::getDefault().getName());
}

Locale Locale::currentLocale() {
    std::lock_guard lock(currentMutex);
    if (!chosenCurrent()) chosenCurrent() = systemLocale();
    return *chosenCurrent();
}

void Locale::setCurrentLocale(const Locale& locale) {
    std::lock_guard lock(currentMutex);
    chosenCurrent() = locale;
}

void Locale::resetCurrentLocale() {
    std::lock_guard lock(currentMutex);
    chosenCurrent().reset();
}
