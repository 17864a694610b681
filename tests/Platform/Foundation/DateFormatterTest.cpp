/*
 * Checks reading and writing dates as text, and the limits of the Date type beneath. Most of the
 * formatter tests first put a device zone, and sometimes a locale, in place for their scope, then
 * parse a text, compare the instant in milliseconds since 1970 and format it back. The Date tests
 * cover decimal texts, the ends of the clock's range, bounded arithmetic and a clock set by hand.
 * Expected instants are written as plain numbers, so parsing and formatting cannot hide the same
 * mistake from each other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Platform/Foundation/DateFormatter.h"
#include "support/DateTexts.h"
#include "support/DeviceSettings.h"

namespace {

constexpr const char* stampText = "yyyy-MM-dd HH:mm:ss.SSS";

// The text read and the text written back differ just where the zone has no such local time, as in
// the spring gap.
struct RoundTripCase {
    const char* zone;
    const char* text;
    int64_t milliseconds;
    const char* written;  // what formatting the instant gives back
};

}  // namespace

TEST(DateFormatterTest, TimeTextsReadAndWriteInTheDeviceZone) {
    // 09:30 on 1 March is 01:30 UTC in Shanghai (UTC+8) but 14:30 UTC in New York (UTC-5), hence
    // instants 46800000 ms apart. In July New York is at UTC-4, so the same clock time is 13:30
    // UTC. The skipped 02:30 is taken at UTC-5, giving 07:30 UTC, which reads 03:30 at UTC-4.
    const RoundTripCase cases[] = {
        {"Asia/Shanghai", "2016-03-01 09:30:00", 1456795800000, "2016-03-01 09:30:00"},
        {"Asia/Shanghai", "1970-01-01 08:00:00", 0, "1970-01-01 08:00:00"},
        {"America/New_York", "2016-03-01 09:30:00", 1456842600000, "2016-03-01 09:30:00"},
        {"America/New_York", "2016-07-01 09:30:00", 1467379800000, "2016-07-01 09:30:00"},
        // The hour skipped by the spring change moves forward by the gap.
        {"America/New_York", "2016-03-13 02:30:00", 1457854200000, "2016-03-13 03:30:00"},
        // The hour repeated in autumn means its first occurrence (still daylight time).
        {"America/New_York", "2016-11-06 01:30:00", 1478410200000, "2016-11-06 01:30:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.text);
        // The formatter below is given no zone, so the device zone has to be in place before it is
        // made.
        ScopedDeviceSettings device(c.zone);
        DateFormatter formatter(kTimePattern);
        auto date = formatter.dateFromString(c.text);
        ASSERT_TRUE(date);
        EXPECT_EQ(date->millisecondsSince1970(), c.milliseconds);
        EXPECT_EQ(formatter.stringFromDate(*date), c.written);
        // The free function has to agree with a formatter made by hand from the same pattern.
        EXPECT_EQ(formatDate(*date, kTimePattern), c.written);
    }
}

TEST(DateFormatterTest, MillisecondFieldIsAlwaysWritten) {
    ScopedDeviceSettings device("Asia/Shanghai");
    DateFormatter formatter(stampText);
    EXPECT_EQ(formatter.stringFromDate(Date::fromMillisecondsSince1970(0).value()),
              "1970-01-01 08:00:00.000");
    EXPECT_EQ(formatter.stringFromDate(Date::fromMillisecondsSince1970(1456795800000).value()),
              "2016-03-01 09:30:00.000");
    EXPECT_EQ(formatter.stringFromDate(Date::fromMillisecondsSince1970(1456795800007).value()),
              "2016-03-01 09:30:00.007");
    auto parsed = formatter.dateFromString("2016-03-01 09:30:00.123");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->millisecondsSince1970(), 1456795800123);

    // Changing the zone of a formatter already in use must take effect on its next text: the epoch
    // at UTC-5 falls at 19:00 on the day before.
    formatter.setTimeZone(*TimeZone::named("America/New_York"));
    EXPECT_EQ(formatter.stringFromDate(Date::fromMillisecondsSince1970(0).value()),
              "1969-12-31 19:00:00.000");
}

TEST(DateFormatterTest, TextThatDoesNotMatchGivesNoDate) {
    ScopedDeviceSettings device("Asia/Shanghai");
    DateFormatter formatter(kTimePattern);
    // The whole text has to fit the pattern: missing fields, a trailing space, extra digits and a
    // different separator are all refused. Fields out of range are not carried over either, so 30
    // February does not become 1 March, and 29 February is refused in 2015, which is no leap year.
    // The last text is not valid UTF-8.
    for (const char* text :
         {"", "garbage", "2016-03-01", "2016-03-01 09:30", "2016-03-01T09:30:00", "2016-03-01 09:30:00.5",
          "2016-03-01 09:30:00 ", "2016-13-01 09:30:00", "2016-02-30 09:30:00", "2015-02-29 00:00:00",
          "2016-03-01 24:30:00", "2016-03-01 09:60:00", "\xff\xfe-03-01 09:30:00"}) {
        EXPECT_FALSE(formatter.dateFromString(text)) << text;
    }
}

TEST(DateFormatterTest, PatternsAndLocales) {
    const Date saturdayAfternoon =
        Date::fromMillisecondsSince1970(1457157909000).value();  // 2016-03-05 14:05:09 +0800
    struct Case {
        const char* locale;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"zh_CN", "yyyy-MM-dd", "2016-03-05"},
        {"zh_CN", "yyyy/MM/dd", "2016/03/05"},
        {"zh_CN", "yyyy年MM月dd日", "2016年03月05日"},
        {"zh_CN", "yyyy年MM月", "2016年03月"},
        {"zh_CN", "MM-dd HH:mm", "03-05 14:05"},
        {"zh_CN", "HH", "14"},
        {"zh_CN", "aa HH:mm", "下午 14:05"},
        {"en_US", "aa HH:mm", "PM 14:05"},
        // Digits stay Latin whatever the locale's own numbering.
        {"ar_EG", "yyyy-MM-dd", "2016-03-05"},
    };
    for (const auto& c : cases) {
        ScopedDeviceSettings device("Asia/Shanghai", c.locale);
        EXPECT_EQ(formatDate(saturdayAfternoon, c.pattern), c.expected) << c.locale << " " << c.pattern;
        // The texts are compared, not the instants, because most of these patterns drop fields:
        // "14" read as "HH" says nothing of the day, yet must still be written as "14".
        auto readBack = parseDate(c.expected, c.pattern);
        ASSERT_TRUE(readBack) << c.locale << " " << c.pattern;
        EXPECT_EQ(formatDate(*readBack, c.pattern), c.expected);
    }
}

TEST(DateFormatterTest, ZoneInTheTextOverridesTheDeviceZone) {
    ScopedDeviceSettings device("America/New_York");
    // 09:30 at +0800 is 01:30 UTC. Were the device zone used instead, the result would be
    // 1456842600000, thirteen hours later.
    auto date = parseDate("2016-03-01 09:30:00 +0800", "yyyy-MM-dd HH:mm:ss zzz");
    ASSERT_TRUE(date);
    EXPECT_EQ(date->millisecondsSince1970(), 1456795800000);
}

TEST(DateFormatterTest, FormatterKeepsTheZoneItWasMadeWith) {
    // Made before the device settings change, so that the copy taken afterwards shows whether zone
    // and locale travel with the formatter. The epoch is 08:00 in Shanghai and 19:00 in New York,
    // which tells the two zones apart.
    DateFormatter madeInShanghai("HH:mm", *TimeZone::named("Asia/Shanghai"), Locale("zh_CN"));
    ScopedDeviceSettings device("America/New_York");
    DateFormatter copy = madeInShanghai;
    EXPECT_EQ(copy.stringFromDate(Date::fromMillisecondsSince1970(0).value()), "08:00");
    EXPECT_EQ(DateFormatter("HH:mm").stringFromDate(Date::fromMillisecondsSince1970(0).value()), "19:00");
}

TEST(DateTest, MillisecondTexts) {
    struct Case {
        const char* text;
        std::optional<int64_t> milliseconds;
    } cases[] = {
        {"0", 0},
        {"1456795800123", 1456795800123},
        {"-1000", -1000},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+12", std::nullopt},
        {" 12", std::nullopt},
        {"12a", std::nullopt},
        {"1.5", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"9300000000000000", std::nullopt},
    };
    for (const auto& c : cases) {
        auto date = Date::fromMillisecondsSince1970Text(c.text);
        ASSERT_EQ(date.has_value(), c.milliseconds.has_value()) << c.text;
        if (date) {
            EXPECT_EQ(date->millisecondsSince1970(), *c.milliseconds);
            EXPECT_EQ(date->millisecondsSince1970Text(), c.text);
        }
    }
}

// Every reader of a time from outside: within the clock's range a date that is a time point of the
// clock exactly, past it none.
TEST(DateTest, ATimePastTheClocksRangeIsNoDate) {
    // Has to come before the table, since its parseDate entries are read while the table is being
    // built and expect UTC.
    ScopedDeviceSettings device("UTC");
    // A signed 64-bit count of nanoseconds ends at 9223372036854775807, which holds 9223372036854
    // whole milliseconds.
    constexpr int64_t lastMillisecond = 9223372036854;  // 2262-04-11 23:47:16.854 UTC
    constexpr int64_t int64Max = std::numeric_limits<int64_t>::max();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::optional<Date> read;
        std::optional<int64_t> milliseconds;
    };
    // Fractions of a millisecond are cut toward zero on both sides of the epoch: 1.0009 s gives
    // 1000 and -1.5009 s gives -1500, not -1501. The years 2262 and 1677 are tried at the last and
    // first midnights that still lie inside the range.
    const Case cases[] = {
        {"2^53 ms", Date::fromMillisecondsSince1970(int64_t{1} << 53), std::nullopt},
        {"2^63-1 ms", Date::fromMillisecondsSince1970(int64Max), std::nullopt},
        {"-2^63 ms", Date::fromMillisecondsSince1970(std::numeric_limits<int64_t>::min()), std::nullopt},
        {"last ms", Date::fromMillisecondsSince1970(lastMillisecond), lastMillisecond},
        {"one after", Date::fromMillisecondsSince1970(lastMillisecond + 1), std::nullopt},
        {"first ms", Date::fromMillisecondsSince1970(-lastMillisecond), -lastMillisecond},
        {"one before", Date::fromMillisecondsSince1970(-lastMillisecond - 1), std::nullopt},
        {"negative ms", Date::fromMillisecondsSince1970(-1000), -1000},
        {"2^63-1 ms text", Date::fromMillisecondsSince1970Text(std::to_string(int64Max)), std::nullopt},
        {"2^53 ms text", Date::fromMillisecondsSince1970Text("9007199254740992"), std::nullopt},
        {"NaN s", Date::fromTimeIntervalSince1970(std::nan("")), std::nullopt},
        {"inf s", Date::fromTimeIntervalSince1970(infinity), std::nullopt},
        {"-inf s", Date::fromTimeIntervalSince1970(-infinity), std::nullopt},
        {"1e300 s", Date::fromTimeIntervalSince1970(1e300), std::nullopt},
        {"-1e300 s", Date::fromTimeIntervalSince1970(-1e300), std::nullopt},
        {"2^63-1 s", Date::fromTimeIntervalSince1970(static_cast<double>(int64Max)), std::nullopt},
        {"fraction", Date::fromTimeIntervalSince1970(1.0009), 1000},
        {"negative fraction", Date::fromTimeIntervalSince1970(-1.5009), -1500},
        {"year 99999", parseDate("99999-01-01 00:00:00", kTimePattern), std::nullopt},
        {"year 2263", parseDate("2263-01-01 00:00:00", kTimePattern), std::nullopt},
        {"year 1600", parseDate("1600-01-01 00:00:00", kTimePattern), std::nullopt},
        {"year 2262", parseDate("2262-04-11 00:00:00", kTimePattern), 9223286400000},
        {"year 1677", parseDate("1677-09-22 00:00:00", kTimePattern), -9223286400000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.read.has_value(), c.milliseconds.has_value());
        if (!c.read) continue;
        EXPECT_EQ(c.read->millisecondsSince1970(), *c.milliseconds);
        // Converting to the clock's own time point must lose nothing, which an overflow near the
        // ends of the range would show.
        EXPECT_EQ(c.read->timePoint().time_since_epoch(), c.read->sinceEpoch());
    }
}

TEST(DateTest, ArithmeticStaysBounded) {
    // A step too large for the range stops at its end, so a second one changes nothing, and a NaN
    // step leaves the date as it was. A default Date stands at the epoch, which is why 2500 ms
    // lies 2.5 s from it.
    Date farBack = Date().dateByAddingTimeInterval(-1e300);
    EXPECT_EQ(farBack.dateByAddingTimeInterval(-1e300), farBack);
    EXPECT_EQ(Date().dateByAddingTimeInterval(std::nan("")), Date());
    EXPECT_LT(farBack.timePoint(), Date::now().timePoint());
    EXPECT_DOUBLE_EQ(Date::fromMillisecondsSince1970(2500)->timeIntervalSinceDate(Date()), 2.5);
}

TEST(DateTest, NowFollowsTheManualClock) {
    // The manual clock is shared by the whole process, so it must be given back at the end. The
    // check between uses EXPECT, which lets the test go on to that line even when it fails.
    Clock::useManual(Date::fromMillisecondsSince1970(1456795800000)->timePoint());
    EXPECT_EQ(Date::now().millisecondsSince1970Text(), "1456795800000");
    Clock::useSystem();
}
