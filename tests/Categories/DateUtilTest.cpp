/*
 * Checks how a date is worded relative to a reference, and how dates are formatted, on a device
 * set to Shanghai time and Chinese. Date texts are parsed in the current default zone, passed to
 * the functions under test and compared with literal strings. The reference is either given
 * outright or taken from the process-wide clock, which a test may replace and the fixture puts
 * back.
 */
#include <gtest/gtest.h>

#include <string>

#include "Categories/DateUtil.h"
#include "Platform/Foundation/Clock.h"
#include "support/DeviceSettings.h"

namespace {

class DateUtilTest : public ::testing::Test {
protected:
    // The clock is shared by the whole process, so a manual time left in place would reach later
    // tests.
    void TearDown() override { Clock::useSystem(); }

    ScopedDeviceSettings device_{"Asia/Shanghai", "zh_CN"};

    static Date at(const char* timeText) { return *parseDate(timeText, "yyyy-MM-dd HH:mm:ss"); }
};

}  // namespace

// Days are counted by calendar date, not by 24 hours: 23:30 to 00:10 is 40 minutes yet 昨天, and 46
// hours can still be 昨天.
TEST_F(DateUtilTest, RelativeTimeAgainstAReference) {
    struct Case {
        const char* title;
        const char* date;
        const char* reference;
        const char* byCustom;
        // Differs from byCustom where that one gives 刚刚, minutes or hours: here the clock time is
        // shown instead.
        const char* withTime;
    } cases[] = {
        {"30 seconds", "2016-03-05 11:59:30", "2016-03-05 12:00:00", "刚刚", "11:59"},
        {"90 seconds", "2016-03-05 11:58:30", "2016-03-05 12:00:00", "1分钟前", "11:58"},
        {"59 minutes", "2016-03-05 11:01:00", "2016-03-05 12:00:00", "59分钟前", "11:01"},
        {"1 hour 59 minutes", "2016-03-05 10:01:00", "2016-03-05 12:00:00", "1小时前", "10:01"},
        {"3 hours", "2016-03-05 09:00:00", "2016-03-05 12:00:00", "3小时前", "09:00"},
        {"40 minutes over midnight", "2016-03-04 23:30:00", "2016-03-05 00:10:00", "昨天", "昨天"},
        {"46 hours, the day before", "2016-03-04 01:00:00", "2016-03-05 23:00:00", "昨天", "昨天"},
        {"26 hours, two calendar days", "2016-03-03 23:00:00", "2016-03-05 01:00:00", "2天前", "2天前"},
        {"5 days", "2016-02-29 12:00:00", "2016-03-05 12:00:00", "5天前", "5天前"},
        {"1 month 2 days", "2016-02-03 12:00:00", "2016-03-05 12:00:00", "2016/02/03", "2016/02/03"},
        {"1 year 3 days", "2015-03-02 12:00:00", "2016-03-05 12:00:00", "2015/03/02", "2015/03/02"},
        {"local morning is that local day", "2016-02-01 07:00:00", "2016-03-05 12:00:00", "2016/02/01",
         "2016/02/01"},
        {"3 hours ahead", "2016-03-05 15:00:00", "2016-03-05 12:00:00", "3小时前", "15:00"},
        {"40 minutes ahead over midnight", "2016-03-05 00:10:00", "2016-03-04 23:30:00", "40分钟前", "00:10"},
        {"30 hours ahead, the next day", "2016-03-05 07:00:00", "2016-03-04 01:00:00", "2天前", "2天前"},
        {"a month ahead shows its own date", "2016-04-06 12:00:00", "2016-03-05 12:00:00", "2016/04/06",
         "2016/04/06"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(timeAgoSinceDateByCustom(at(c.date), at(c.reference)), c.byCustom) << c.title;
        EXPECT_EQ(timeAgoSinceDateWithTime(at(c.date), at(c.reference)), c.withTime) << c.title;
    }
}

TEST_F(DateUtilTest, RelativeTimeFollowsTheManualClockAndTheDevicesZone) {
    Clock::useManual(at("2016-03-05 00:30:00").timePoint());
    // Parsed before the zone changes, so it stays the instant 14:30 UTC; the same text parsed
    // afterwards would be another instant.
    Date evening = at("2016-03-04 22:30:00");
    EXPECT_EQ(timeAgoSinceDateByCustom(evening), "昨天");
    EXPECT_EQ(timeAgoSinceDateWithTime(at("2016-03-05 00:05:00")), "00:05");

    // The same two instants lie on one day in Greenwich: 14:30 and 16:30 UTC.
    TimeZone::setDefaultTimeZone(TimeZone::gmt());
    EXPECT_EQ(timeAgoSinceDateByCustom(evening), "2小时前");
    EXPECT_EQ(timeAgoSinceDateWithTime(evening), "14:30");
}

TEST_F(DateUtilTest, LongDatesAndFormatters) {
    struct Case {
        const char* timeText;
        // Empty text gives an empty string, while text that does not fit the whole pattern, such
        // as a date with no time, gives nullopt.
        std::optional<std::string> longDate;
    } cases[] = {
        {"", ""},
        {"2016-03-05 08:00:00", "2016年03月05日"},
        {"2016-03-05 00:00:00", "2016年03月05日"},
        {"2016-03-05", std::nullopt},
        {"not a date", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(convertDateTime(c.timeText), c.longDate) << c.timeText;

    DateFormatter formatter = dateFormatter("yyyy/MM/dd HH:mm");
    EXPECT_EQ(formatter.stringFromDate(at("2016-03-05 08:09:00")), "2016/03/05 08:09");
    EXPECT_EQ(formatter.timeZone(), TimeZone::defaultTimeZone());
}
