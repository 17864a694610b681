/*
 * The tests check calendar arithmetic, the Chinese date texts and the measuring of a label. Dates
 * go in and come out as text through two fixture helpers, under a fixed time zone and locale, so
 * the results do not depend on the machine.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "Categories/DateUtil.h"
#include "Categories/LabelUtil.h"
#include "support/DeviceSettings.h"

namespace {

class CalendarDateUtilTest : public ::testing::Test {
protected:
    // Midnight, the first weekday and the weekday names depend on these settings, so they are in
    // place before each test body runs.
    ScopedDeviceSettings device_{"Asia/Shanghai", "zh_CN"};

    static std::string text(Date date) { return formatDate(date, "yyyy-MM-dd HH:mm:ss"); }
    // The parse result is dereferenced unchecked, so the text must match the pattern exactly.
    static Date at(const char* timeText) { return *parseDate(timeText, "yyyy-MM-dd HH:mm:ss"); }
};

TEST_F(CalendarDateUtilTest, DaysFromNumbersRollIntoTheNeighbouringMonths) {
    // Day 0 is the day before the 1st, here 29 February of a leap year, and day -5 lies five days
    // earlier, on the 24th.
    struct Case {
        int year, month, day;
        const char* expected;
    } cases[] = {
        {2016, 3, 0, "2016-02-29 00:00:00"},  {2016, 1, 32, "2016-02-01 00:00:00"},
        {2016, 3, -5, "2016-02-24 00:00:00"}, {2016, 12, 32, "2017-01-01 00:00:00"},
        {2016, 3, 5, "2016-03-05 00:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(dateWithYear(c.year, c.month, c.day)), c.expected) << c.expected;
    EXPECT_EQ(beginningOfDay(at("2016-03-05 23:59:59")), dateWithYear(2016, 3, 5));
    DateComponents clock = componentsOfDate(dateWithHour(14, 45));
    EXPECT_EQ(clock.hour, 14);
    EXPECT_EQ(clock.minute, 45);
}

TEST_F(CalendarDateUtilTest, WeekRowsOfAMonthFollowTheLocalesFirstWeekday) {
    // Weeks start on Monday in zh_CN.
    struct Case {
        const char* day;
        int rows;
    } cases[] = {
        {"2021-02-14 12:00:00", 4},  // 28 days from a Monday
        {"2016-03-05 12:00:00", 5},
        {"2016-05-31 12:00:00", 6},  // 31 days from a Sunday
    };
    for (const auto& c : cases) EXPECT_EQ(numberOfWeekInMonthCount(at(c.day)), c.rows) << c.day;
}

TEST_F(CalendarDateUtilTest, TextsOfADay) {
    Date saturday = at("2016-03-05 14:05:00");
    EXPECT_EQ(stringDayOfCustomDate(saturday), "2016年3月5日");
    EXPECT_EQ(stringDayOfDate(saturday), "2016年三月5日 周六");
    EXPECT_EQ(stringDayOfDate(at("2016-12-25 09:00:00")), "2016年十二月25日 周日");
    EXPECT_EQ(stringTimeOfDate(saturday), "下午 14:05");
    EXPECT_EQ(stringTimeOfDate(at("2016-03-05 09:30:00")), "上午 09:30");
    EXPECT_TRUE(
        isTheSameDateTheCompA(componentsOfDate(at("2016-03-05 00:00:00")), componentsOfDate(saturday)));
    EXPECT_FALSE(
        isTheSameDateTheCompA(componentsOfDate(at("2016-04-05 14:05:00")), componentsOfDate(saturday)));
}

TEST_F(CalendarDateUtilTest, AWidthThatWouldFitFreesTheLines) {
    UILabel label(CGRectMake(0, 0, 10, 12.5));
    label.setNumberOfLines(1);
    // An empty label measures 0, yet the call still changes its line limit from 1 to 0.
    EXPECT_EQ(widthThatWouldFit(label), 0);
    EXPECT_EQ(label.numberOfLines(), 0);
    label.setText("07:00 and a long text that a narrow label would wrap");
    // The label is only 10 points wide, so a result above 100 shows that its frame does not limit
    // the measurement.
    EXPECT_GT(widthThatWouldFit(label), 100);
}

}  // namespace
