/*
 * Taps through the calendar's day view, month view and lesson detail page and checks what each
 * then shows, under a clock, time zone and locale set by hand. The fixture builds one view model
 * and one screen; tests move the chosen day through the shared CalendarManage, then tap a button,
 * a day or a lesson block. Lessons go in through the view model's handleLessons and come out as
 * marks in the month and blocks in the day. Cells exist only once the window is laid out, so
 * layoutNow comes before they are read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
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
#include "support/HostileNumbers.h"

namespace {

// One day cell as drawn: the part of it in sight, in window coordinates like the weekday labels'
// columns, and its date. An empty rectangle means nothing of it shows, and the comparison skips
// it.
struct ShownDay {
    CGRect shown;
    Date date;
};

// The days among `days` that stand, by the middle of what shows of them, under another weekday's
// name ("周一 over 2018-09-30"), and the names with no day under them ("周一 over nothing").
std::vector<std::string> daysUnderAnotherName(const DatePickerDaysOfWeekView& strip,
                                              const std::vector<ShownDay>& days) {
    // Read afresh on each call, because the locale test changes the current locale between rounds
    // and the names must follow it.
    Calendar calendar = Calendar::currentCalendar();
    std::vector<std::string> names = calendar.shortStandaloneWeekdaySymbols();
    std::vector<std::string> misplaced;
    for (const auto& label : strip.labels()) {
        CGRect column = label->visibleRectInWindow();
        bool any = false;
        for (const ShownDay& day : days) {
            CGFloat middle = CGRectGetMidX(day.shown);
            // The column is half-open: a middle exactly on the border of two columns belongs to
            // the right one alone, so no day is counted under two names.
            if (CGRectIsEmpty(day.shown) || middle < CGRectGetMinX(column) || middle >= CGRectGetMaxX(column))
                continue;
            any = true;
            // The symbols start at Sunday whatever the locale's first weekday, and weekday()
            // counts from 1 for Sunday. 2018-09-30 is a Sunday, so it gives 1 and must stand under
            // names[0].
            if (label->text() != names[static_cast<size_t>(calendar.weekday(day.date) - 1)])
                misplaced.push_back(label->text() + " over " + formatDate(day.date, "yyyy-MM-dd"));
        }
        // Without this a label over an empty column would pass, and so would a whole strip when no
        // days were collected.
        if (!any) misplaced.push_back(label->text() + " over nothing");
    }
    return misplaced;
}

// Finds the strip by type among the day view's direct subviews. The day view keeps it alive, so
// the reference must not be used after that view is gone; a missing strip throws and fails the
// test.
const DatePickerDaysOfWeekView& weekdayNamesIn(const DayCalendarView& dayView) {
    for (const auto& view : dayView.subviews()) {
        if (auto strip = std::dynamic_pointer_cast<DatePickerDaysOfWeekView>(view)) return *strip;
    }
    throw std::logic_error("the day view shows no weekday names");
}

// The schedule tab on its own in Shanghai, zh_CN, on 5 March 2016 at 08:00.
class CalendarScreenTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        // The clock is fixed before the view model and the screen are made, so both start from the
        // same minute.
        Clock::useManual(minuteAt("2016-03-05 08:00").timePoint());
        // The manager is shared by the whole process, so marks and the chosen day left by an
        // earlier test are overwritten here.
        CalendarManage::sharedManager().setDatesToMarkArray({});
        CalendarManage::sharedManager().setCurrentDate(minuteAt("2016-03-05 08:00"));
        model = create<CalendarViewModel>(services);
        screen = std::make_shared<CalendarViewController>(model);
        app = installDelegate(screen);
        // The schedule's view model navigates through its own services object.
        app->navigationControllerStack = KAVONavigationControllerStack::create(services);
        // The window's root becomes the navigation controller of this stack, so a detail page the
        // view model pushes lands in the window, where the tests look for it.
        app->navigationControllerStack->pushNavigationController(
            std::dynamic_pointer_cast<UINavigationController>(app->window->rootViewController()));
        app->window->layoutNow();
    }

    // Feeds two lessons of one class, 10:00 to 11:30 and 11:40 to 13:10, which the view model
    // joins into one event with the numbers 3,4 running from 10:00 to 13:10. The second row has no
    // name or address, so those of the event come from the first. Returns the first entry of
    // courseData.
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
    // As a member it is constructed before SetUp runs, so the view model and the screen are made
    // under these settings.
    ScopedDeviceSettings device{"Asia/Shanghai", "zh_CN"};
    std::shared_ptr<CalendarViewModel> model;
    std::shared_ptr<CalendarViewController> screen;
    std::shared_ptr<AppDelegate> app;
};

TEST_F(CalendarScreenTest, TodayInTheDayViewLeavesTheMonthViewAlone) {
    // SetUp left the chosen day on 5 March, which is today; moving it to April means that only the
    // tap can bring it back.
    CalendarManage::sharedManager().setCurrentDate(minuteAt("2016-04-20 15:00"));
    EXPECT_TRUE(screen->leftButton->tap());
    // The result equals a date built from year, month and day alone, although the clock stands at
    // 08:00.
    EXPECT_EQ(CalendarManage::sharedManager().currentDate(), dateWithYear(2016, 3, 5));
    EXPECT_EQ(screen->dayView->currentDateLabel->text(), "2016年3月5日");
    EXPECT_FALSE(screen->monthView->selectedDate());
    EXPECT_FALSE(screen->dayView->isHidden());
    EXPECT_TRUE(screen->monthView->isHidden());
}

// currentStatus is true while the month view shows and false for the day view; the right button's
// image changes with it, "yue" for the month and "liebiao" for the day.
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
    // With the month view up, the same left button selects the present moment, hour included, and
    // does not switch views.
    EXPECT_EQ(screen->monthView->selectedDate(), Date::now());
    EXPECT_TRUE(screen->dayView->isHidden());

    auto picker = screen->monthView->collectionView();
    auto cells = picker->visibleCells();
    // The cell is looked up by its date, since a 9 appears in every month. It can be found among
    // the visible cells because selecting today has brought March into view.
    auto ninth = std::find_if(cells.begin(), cells.end(), [&](const auto& cell) {
        return screen->monthView->dateOfCell(*cell) == dateWithYear(2016, 3, 9);
    });
    // Stops here when the day is not in sight, as the next line dereferences the iterator.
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
    // The lesson arrives while the month view is already on screen, so its mark has to reach cells
    // that were drawn without one.
    auto lesson = mergedLesson();
    app->window->layoutNow();
    std::string month = ScreenInspector::describeScreen();
    EXPECT_NE(month.find("day \"9\" marked"), std::string::npos) << month;
    EXPECT_EQ(month.find("day \"10\" marked"), std::string::npos);

    CalendarManage::sharedManager().setCurrentDate(dateWithYear(2016, 3, 9));
    // The second tap on the switch goes back to the day view, now on the lesson's day, where the
    // block can be tapped.
    EXPECT_TRUE(screen->rightButton->tap());
    app->window->layoutNow();
    EXPECT_TRUE(ScreenInspector::findViewWithText("地址:青石坊校区 301 教室")) << "the block's address";
    EXPECT_TRUE(ScreenInspector::tapText("班号:C1601"));
    // Two screens in the stack are the calendar and the detail pushed over it; the push may take
    // some turns of the loop.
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
    // The word for the half of the day stands beside a 24-hour time, so ten past one reads as
    // afternoon 13:10.
    EXPECT_EQ(detail->timeEndLabel->text(), "结束时间 : 下午 13:10");
}

// Late on 5 March in Shanghai, when 6 March has already begun in UTC at the hour the days' cells
// start: only that day's own cell, of all the months the view lists, is today.
TEST_F(CalendarScreenTest, OnlyTodaysOwnDayIsTodayInEveryMonthListed) {
    Clock::useManual(minuteAt("2016-03-05 23:30").timePoint());
    // The view model and screen from SetUp were made at 08:00, so new ones are made after the
    // clock has moved.
    screen = std::make_shared<CalendarViewController>(create<CalendarViewModel>(services));
    app = installDelegate(screen);
    EXPECT_TRUE(screen->rightButton->tap());
    auto months = screen->monthView->collectionView();
    // With few or no sections the loop below would look at almost nothing and still find a
    // plausible answer.
    ASSERT_GE(months->numberOfSections(), 12) << "a year of months at least";

    std::set<std::string> today;
    for (int section = 0; section < months->numberOfSections(); ++section) {
        // Only cells in sight exist, so each month is scrolled to the top and laid out before its
        // cells are read.
        months->scrollToItemAtIndexPath(NSIndexPath::indexPathForItem(0, section),
                                        UICollectionViewScrollPositionTop, false);
        app->window->layoutNow();
        for (const auto& cell : months->visibleCells()) {
            auto day = std::dynamic_pointer_cast<DatePickerDayCell>(cell);
            // A month's grid also holds days of its neighbours; those are passed over, so a day
            // counts only in its own month.
            if (!day || day->day().isNotThisMonth || !day->day().isToday) continue;
            // A cell can be in sight at several scroll positions; the set keeps its date once.
            today.insert(formatDate(*screen->monthView->dateOfCell(*cell), "yyyy-MM-dd"));
        }
    }
    EXPECT_EQ(today, std::set<std::string>{"2016-03-05"});
}

// Weekdays are numbered from 1 for Sunday, so the three locales start their weeks on Sunday,
// Monday and Saturday.
TEST_F(CalendarScreenTest, EachWeekdayNameStandsOverItsOwnDaysWhateverTheLocalesFirstWeekday) {
    struct Case {
        const char* locale;
        int firstWeekday;
    } cases[] = {{"en_US", 1}, {"zh_CN", 2}, {"ar_EG", 7}};
    // September 2018 begins on a Saturday: its days run over six weeks from Sunday, five from Monday.
    CalendarManage::sharedManager().setCurrentDate(dateWithYear(2018, 9, 30));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // The locale must change before the screen is built, and the check after it makes sure the
        // calendar follows.
        Locale::setCurrentLocale(Locale(c.locale));
        ASSERT_EQ(Calendar::currentCalendar().firstWeekday(), c.firstWeekday);
        screen = std::make_shared<CalendarViewController>(create<CalendarViewModel>(services));
        app = installDelegate(screen);
        app->window->layoutNow();

        std::vector<ShownDay> week;
        for (const auto& cell : screen->dayView->collectionViewHeaderDay->visibleCells())
            week.push_back(
                {cell->visibleRectInWindow(), std::static_pointer_cast<DayHeaderCell>(cell)->date()});
        EXPECT_EQ(daysUnderAnotherName(weekdayNamesIn(*screen->dayView), week), std::vector<std::string>{});
        // The day strip has 56 cells in each locale: September's six weeks counted from Sunday,
        // plus two. Counting from the locale's own first weekday would give 49 for zh_CN.
        EXPECT_EQ(screen->dayView->collectionViewHeaderDay->numberOfItemsInSection(0), 7 * (6 + 2))
            << "the month's Sunday-to-Saturday weeks, one before and one after";

        EXPECT_TRUE(screen->rightButton->tap());
        app->window->layoutNow();
        std::vector<ShownDay> month;
        // Cells for which the month view gives no date are left out.
        for (const auto& cell : screen->monthView->collectionView()->visibleCells()) {
            if (auto date = screen->monthView->dateOfCell(*cell))
                month.push_back({cell->visibleRectInWindow(), *date});
        }
        EXPECT_EQ(daysUnderAnotherName(*screen->monthView->daysOfWeekView(), month),
                  std::vector<std::string>{});
        // For ar_EG the first weekday is 7, so the leftmost label must be the symbol at index 6,
        // Saturday.
        EXPECT_EQ(screen->monthView->daysOfWeekView()->labels()[0]->text(),
                  Calendar::currentCalendar().shortStandaloneWeekdaySymbols()[c.firstWeekday - 1])
            << "the month view's weeks begin where the locale's do";
    }
}

TEST_F(CalendarScreenTest, TheMapButtonShowsTheClassPlaceOrSaysWhyNot) {
    // The message is what the screen must show when the map stays closed. The default coordinates
    // are those of the first case; a case that opens the map elsewhere gives its own.
    struct Case {
        std::string name;
        ScriptedReply reply;
        std::string message;
        bool opensMaps;
        double latitude = 31.2304;
        double longitude = 121.4737;
    };
    // The message goes into each reply, also those with status 1. Cases with status 1 and a bad
    // place expect another text, which shows that the service's message counts only in a refusal.
    auto im = [](int status, const Value& data) {
        return ScriptedReply::json(
            Value::Dictionary{{"status", status}, {"message", "班级不存在"}, {"data", data}});
    };
    auto place = [&](const Value& latitude, const Value& longitude) {
        return im(1, Value::Dictionary{
                         {"latitude", latitude}, {"longitude", longitude}, {"printAddress", "301 教室"}});
    };
    // A coordinate may be a number or a text holding nothing but a number, from -90 to 90 and from
    // -180 to 180, ends included. A bad place, a refusal, a refusal with no text and a failed
    // request each lead to a different message.
    std::vector<Case> cases = {
        {"coordinates", place("31.2304", 121.4737), "", true},
        {"the ends of the earth", place(-90, "180"), "", true, -90, 180},
        {"a latitude past the pole", place(90.5, 121.4737), "未定位到班级地址", false},
        {"a longitude past the date line", place("31.2304", "-180.5"), "未定位到班级地址", false},
        {"a coordinate with more after its number", place("31.2304N", 121.4737), "未定位到班级地址", false},
        {"no latitude", im(1, Value::Dictionary{{"latitude", nullptr}, {"longitude", 121.4737}}),
         "未定位到班级地址", false},
        {"coordinates of another kind",
         im(1, Value::Dictionary{{"latitude", Value::Dictionary{}}, {"longitude", "east"}}),
         "未定位到班级地址", false},
        {"refused", im(0, Value()), "班级不存在", false},
        {"refused without a message",
         ScriptedReply::json(Value::Dictionary{{"status", 0}, {"message", ""}, {"data", Value()}}),
         "服务器异常", false},
        {"no answer", ScriptedReply::raw(500, "text/plain", "down"), "班级地址获取失败", false},
    };
    // A coordinate that fails Value's check is a missing one, never 0 nor a clamped one.
    for (const HostileNumber& hostile : hostileNumbers()) {
        // One coordinate is hostile while the other stays good, so the message can only be due to
        // the hostile one.
        cases.push_back({"latitude " + hostile.json, hostileReply(place(hostile.mark(), 121.4737)),
                         "未定位到班级地址", false});
        cases.push_back({"longitude " + hostile.json, hostileReply(place(31.2304, hostile.mark())),
                         "未定位到班级地址", false});
    }
    auto lesson = mergedLesson();
    auto detailModel =
        create<CalendarDetailViewModel>(services, Value::Dictionary{{"title", "x"}, {"event", lesson}});
    auto detail = std::make_shared<CalendarDetailViewController>(detailModel);
    // Builds the view, and with it the map button, without putting the page into a window.
    detail->loadViewIfNeeded();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One page serves all the cases, so the message, the recorded calls and the requests of
        // the last case are cleared before the tap.
        KAVOHudUtils::shareInstance().reset();
        CallRecorder::shared().clear();
        server.clearRequests();
        server.reply("/imserver/class/getclassinfo.do", c.reply);
        EXPECT_TRUE(detail->mapButton->tap());
        // Whichever comes first, the map or the message: a case that gets the other fails at once.
        runUntil([] { return !CallRecorder::shared().calls("Maps").empty() || !shownMessage().empty(); });
        if (c.opensMaps) {
            // Checked with ASSERT because the lines after it read the arguments of that call.
            ASSERT_EQ(CallRecorder::shared().calls("Maps").size(), 1u) << shownMessage();
            Value opened = CallRecorder::shared().lastArguments("Maps.openInMapsWithLaunchOptions");
            EXPECT_DOUBLE_EQ(opened["latitude"].number(), c.latitude);
            EXPECT_DOUBLE_EQ(opened["longitude"].number(), c.longitude);
            EXPECT_EQ(opened["addressDictionary"]["Street"].string(), "301 教室");
        } else {
            EXPECT_EQ(shownMessage(), c.message);
            EXPECT_TRUE(CallRecorder::shared().calls("Maps").empty());
        }
        // One tap sends one request, whatever the answer was; its class code comes from the event
        // the page was given.
        ASSERT_EQ(server.requests().size(), 1u);
        EXPECT_EQ(server.requests()[0].field("classCode"), "C1601");
    }
}

}  // namespace
