/*
 * Drives the day calendar through its three layers: the cell that draws one day's lessons, the
 * week strip above it and the paged day grid. The current date and the marked days live in the
 * shared CalendarManage, so taps and swipes are checked by reading the date back from there. Strip
 * and grid number their items relative to the current month, so a move into another month
 * renumbers both. The view must be in the window and laid out before its cells can be fetched.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Categories/DateUtil.h"
#include "View-Models/Calendar/CalendarManage.h"
#include "Views/Calendar/DayCalendarView.h"
#include "support/DateTexts.h"
#include "support/DeviceSettings.h"
#include "support/WidgetFixture.h"

namespace {

constexpr CGFloat kWidth = 320;

// Builds a lesson from two minute texts; its day is taken from the begin time, so a lesson belongs
// to the day on which it starts.
CalendarEventPtr lesson(const char* code, const char* begin, const char* end) {
    auto event = std::make_shared<CalendarEvent>();
    event->ClassCode = code;
    event->LessonNo = "1";
    event->dateTimeBegin = minuteAt(begin);
    event->dateTimeEnd = minuteAt(end);
    event->dateDay = beginningOfDay(minuteAt(begin));
    return event;
}

// Keeps the reported events in the order of the taps, so a test can compare the whole list at
// once.
class RecordingDayCellProtocol : public DayCellProtocol {
public:
    void showViewDetailsWithEvent(const CalendarEventPtr& event, DayCell&) override {
        opened.push_back(event);
    }
    std::vector<CalendarEventPtr> opened;
};

// Shanghai in zh_CN, 5 March 2016 (a Saturday) 08:00, with no days marked yet.
class DayCalendarViewTest : public WidgetTest {
protected:
    // The manager is shared by all tests in the process, so the marks and the current date are set
    // afresh here. The clock stands at 08:00 while the current date is 14:30 of the same day,
    // which lets a test tell whether the time of day survives a move.
    void SetUp() override {
        WidgetTest::SetUp();
        Clock::useManual(minuteAt("2016-03-05 08:00").timePoint());
        CalendarManage::sharedManager().setDatesToMarkArray({});
        CalendarManage::sharedManager().setCurrentDate(minuteAt("2016-03-05 14:30"));
    }

    // Puts the view in the window and lays it out, so the cells exist on return. The view gets the
    // caller's own map, so entries added later can still be shown; without one it gets an empty
    // map.
    std::shared_ptr<DayCalendarView> dayView(std::shared_ptr<CalendarDatesToMark> events = nullptr) {
        auto view = std::make_shared<DayCalendarView>(CGRectMake(0, 64, kWidth, 460));
        view->setDictEvents(events ? events : std::make_shared<CalendarDatesToMark>());
        window->addSubview(view);
        window->layoutNow();
        return view;
    }

    // Gives null when the strip has no cell for the item, as for one scrolled out of sight, so
    // callers that scroll first check the result.
    static std::shared_ptr<DayHeaderCell> headerCell(DayCalendarView& view, int item) {
        return std::dynamic_pointer_cast<DayHeaderCell>(
            view.collectionViewHeaderDay->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0)));
    }

    // Drags 0.6 of a page, past the halfway point, with a velocity of the same sign, so the scroll
    // view settles on the neighbouring page.
    static void swipe(UIScrollView& pages, bool forward) {
        CGFloat width = pages.bounds().size.width;
        CGPoint offset = pages.contentOffset();
        pages.dragTo({offset.x + (forward ? 0.6 : -0.6) * width, offset.y}, {forward ? 500.0 : -500.0, 0});
    }

    // As a member it is constructed before SetUp runs, so zone and locale are in force when SetUp
    // turns its texts into dates.
    ScopedDeviceSettings device_{"Asia/Shanghai", "zh_CN"};
};

// A quarter of an hour is 12.5 points high, and a block starts half a row into its first quarter.
// 08:10 falls in quarter 32, so the top is 32 * 12.5 + 6.25 = 406.25; 08:50 falls in quarter 35,
// whose bottom is 36 * 12.5 = 450.
TEST_F(DayCalendarViewTest, BlocksRunFromTheirStartQuarterToTheBottomOfTheirEndQuarter) {
    struct Case {
        const char* begin;
        const char* end;
        CGFloat top, bottom;
        std::vector<std::string> tealHours;
    };
    const Case cases[] = {
        {"2016-03-05 08:00", "2016-03-05 10:00", 406.25, 512.5, {"08:00", "09:00", "10:00"}},
        {"2016-03-05 08:10", "2016-03-05 08:50", 406.25, 450, {"08:00"}},
        {"2016-03-05 10:00", "2016-03-05 11:30", 506.25, 587.5, {"10:00", "11:00"}},
    };
    UIColor teal = UIColor::colorWithRed(0.01, 0.73, 0.59, 1);
    // One cell serves all rows, so each call to showEvents has to replace the blocks of the call
    // before; the size check of 1 would fail if they piled up.
    auto cell = std::make_shared<DayCell>(CGRectMake(0, 0, kWidth - 1, 1250));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.begin);
        std::vector<CalendarEventPtr> events{lesson("C1", c.begin, c.end)};
        cell->showEvents(&events);
        ASSERT_EQ(cell->arrayViewsEventInfos.size(), 1u);
        CGRect block = cell->arrayViewsEventInfos[0]->frame();
        EXPECT_EQ(block, CGRectMake(50, c.top, kWidth - 1 - 60, c.bottom - c.top));
        EXPECT_EQ(cell->arrayButtonsEvents[0]->frame(), block);
        std::vector<std::string> tealHours;
        // Only labels that carry text count here; the hours touched by the lesson turn teal,
        // including the hour in which it ends.
        for (const auto& label : cell->arrayLabelsHourAndMin) {
            if (label->textColor() == teal && !label->text().empty()) tealHours.push_back(label->text());
        }
        EXPECT_EQ(tealHours, c.tealHours);
    }
    // A null list empties the cell and leaves the hours grey. Label 32 is 08:00, as there are four
    // labels to the hour.
    cell->showEvents(nullptr);
    EXPECT_TRUE(cell->arrayViewsEventInfos.empty());
    EXPECT_EQ(cell->arrayLabelsHourAndMin[32]->textColor(), UIColor::lightGrayColor());
    EXPECT_EQ(cell->arrayLabelsHourAndMin[32]->text(), "08:00");
}

TEST_F(DayCalendarViewTest, LessonsOfOneTimeShareTheTapWidthAndEachOpensItself) {
    auto cell = std::make_shared<DayCell>(CGRectMake(0, 0, kWidth - 1, 1250));
    auto delegate = std::make_shared<RecordingDayCellProtocol>();
    cell->protocol = delegate;
    std::vector<CalendarEventPtr> events{lesson("C1", "2016-03-05 14:00", "2016-03-05 15:00"),
                                         lesson("C2", "2016-03-05 14:00", "2016-03-05 15:00"),
                                         lesson("C3", "2016-03-05 17:00", "2016-03-05 17:05")};
    cell->showEvents(&events);
    // (319 - 95) / 2 = 112, so the two lessons at 14:00 get tap areas starting at x 70 and 182.
    // The lesson at 17:00 has no neighbour and starts at x 50.
    CGFloat shared = (kWidth - 1 - 95) / 2;
    ASSERT_EQ(cell->arrayButtonsEvents.size(), 3u);
    EXPECT_EQ(cell->arrayButtonsEvents[0]->frame().origin.x, 70);
    EXPECT_EQ(cell->arrayButtonsEvents[1]->frame().origin.x, 70 + shared);
    EXPECT_EQ(cell->arrayButtonsEvents[1]->frame().size.width, shared);
    EXPECT_EQ(cell->arrayButtonsEvents[2]->frame().origin.x, 50);
    for (const auto& button : cell->arrayButtonsEvents)
        button->sendActionsForControlEvents(UIControlEventTouchUpInside);
    // Compares shared pointers, so each button must hand over the very event it was made for, even
    // where two lessons have equal times.
    EXPECT_EQ(delegate->opened, events);
    // The fault case: a lesson without an end draws nothing.
    events[2]->dateTimeEnd.reset();
    cell->showEvents(&events);
    EXPECT_EQ(cell->arrayViewsEventInfos.size(), 2u);
}

// Item 7 is the Sunday of the week that holds the 1st, and item 0 the Sunday before that. October
// 2016 starts on a Saturday, six days after its Sunday, so the 1st is item 7 + 6 = 13.
TEST_F(DayCalendarViewTest, TheWeekStripNumbersItsItemsFromTheSundayBeforeTheMonthsFirstWeek) {
    struct Case {
        const char* current;
        int item;
        const char* shows;
    } cases[] = {
        {"2015-02-14 12:00", 0, "2015-01-25 00:00"},  // February 2015 begins on a Sunday
        {"2015-02-14 12:00", 7, "2015-02-01 00:00"},
        {"2016-10-14 12:00", 13, "2016-10-01 00:00"},  // October 2016 begins on a Saturday
        {"2016-10-14 12:00", 6, "2016-09-24 00:00"},
    };
    for (const auto& c : cases) {
        CalendarManage::sharedManager().setCurrentDate(minuteAt(c.current));
        EXPECT_EQ(DayHeaderCollectionView::dateOfItem(c.item), minuteAt(c.shows))
            << c.current << " item " << c.item;
    }
}

TEST_F(DayCalendarViewTest, TheStripCirclesTheCurrentDateGreysWeekendsAndMarksLessonDaysOnceKnown) {
    auto view = dayView();
    // 5 March 2016 stands at item 5 + 5 + 3 = 13; its week is the second page.
    EXPECT_EQ(view->collectionViewHeaderDay->contentOffset().x, kWidth);
    auto today = headerCell(*view, 13);
    ASSERT_TRUE(today);
    EXPECT_EQ(today->button->backgroundImageForState(UIControlStateNormal)->name(), "redCircle");
    EXPECT_EQ(today->button->titleColorForState(UIControlStateNormal), UIColor::whiteColor());
    // Items 7 and 8 are Sunday 28 and Monday 29 February, which lead the week of 1 March: grey for
    // the weekend, black for a weekday.
    EXPECT_EQ(headerCell(*view, 7)->button->titleColorForState(UIControlStateNormal), UIColor::grayColor());
    EXPECT_EQ(headerCell(*view, 8)->button->titleColorForState(UIControlStateNormal), UIColor::blackColor());
    EXPECT_FALSE(headerCell(*view, 10)->isDateToMark());

    // 1 March 2016 is a Tuesday and stands at item 9, so the 2nd is item 10. The cells are fetched
    // again after the layout pass, when the new marks and the new current date are in place.
    CalendarManage::sharedManager().setDatesToMarkArray({dateWithYear(2016, 3, 2)});
    CalendarManage::sharedManager().setCurrentDate(minuteAt("2016-03-04 09:00"));
    window->layoutNow();
    EXPECT_TRUE(headerCell(*view, 10)->isDateToMark());
    EXPECT_FALSE(headerCell(*view, 11)->isDateToMark());
    ScreenDescription shown;
    view->collectionViewHeaderDay->describeTree(shown);
    EXPECT_TRUE(shown.contains("button \"2\" marked")) << shown.text();
    EXPECT_FALSE(shown.contains("button \"3\" marked")) << shown.text();
    auto other = headerCell(*view, 12);
    // The clock still says 5 March, so the 4th is current without being today and gets the black
    // circle instead of the red one.
    EXPECT_EQ(other->button->backgroundImageForState(UIControlStateNormal)->name(), "blackCircle");
    EXPECT_EQ(view->currentDateLabel->text(), "2016年3月4日");
}

TEST_F(DayCalendarViewTest, SwipingTheStripMovesAWeekAndKeepsTheTimeOfDay) {
    auto view = dayView();
    swipe(*view->collectionViewHeaderDay, true);
    EXPECT_EQ(CalendarManage::sharedManager().currentDate(), minuteAt("2016-03-12 14:30"));
    EXPECT_EQ(view->currentDateLabel->text(), "2016年3月12日");
    swipe(*view->collectionViewHeaderDay, false);
    swipe(*view->collectionViewHeaderDay, false);
    // Two weeks back from 12 March crosses into February, which has 29 days in 2016, hence the
    // 27th.
    EXPECT_EQ(CalendarManage::sharedManager().currentDate(), minuteAt("2016-02-27 14:30"));
}

TEST_F(DayCalendarViewTest, ATappedDayOfTheNextMonthBecomesCurrentWithItsMonthsNumbering) {
    auto view = dayView();
    auto strip = view->collectionViewHeaderDay;
    // March 2016 spans five weeks: the last page, items 42 to 48, shows 3 to 9 April.
    strip->setContentOffset({6 * kWidth, 0});
    window->layoutNow();
    auto fifth = headerCell(*view, 44);
    ASSERT_TRUE(fifth);
    EXPECT_EQ(fifth->button->currentTitle(), "5");
    EXPECT_TRUE(fifth->button->tap());
    // A tap takes the plain date of the cell; it does not carry over 14:30 as a swipe does.
    EXPECT_EQ(CalendarManage::sharedManager().currentDate(), dateWithYear(2016, 4, 5));
    // April 2016 begins on a Friday: the 5th is item 16, on the third page.
    EXPECT_EQ(strip->contentOffset().x, 2 * kWidth);
    EXPECT_EQ(view->currentDateLabel->text(), "2016年4月5日");
    auto pages = view->dayContainerScroll->collectionViewDay;
    // The day grid puts the 1st on page 7 whatever its weekday, so day n is page n + 6 and the 5th
    // is page 11.
    EXPECT_EQ(pages->contentOffset().x, (5 + 6) * kWidth);
}

TEST_F(DayCalendarViewTest, ADaySwipeMovesOneDayAcrossMonthsAndBringsTheGridBackToTheAnchor) {
    auto events = std::make_shared<CalendarDatesToMark>();
    auto view = dayView(events);
    auto pages = view->dayContainerScroll->collectionViewDay;
    EXPECT_EQ(view->dayContainerScroll->contentOffset().y, DayScrollView::kAnchorY);
    EXPECT_EQ(pages->contentOffset().x, (5 + 6) * kWidth);

    // Starting from the 1st, one swipe back leaves the month. The grid is scrolled away from its
    // anchor and the lesson is added only now, so the checks below show that the swipe itself
    // restores the position and reads the current map.
    CalendarManage::sharedManager().setCurrentDate(dateWithYear(2016, 3, 1));
    view->dayContainerScroll->setContentOffset({0, 800});
    (*events)[dateWithYear(2016, 2, 29)] = {lesson("C1", "2016-02-29 09:00", "2016-02-29 10:00")};
    swipe(*pages, false);
    EXPECT_EQ(CalendarManage::sharedManager().currentDate(), dateWithYear(2016, 2, 29));
    // February 2016 touches five weeks, and a week of extra pages on either side makes 49. The
    // 29th is then page 35.
    EXPECT_EQ(pages->numberOfItemsInSection(0), 7 * 5 + 14);
    EXPECT_EQ(pages->contentOffset().x, (29 + 6) * kWidth);
    EXPECT_EQ(view->dayContainerScroll->contentOffset().y, DayScrollView::kAnchorY);
    auto shown = std::dynamic_pointer_cast<DayCell>(pages->visibleCells().at(0));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->date, dateWithYear(2016, 2, 29));
    EXPECT_EQ(shown->arrayViewsEventInfos.size(), 1u);

    swipe(*pages, true);
    EXPECT_EQ(CalendarManage::sharedManager().currentDate(), dateWithYear(2016, 3, 1));
}

}  // namespace
