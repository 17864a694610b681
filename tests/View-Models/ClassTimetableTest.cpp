/*
 * Checks how ClassTimetable::group turns a flat list of classes into titled sections. With false
 * as its second argument the sections are weekdays, with true they are periods. A section holds
 * slots for morning, afternoon and evening, and a slot's data maps a subject character to its
 * classes. Tests fix the device's time zone first, because weekday and hour are both worked out
 * from the date text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Foundation/Json.h"
#include "View-Models/ClassSignUp/ClassTimetable.h"
#include "support/DeviceSettings.h"

namespace {

// The period arguments default to null and empty text, which is enough for grouping by weekday;
// grouping by period leaves out a class with a null id.
Value offered(const std::string& code, const std::string& name, const std::string& begin,
              const std::string& end, const Value& periodId = Value(), const std::string& period = "") {
    return Value::Dictionary{{"ClassCode", code}, {"ClassName", name},    {"BeginDate", begin},
                             {"EndDate", end},    {"PeriodId", periodId}, {"Period", period}};
}

}  // namespace

TEST(ClassTimetableTest, AMondayMorningClassShowsItsWeekdaySlotAndTimesInTheDevicesZone) {
    // Far from the school's zone: the weekday must come from the same zone as the hour.
    for (const char* zone : {"Asia/Shanghai", "Pacific/Honolulu"}) {
        SCOPED_TRACE(zone);
        ScopedDeviceSettings device(zone);
        // The date text names no zone and is read in the device's. Monday 08:00 in Honolulu is
        // already Tuesday 02:00 in Shanghai, so a weekday taken in Shanghai's zone would put the
        // class under the wrong title.
        auto timetable = ClassTimetable::group(
            {offered("C1", "高一数学", "2016-09-05 08:00:00", "2016-09-05 10:00:00")}, false);
        ASSERT_EQ(timetable.titles, std::vector<std::string>{"星期一"});
        ASSERT_EQ(timetable.sections.size(), 1u);
        const Value& slot = timetable.sections[0][0];
        EXPECT_EQ(slot["dateArea"].string(), "0");
        EXPECT_EQ(slot["beginTimeArea"].string(), "08:00");
        EXPECT_EQ(slot["endTimeArea"].string(), "10:00");
        EXPECT_EQ(slot["data"]["数"][0]["ClassCode"].string(), "C1");
        // IsSelected is not in the input; grouping adds it with 0.
        EXPECT_EQ(slot["data"]["数"][0]["IsSelected"].integer(), 0);
    }
}

TEST(ClassTimetableTest, TheStartingHourChoosesMorningAfternoonOrEvening) {
    ScopedDeviceSettings device("Asia/Shanghai");
    struct Case {
        const char* start;
        // The cases sit on both sides of each limit: 11:59 is still "0", 12:00 starts "1", and
        // 17:00 starts "2". The end time stays at 20:00 throughout and must not affect the choice.
        const char* area;
    } cases[] = {{"11:59:00", "0"}, {"12:00:00", "1"}, {"16:59:00", "1"}, {"17:00:00", "2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        auto timetable = ClassTimetable::group(
            {offered("C1", "英语", std::string("2016-09-06 ") + c.start, "2016-09-06 20:00:00")}, false);
        ASSERT_EQ(timetable.sections.size(), 1u);
        EXPECT_EQ(timetable.sections[0][0]["dateArea"].string(), c.area);
    }
}

TEST(ClassTimetableTest, WeekdaysRunFromMondayToSundayAndSubjectsShareASlotWithTheFirstClassesTimes) {
    ScopedDeviceSettings device("Asia/Shanghai");
    auto timetable =
        ClassTimetable::group({offered("C7", "数学", "2016-09-11 18:00:00", "2016-09-11 20:00:00"),
                               offered("C2", "物理", "2016-09-06 09:00:00", "2016-09-06 11:00:00"),
                               offered("C3", "化学", "2016-09-06 10:00:00", "2016-09-06 12:00:00"),
                               offered("C4", "没有科目", "2016-09-06 10:30:00", "2016-09-06 12:30:00")},
                              false);
    EXPECT_EQ(timetable.titles, (std::vector<std::string>{"星期二", "星期天"}));
    const Value& tuesdayMorning = timetable.sections[0][0];
    // The slot shows the start of C2, the first of its classes, and does not widen or move for the
    // later ones.
    EXPECT_EQ(tuesdayMorning["beginTimeArea"].string(), "09:00");
    EXPECT_EQ(tuesdayMorning["data"].count(), 3u);
    // A name in which no subject is recognised is filed under "课", so C4 is kept instead of
    // dropped.
    EXPECT_EQ(tuesdayMorning["data"]["课"][0]["ClassCode"].string(), "C4");
}

TEST(ClassTimetableTest, PeriodsSortByIdAndClassesWithoutAPlaceAreLeftOut) {
    ScopedDeviceSettings device("Asia/Shanghai");
    // The period with id 3 has the earliest date and comes first in the input, so only sorting by
    // id gives the expected order. CN has no period id, and the start of CX lacks its seconds and
    // cannot be read, so neither yields a title.
    auto timetable = ClassTimetable::group(
        {offered("C3", "数学", "2016-07-11 08:00:00", "2016-07-11 10:00:00", 3, "第三期"),
         offered("C1", "数学", "2016-07-12 08:00:00", "2016-07-12 10:00:00", 1, "第一期"),
         offered("CN", "数学", "2016-07-13 08:00:00", "2016-07-13 10:00:00", Value(), "无期"),
         offered("CX", "数学", "2016-07-13 08:00", "2016-07-13 10:00:00", 4, "日期不全"),
         offered("C2", "数学", "2016-07-14 08:00:00", "2016-07-14 10:00:00", 2, "第二期")},
        true);
    EXPECT_EQ(timetable.titles, (std::vector<std::string>{"第一期", "第二期", "第三期"}));
}

// A period id is a sort key: one that fails Value's check is as missing as a null one, never the
// period 0 nor a clamped one.
TEST(ClassTimetableTest, AClassWhosePeriodIdFailsTheNumberCheckIsLeftOut) {
    ScopedDeviceSettings device("Asia/Shanghai");
    // Two values lie far outside the 64-bit range, one is a single step past its maximum of
    // 9223372036854775807, and the last is a string of digits too long to fit. Read as 0 or
    // clamped, each would add a second title.
    for (const char* json : {"1e308", "-1e308", "9223372036854775808", R"("99999999999999999999")"}) {
        SCOPED_TRACE(json);
        auto timetable = ClassTimetable::group(
            {offered("C1", "数学", "2016-07-12 08:00:00", "2016-07-12 10:00:00", 1, "第一期"),
             offered("CH", "数学", "2016-07-13 08:00:00", "2016-07-13 10:00:00", *parseJson(json), "无期")},
            true);
        EXPECT_EQ(timetable.titles, (std::vector<std::string>{"第一期"}));
    }
}

TEST(ClassTimetableTest, ADaysSlotsRunFromMorningToEveningWhateverTheReplyOrder) {
    ScopedDeviceSettings device("Asia/Shanghai");
    // The evening class comes first in the input, so slots kept in order of arrival would give
    // "2", "0", "1".
    auto timetable =
        ClassTimetable::group({offered("C5", "英语", "2016-09-07 18:30:00", "2016-09-07 20:30:00"),
                               offered("C6", "数学", "2016-09-07 08:00:00", "2016-09-07 10:00:00"),
                               offered("C8", "物理", "2016-09-07 14:00:00", "2016-09-07 16:00:00")},
                              false);
    ASSERT_EQ(timetable.sections.size(), 1u);
    std::vector<std::string> areas;
    for (const Value& slot : timetable.sections[0]) areas.push_back(slot["dateArea"].string());
    EXPECT_EQ(areas, (std::vector<std::string>{"0", "1", "2"}));
    // The times must move along with the slot when it is sorted, not stay at the old position.
    EXPECT_EQ(timetable.sections[0][2]["beginTimeArea"].string(), "18:30");
}
