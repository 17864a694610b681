/*
 * Feeds lesson lists to CalendarViewModel and checks what comes out: courseData keeps the lessons
 * in reply order, while datesToMark groups them by local day and joins neighbouring lessons of one
 * class. Accepted replies also reach the shared CalendarManager and raise a notification, so the
 * fixture resets that manager and counts posts. The tests before the last one hand their replies
 * straight to handleLessons, with no session or server. The last one signs in and lets the model
 * fetch from a scripted server.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Categories/DateUtil.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "View-Models/Calendar/CalendarManage.h"
#include "View-Models/Calendar/CalendarViewModel.h"
#include "support/DeviceSettings.h"
#include "support/HomeFixture.h"
#include "support/RecordingServices.h"

namespace {

constexpr const char* kLessonCall = "GetStudentLessonEntityList";

// Times stay as raw text so that a test can pass malformed ones, such as hour 25, through the
// model's own parsing.
struct Lesson {
    std::string number;
    std::string classCode;
    // School time (+0800) texts; empty leaves the key out.
    std::string begin;
    std::string end;
};

Value lessonElement(const Lesson& lesson) {
    // Id is the same for each element, so tests tell lessons apart by LessonNo, and the courseData
    // size checks also show that equal ids are not collapsed.
    Value::Dictionary element{{"Id", "1"},
                              {"LessonNo", lesson.number},
                              {"ClassCode", lesson.classCode},
                              {"ClassName", "班级" + lesson.classCode}};
    if (!lesson.begin.empty()) element["SectBegin"] = lesson.begin;
    if (!lesson.end.empty()) element["SectEnd"] = lesson.end;
    return element;
}

Value lessonList(const std::vector<Lesson>& lessons) {
    Value::Array list;
    for (const Lesson& lesson : lessons) list.push_back(lessonElement(lesson));
    return list;
}

// A day's lessons as "<numbers> <start>-<end>" in the device's zone.
std::vector<std::string> shown(const std::vector<CalendarEventPtr>& lessons) {
    std::vector<std::string> texts;
    for (const auto& lesson : lessons) {
        // Both times are dereferenced, so pass only lessons that have a begin and an end. Seconds
        // are dropped: 09:20:01 reads 09:20.
        texts.push_back(lesson->LessonNo + " " + formatDate(*lesson->dateTimeBegin, "HH:mm") + "-" +
                        formatDate(*lesson->dateTimeEnd, "HH:mm"));
    }
    return texts;
}

class CalendarViewModelTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        // The shared manager outlives a single test, so days left by an earlier one must be
        // cleared.
        CalendarManage::sharedManager().setDatesToMarkArray({});
        // The callback captures this, so the registration must not outlive the fixture. The count
        // starts at 0 in each test because GoogleTest builds a new fixture object for it.
        announcements = NotificationCenter::defaultCenter().addObserver(
            CalendarViewModel::kDatesComeIn, nullptr, [this](const Notification&) { ++posted; });
    }

    // A view model without a session, which sends nothing, fed `lessons` as a reply.
    std::shared_ptr<CalendarViewModel> fed(const std::vector<Lesson>& lessons, int resultCode = 1) {
        auto model = create<CalendarViewModel>(services);
        // The reply is handled before this call returns, so callers can assert at once without
        // running the loop.
        model->handleLessons(resultCode, lessonList(lessons));
        return model;
    }

    // The text must match the pattern, because the parse result is dereferenced unchecked.
    static Date day(const char* text) { return *parseDate(text, "yyyy-MM-dd"); }

    std::shared_ptr<RecordingServices> services = std::make_shared<RecordingServices>();
    // This zone matches the +0800 school times, so displayed hours equal the input hours unless a
    // test switches zone.
    ScopedDeviceSettings device{"Asia/Shanghai", "zh_CN"};
    NotificationObserver announcements;
    int posted = 0;
};

TEST_F(CalendarViewModelTest, BackToBackLessonsOfOneClassJoin) {
    struct Case {
        const char* name;
        std::vector<Lesson> lessons;
        std::vector<std::string> onTheFifth;
    };
    // Joining needs one class, one local day and a gap of at most 1200 s. 09:00 to 09:20:00 is
    // exactly 1200 s and joins; one second more does not. An overlap joins too, and reply order
    // does not matter. In the last case the gap is only 600 s, but midnight lies between, so the
    // lesson of the 4th stays out of the 5th.
    const std::vector<Case> cases = {
        {"3 then 4",
         {{"3", "C1", "2016-03-05 10:00:00", "2016-03-05 11:30:00"},
          {"4", "C1", "2016-03-05 11:40:00", "2016-03-05 13:10:00"}},
         {"3,4 10:00-13:10"}},
        {"4 then 3",
         {{"4", "C1", "2016-03-05 11:40:00", "2016-03-05 13:10:00"},
          {"3", "C1", "2016-03-05 10:00:00", "2016-03-05 11:30:00"}},
         {"3,4 10:00-13:10"}},
        {"a gap of 1200 s",
         {{"1", "C1", "2016-03-05 08:00:00", "2016-03-05 09:00:00"},
          {"2", "C1", "2016-03-05 09:20:00", "2016-03-05 10:00:00"}},
         {"1,2 08:00-10:00"}},
        {"a gap of 1201 s",
         {{"1", "C1", "2016-03-05 08:00:00", "2016-03-05 09:00:00"},
          {"2", "C1", "2016-03-05 09:20:01", "2016-03-05 10:00:00"}},
         {"1 08:00-09:00", "2 09:20-10:00"}},
        {"three in a row",
         {{"1", "C1", "2016-03-05 08:00:00", "2016-03-05 09:00:00"},
          {"2", "C1", "2016-03-05 09:10:00", "2016-03-05 10:00:00"},
          {"3", "C1", "2016-03-05 10:10:00", "2016-03-05 11:00:00"}},
         {"1,2,3 08:00-11:00"}},
        {"overlapping lessons",
         {{"5", "C1", "2016-03-05 08:00:00", "2016-03-05 10:00:00"},
          {"6", "C1", "2016-03-05 09:00:00", "2016-03-05 11:00:00"}},
         {"5,6 08:00-11:00"}},
        {"two classes that touch",
         {{"3", "C1", "2016-03-05 10:00:00", "2016-03-05 11:30:00"},
          {"4", "C2", "2016-03-05 11:30:00", "2016-03-05 13:00:00"}},
         {"3 10:00-11:30", "4 11:30-13:00"}},
        {"one class on two days",
         {{"3", "C1", "2016-03-04 23:00:00", "2016-03-04 23:50:00"},
          {"4", "C1", "2016-03-05 00:00:00", "2016-03-05 01:00:00"}},
         {"4 00:00-01:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = fed(c.lessons);
        // Joining shortens only the day's group; the flat list still holds each lesson received.
        EXPECT_EQ(model->courseData.size(), c.lessons.size());
        auto fifth = model->datesToMark->find(day("2016-03-05"));
        ASSERT_NE(fifth, model->datesToMark->end());
        EXPECT_EQ(shown(fifth->second), c.onTheFifth);
    }
}

TEST_F(CalendarViewModelTest, TheMergedRecordStaysTheSameObjectInBothLists) {
    // Lesson 4 comes first in the reply but later in the day, and its record is the one that
    // carries the joined lesson.
    auto model = fed({{"4", "C1", "2016-03-05 11:40:00", "2016-03-05 13:10:00"},
                      {"3", "C1", "2016-03-05 10:00:00", "2016-03-05 11:30:00"}});
    const auto& fifth = model->datesToMark->at(day("2016-03-05"));
    ASSERT_EQ(fifth.size(), 1u);
    EXPECT_EQ(fifth[0], model->courseData[0]);
    EXPECT_EQ(model->courseData[1]->LessonNo, "3");
    // The raw text keeps lesson 4's own start, with the zone appended, although the joined lesson
    // begins at 10:00.
    EXPECT_EQ(model->courseData[0]->SectBegin, "2016-03-05 11:40:00 +0800");
    EXPECT_EQ(model->courseData[0]->dateDay, day("2016-03-05"));
    EXPECT_EQ(CalendarManage::sharedManager().datesToMarkArray(), std::vector<Date>{day("2016-03-05")});
    EXPECT_EQ(posted, 1);
}

TEST_F(CalendarViewModelTest, LessonsMoveWithTheLocalClockInAnotherZone) {
    // London is on UTC in early March, eight hours behind the school. The lessons are 600 s apart
    // and would join in Shanghai, but here they begin on different local days. A lesson is filed
    // under the day it begins, even when it ends after midnight.
    ScopedDeviceSettings london{"Europe/London", "zh_CN"};
    auto model = fed({{"1", "C1", "2016-03-05 07:00:00", "2016-03-05 09:00:00"},
                      {"2", "C1", "2016-03-05 09:10:00", "2016-03-05 10:00:00"}});
    // 07:00 in Shanghai is 23:00 the evening before in London.
    ASSERT_EQ(model->datesToMark->size(), 2u);
    EXPECT_EQ(shown(model->datesToMark->at(day("2016-03-04"))), std::vector<std::string>{"1 23:00-01:00"});
    EXPECT_EQ(shown(model->datesToMark->at(day("2016-03-05"))), std::vector<std::string>{"2 01:10-02:00"});
}

TEST_F(CalendarViewModelTest, LessonsWithoutReadableTimesStayListedButAreNeitherGroupedNorJoined) {
    auto model = fed({{"1", "C1", "", "2016-03-05 09:00:00"},
                      {"2", "C1", "2016-03-05 25:00:00", "2016-03-05 10:00:00"},
                      {"3", "C1", "2016-03-05 10:00:00", ""},
                      {"4", "C1", "2016-03-05 10:10:00", "2016-03-05 11:00:00"},
                      // Past the clock's range a time is as unreadable.
                      {"5", "C1", "99999-03-05 11:00:00", "2016-03-05 12:00:00"}});
    ASSERT_EQ(model->courseData.size(), 5u);
    // The day comes from the begin time alone, so a missing, invalid or out-of-range begin leaves
    // it unset.
    EXPECT_FALSE(model->courseData[0]->dateDay);
    EXPECT_FALSE(model->courseData[1]->dateDay);
    EXPECT_FALSE(model->courseData[4]->dateDay);
    // Begin and end are parsed independently: a bad begin does not discard a good end.
    EXPECT_EQ(model->courseData[1]->dateTimeEnd, *parseDate("2016-03-05 10:00:00", "yyyy-MM-dd HH:mm:ss"));
    const auto& fifth = model->datesToMark->at(day("2016-03-05"));
    // Lesson 3 has a begin, so it is grouped, but without an end there is no gap to measure and
    // lesson 4 stays separate.
    ASSERT_EQ(fifth.size(), 2u);
    EXPECT_EQ(fifth[0]->LessonNo, "3");
    EXPECT_EQ(fifth[1]->LessonNo, "4");
    EXPECT_EQ(model->datesToMark->size(), 1u);
}

TEST_F(CalendarViewModelTest, OnlyANonZeroCodeWithAListIsTaken) {
    auto refused = fed({{"1", "C1", "2016-03-05 08:00:00", "2016-03-05 09:00:00"}}, 0);
    EXPECT_TRUE(refused->courseData.empty());
    // An accepted code is not enough: a dictionary in place of a list is ignored, and nothing is
    // posted.
    refused->handleLessons(1, Value::Dictionary{{"Id", "1"}});
    EXPECT_TRUE(refused->courseData.empty());
    EXPECT_EQ(posted, 0);

    // Seeding a day proves that an accepted empty list overwrites the published days and still
    // posts, rather than being skipped.
    CalendarManage::sharedManager().setDatesToMarkArray({day("2016-03-01")});
    auto empty = fed({}, 2);
    EXPECT_TRUE(empty->datesToMark->empty());
    EXPECT_TRUE(CalendarManage::sharedManager().datesToMarkArray().empty());
    EXPECT_EQ(posted, 1);
}

TEST_F(CalendarViewModelTest, TheRequestNeedsAUserAnAccountRowAndASchool) {
    struct Case {
        const char* name;
        bool signedIn;
        int64_t schoolId;
        size_t requests;
    };
    // The first case keeps a valid school, so the absent session alone must stop the request.
    const Case cases[] = {{"no session", false, 12, 0}, {"school 0", true, 0, 0}, {"school 12", true, 12, 1}};
    server.reply("/Calendar", kLessonCall,
                 ScriptedReply::json(Value::Dictionary{
                     {"State", 1},
                     {"Data", lessonList({{"1", "C1", "2016-03-05 08:00:00", "2016-03-05 09:00:00"}})}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so recorded requests, account rows and the stored user id
        // are cleared before each.
        server.clearRequests();
        save([](Context& context) { AccountRecord::truncateAll(context); });
        SessionKeychain::deleteUserId();
        if (c.signedIn) signIn({.schoolId = c.schoolId, .code = "S2016001"});
        auto model = create<CalendarViewModel>(services);
        EXPECT_EQ(model->title.get(), "课表");
        if (c.requests == 0) {
            // One turn of the loop gives a queued request the chance to go out before its absence
            // is asserted.
            RunLoop::main().runOnce();
            EXPECT_TRUE(server.requests().empty());
            continue;
        }
        // Creating the model is enough to start the request; the wait ends once the reply has
        // filled the list.
        runUntil([&] { return !model->courseData.empty(); });
        ASSERT_EQ(server.requests().size(), 1u);
        EXPECT_EQ(server.requests()[0].field("schoolId"), "12");
        EXPECT_EQ(server.requests()[0].field("studentCode"), "S2016001");
    }
}

}  // namespace
