/*
 * Checks the conversions between time texts, millisecond stamps and relative texts.
 * ScopedDeviceSettings gives the device a zone for the length of a scope, and a manual Clock fixes
 * the present where a result depends on it. The Clock's setting is shared by the whole process, so
 * the fixture puts the system clock back after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Foundation/Clock.h"
#include "Utils/KAVOUtil.h"
#include "support/DeviceSettings.h"

namespace {

class KAVOUtilTimeTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::useSystem(); }
};

}  // namespace

TEST_F(KAVOUtilTimeTest, TimeTextsAndStampsInTheDevicesZone) {
    // 08:00 in Shanghai is midnight UTC, 1457136000 s; the same text in New York is 13 hours
    // later, 1457182800 s. In July New York is four hours behind UTC instead of five. Stamps are
    // cut toward zero to whole seconds, so -1500 gives 23:59:59. Leading blanks, a sign and
    // trailing text are accepted, and a stamp without digits reads as 0.
    struct Case {
        const char* zone;
        const char* timeText;
        bool parses;
        const char* stamp;
        const char* stampText;
        const char* converted;
    } cases[] = {
        {"Asia/Shanghai", "2016-03-05 08:00:00", true, "1457136000000", "1457136000999",
         "2016-03-05 08:00:00.000"},
        {"America/New_York", "2016-03-05 08:00:00", true, "1457182800000", "1457136000999",
         "2016-03-04 19:00:00.000"},
        {"America/New_York", "2016-07-05 08:00:00", true, "1467720000000", "1467720000000",
         "2016-07-05 08:00:00.000"},
        {"UTC", "1970-01-01 00:00:00", true, "0", "  -1500 ms", "1969-12-31 23:59:59.000"},
        {"Asia/Shanghai", "abc", false, "0", "abc", "1970-01-01 08:00:00.000"},
        {"Asia/Shanghai", "2016-03-05", false, "0", "+1457136000000", "2016-03-05 08:00:00.000"},
    };
    for (const auto& c : cases) {
        ScopedDeviceSettings device(c.zone);
        EXPECT_EQ(KAVOUtil::getTimeStamp(c.timeText), c.stamp) << c.zone << " " << c.timeText;
        EXPECT_EQ(KAVOUtil::convertTimeStamp(c.stampText), c.converted) << c.zone << " " << c.stampText;
        EXPECT_EQ(KAVOUtil::convertTimeFromString(c.timeText).has_value(), c.parses) << c.timeText;
    }
}

// A stamp past the clock's range reads as one without digits, the instant 0; a time text past it as
// one that does not parse.
TEST_F(KAVOUtilTimeTest, StampsAndTimesPastTheClocksRangeReadAsNone) {
    ScopedDeviceSettings device("UTC");
    // The first two do not fit in int64_t at all. The other two, its maximum and 2^53, fit but are
    // still too large as milliseconds.
    for (const char* stamp :
         {"99999999999999999999", "-99999999999999999999", "9223372036854775807", "9007199254740992"}) {
        EXPECT_EQ(KAVOUtil::convertTimeStamp(stamp), "1970-01-01 00:00:00.000") << stamp;
    }
    for (const char* text : {"99999-01-01 00:00:00", "1600-01-01 00:00:00"}) {
        EXPECT_EQ(KAVOUtil::getTimeStamp(text), "0") << text;
        EXPECT_FALSE(KAVOUtil::fomateTimeAgoString(text)) << text;
    }
}

TEST_F(KAVOUtilTimeTest, CurrentStampIsTheClocksWholeMilliseconds) {
    // The clock stands at 123 ms and 987 µs past the second; the microseconds are cut off, not
    // rounded up to 124.
    Clock::useManual(Clock::TimePoint(std::chrono::microseconds(1457136000123987)));
    EXPECT_EQ(KAVOUtil::getCurrentTimeStamp(), "1457136000123");
    Clock::useSystem();
    std::string now = KAVOUtil::getCurrentTimeStamp();
    EXPECT_GE(now.size(), 13u);
    EXPECT_EQ(now.find_first_not_of("0123456789"), std::string::npos);
}

TEST_F(KAVOUtilTimeTest, RelativeTimeAgainstTheClock) {
    ScopedDeviceSettings device("Asia/Shanghai", "zh_CN");
    Clock::useManual(KAVOUtil::convertTimeFromString("2016-03-05 12:00:00")->timePoint());
    // The present is noon on 5 March. A time 18 hours back, on the day before, reads as yesterday
    // and not as a number of hours, and one two months back shows its date.
    EXPECT_EQ(KAVOUtil::fomateTimeAgoString("2016-03-05 11:57:00"), "3分钟前");
    EXPECT_EQ(KAVOUtil::fomateTimeAgoString("2016-03-04 18:00:00"), "昨天");
    EXPECT_EQ(KAVOUtil::fomateTimeAgoString("2016-01-05 12:00:00"), "2016/01/05");
    EXPECT_EQ(KAVOUtil::fomateTimeAgoString("yesterday"), std::nullopt);
    EXPECT_EQ(KAVOUtil::fomateTimeAgo(Date::now().dateByAddingTimeInterval(-7200)), "2小时前");
}
