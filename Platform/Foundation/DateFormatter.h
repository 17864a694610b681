#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/Locale.h"
#include "Platform/Foundation/TimeZone.h"

// Writes and reads dates with a pattern of the usual letters ("yyyy-MM-dd HH:mm:ss",
// "yyyy-MM-dd HH:mm:ss.SSS", "yyyy/MM/dd", "yyyy年MM月dd日", "aa HH:mm",
// "yyyy-MM-dd HH:mm:ss zzz"). A new formatter takes the device's time zone and locale as they
// are at that moment; the calendar is always the Gregorian one and digits are always Latin.
//
// Reading is strict: the whole text must match the pattern with every field in range, and name a
// time within the clock's range (Date), otherwise there is no date. A wall-clock time that a
// daylight-saving change skips is read as that time moved forward by the gap (02:30 becomes
// 03:30); one that occurs twice is read as its first occurrence. A formatter is used by one thread
// at a time.
//
//   DateFormatter formatter("yyyy-MM-dd HH:mm:ss");
//   std::optional<Date> d = formatter.dateFromString("2016-03-01 09:30:00");
//   formatter.stringFromDate(*d);   // "2016-03-01 09:30:00"
class DateFormatter {
public:
    explicit DateFormatter(std::string_view dateFormat);
    DateFormatter(std::string_view dateFormat, const TimeZone& zone, const Locale& locale);
    ~DateFormatter();
    DateFormatter(const DateFormatter& other);
    DateFormatter& operator=(const DateFormatter& other);
    DateFormatter(DateFormatter&&) noexcept;
    DateFormatter& operator=(DateFormatter&&) noexcept;

    const std::string& dateFormat() const { return dateFormat_; }
    const TimeZone& timeZone() const { return timeZone_; }
    const Locale& locale() const { return locale_; }
    void setDateFormat(std::string_view dateFormat);
    void setTimeZone(const TimeZone& zone);
    void setLocale(const Locale& locale);

    // The empty text when the formatter could not be made (ICU data missing).
    std::string stringFromDate(Date date) const;
    std::optional<Date> dateFromString(std::string_view text) const;

private:
    struct Engine;

    void rebuild();

    std::string dateFormat_;
    TimeZone timeZone_;
    Locale locale_;
    std::unique_ptr<Engine> engine_;
};

// One-off conversions with a new formatter in the device's time zone and locale.
std::string formatDate(Date date, std::string_view dateFormat);
std::optional<Date> parseDate(std::string_view text, std::string_view dateFormat);
