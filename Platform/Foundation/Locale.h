#pragma once

#include <string>

// A locale by identifier ("zh_CN", "en_US"). It chooses the before/after-noon symbols, weekday
// names and first day of the week. The device's locale (currentLocale) is the machine's unless a
// test or the command line sets another.
class Locale {
public:
    explicit Locale(std::string identifier) : identifier_(std::move(identifier)) {}

    // The machine's locale, from the environment (LANG and friends).
    static Locale systemLocale();
    static Locale currentLocale();
    static void setCurrentLocale(const Locale& locale);
    // Back to the machine's locale.
    static void resetCurrentLocale();

    const std::string& identifier() const { return identifier_; }

    bool operator==(const Locale&) const = default;

private:
    std::string identifier_;
};
