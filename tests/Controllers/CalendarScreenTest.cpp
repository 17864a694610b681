#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Categories/DateUtil.h"
#include "Controllers/Calendar/CalendarDetailViewController.h"
#include "Controllers/Calendar/CalendarViewController.h"
#include "Platform/Components/CallRecorder.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/UINavigationController.h"
#include "View-Models/Calendar/CalendarManage.h"
#include "support/DateTexts.h"
#include "support/DeviceSettings.h"
#include "support/HomeFixture.h"

namespace {

// The schedule tab on its own in Shanghai, zh_CN, on 5 March 2016 at 08:00.
class CalendarScreenTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        Clock::useManual(minuteAt("2016-03-05 08:00").timePoint());
        CalendarManage::sharedManager().setDatesToMarkArray({});
        CalendarManage::sharedManager().setCurrentDate(minuteAt("2016-03-05 08:00"));
        model = create<CalendarViewModel>(services);
        screen = std::make_shared<CalendarViewController>(model);
        app = installDelegate(screen);
        // The schedule's view model navigates through its own services object.
        app->navigationControllerStack = KAVONavigationControllerStack::create(services);
        app->navigationControllerStack->pushNavigationController(
            std::dynamic_pointer_cast<UINavigationController>(app->window->rootViewController()));
        app->window->layoutNow();
    }

    CalendarEventPtr mergedLesson() {
        model->handleLessons(1, Value::Array{Value::Dictionary{{"LessonNo", "3"},
                                                               {"ClassCode", "C1601"},
                                                               {"ClassName", "高一数学提高班"},
                                                               {"PrintAddress", "青石坊校区 301 教室"},
                                                               {"SectBegin", "2016-03-09 10:00:00"},
                                                               {"SectEnd", "2016-03-09 11:30:00"}},
                                             Value::Dictionary{{"LessonNo", "4"},
                                                               {"ClassCode", "C1601"},
                                                               {"SectBegin", "2016-03-09 11:40:00"},
                                                               {"SectEnd", "2016-03-09 13:10:00"}}});
        return model->courseData[0];
    }

    std::shared_ptr<KAVOViewModelServicesImpl> services = std::make_shared<KAVOViewModelServicesImpl>();
    ScopedDeviceSettings device{"Asia/Shanghai", "zh_CN"};
    std::shared_ptr<CalendarViewModel> model;
    std::shared_ptr<CalendarViewController> screen;
    std::shared_ptr<AppDelegate> app;
};

TEST_F(CalendarScreenTest, TodayInTheDayViewLeavesTheMonthViewAlone) {
    CalendarManage::sharedManager().setCurrentDate(minuteAt("2016-04-20 15:00"));
    EXPECT_TRUE(screen->leftButton->tap());
    EXPECT_EQ(CalendarManage::sharedManager().currentDate(), dateWithYear(2016, 3, 5));
    EXPECT_EQ(screen->dayView->currentDateLabel->text(), "2016年3月5日");
    EXPECT_FALSE(screen->monthView->selectedDate());
    EXPECT_FALSE(screen->dayView->isHidden());
    EXPECT_TRUE(screen->monthView->isHidden());
}

TEST_F(CalendarScreenTest, TheSwitchShowsAndSelectsTheCurrentDateAndAChosenDayOpensTheDayView) {
    CalendarManage::sharedManager().setCurrentDate(minuteAt("2016-05-17 00:00"));
    EXPECT_TRUE(screen->rightButton->tap());
    EXPECT_TRUE(screen->currentStatus);
    EXPECT_EQ(screen->rightButton->imageForState(UIControlStateNormal)->name(), "yue");
    EXPECT_EQ(screen->monthView->selectedDate(), minuteAt("2016-05-17 00:00"));
    EXPECT_TRUE(screen->dayView->isHidden());
    app->window->layoutNow();
    std::string shown = ScreenInspector::describeScreen();
    EXPECT_NE(shown.find("day \"17\" selected"), std::string::npos) << shown;

    EXPECT_TRUE(screen->leftButton->tap());
    EXPECT_EQ(screen->monthView->selectedDate(), Date::now());
    EXPECT_TRUE(screen->dayView->isHidden());

    auto picker = screen->monthView->collectionView();
    auto cells = picker->visibleCells();
    auto ninth = std::find_if(cells.begin(), cells.end(), [&](const auto& cell) {
        return screen->monthView->dateOfCell(*cell) == dateWithYear(2016, 3, 9);
    });
    ASSERT_NE(ninth, cells.end());
    EXPECT_TRUE(ScreenInspector::tap(*ninth));
    EXPECT_EQ(CalendarManage::sharedManager().currentDate(), dateWithYear(2016, 3, 9));
    EXPECT_FALSE(screen->currentStatus);
    EXPECT_EQ(screen->rightButton->imageForState(UIControlStateNormal)->name(), "liebiao");
    EXPECT_FALSE(screen->dayView->isHidden());
}

TEST_F(CalendarScreenTest, MarksFollowTheLessonsAndATappedBlockOpensItsDetail) {
    EXPECT_TRUE(screen->rightButton->tap());
    app->window->layoutNow();
    EXPECT_EQ(ScreenInspector::describeScreen().find("marked"), std::string::npos);
    auto lesson = mergedLesson();
    app->window->layoutNow();
    std::string month = ScreenInspector::describeScreen();
    EXPECT_NE(month.find("day \"9\" marked"), std::string::npos) << month;
    EXPECT_EQ(month.find("day \"10\" marked"), std::string::npos);

    CalendarManage::sharedManager().setCurrentDate(dateWithYear(2016, 3, 9));
    EXPECT_TRUE(screen->rightButton->tap());
    app->window->layoutNow();
    EXPECT_TRUE(ScreenInspector::tapText("班号:C1601"));
    runUntil([&] { return screenClasses(app->window->rootViewController()).size() == 2; });
    auto navigation = std::dynamic_pointer_cast<UINavigationController>(app->window->rootViewController());
    auto detail = std::dynamic_pointer_cast<CalendarDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->detailViewModel()->event, lesson);
    EXPECT_EQ(detail->detailViewModel()->title.get(), "高一数学提高班");
    EXPECT_EQ(detail->lessonNumberLabel->text(), "课次 : 3,4");
    EXPECT_EQ(detail->addressLabel->text(), "地点 : 青石坊校区 301 教室");
    EXPECT_EQ(detail->timeLabel->text(), "2016年三月9日 周三");
    EXPECT_EQ(detail->timeBeginLabel->text(), "开始时间 : 上午 10:00");
    EXPECT_EQ(detail->timeEndLabel->text(), "结束时间 : 下午 13:10");
}

TEST_F(CalendarScreenTest, TheMapButtonShowsTheClassPlaceOrSaysWhyNot) {
    struct Case {
        const char* name;
        ScriptedReply reply;
        std::string message;
        bool opensMaps;
    };
    auto im = [](int status, const Value& data) {
        return ScriptedReply::json(
            Value::Dictionary{{"status", status}, {"message", "班级不存在"}, {"data", data}});
    };
    const std::vector<Case> cases = {
        {"coordinates",
         im(1,
            Value::Dictionary{
                {"latitude", "31.2304"}, {"longitude", 121.4737}, {"printAddress", "301 教室"}}),
         "", true},
        {"no latitude", im(1, Value::Dictionary{{"latitude", nullptr}, {"longitude", 121.4737}}),
         "未定位到班级地址", false},
        {"coordinates of another kind",
         im(1, Value::Dictionary{{"latitude", Value::Dictionary{}}, {"longitude", "east"}}),
         "未定位到班级地址", false},
        {"refused", im(0, Value()), "班级不存在", false},
        {"no answer", ScriptedReply::raw(500, "text/plain", "down"), "班级地址获取失败", false},
    };
    auto lesson = mergedLesson();
    auto detailModel =
        create<CalendarDetailViewModel>(services, Value::Dictionary{{"title", "x"}, {"event", lesson}});
    auto detail = std::make_shared<CalendarDetailViewController>(detailModel);
    detail->loadViewIfNeeded();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KAVOHudUtils::shareInstance().reset();
        CallRecorder::shared().clear();
        server.clearRequests();
        server.reply("/imserver/class/getclassinfo.do", c.reply);
        EXPECT_TRUE(detail->mapButton->tap());
        if (c.opensMaps) {
            runUntil([] { return !CallRecorder::shared().calls("Maps").empty(); });
            Value opened = CallRecorder::shared().lastArguments("Maps.openInMapsWithLaunchOptions");
            EXPECT_DOUBLE_EQ(opened["latitude"].number(), 31.2304);
            EXPECT_DOUBLE_EQ(opened["longitude"].number(), 121.4737);
            EXPECT_EQ(opened["addressDictionary"]["Street"].string(), "301 教室");
        } else {
            runUntil([&] { return shownMessage() == c.message; });
            EXPECT_TRUE(CallRecorder::shared().calls("Maps").empty());
        }
        ASSERT_EQ(server.requests().size(), 1u);
        EXPECT_EQ(server.requests()[0].field("classCode"), "C1601");
    }
}

}  // namespace
