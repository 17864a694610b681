/*
 * Runs the day face of the schedule around the shared current date. The first setDictEvents builds
 * the subviews; from then on each date notification reloads the day pages, moves them to the new
 * day and brings the header into line. Swipes come back through updateHeader, taps on the header's
 * days through daySelected, and taps on lessons are passed on as a notification.
 */
#include "Views/Calendar/DayCalendarView.h"

#include "Categories/ColorUtil.h"
#include "Categories/DateUtil.h"
#include "Platform/Foundation/RunLoop.h"
#include "View-Models/Calendar/CalendarManage.h"
#include "Views/Calendar/CustomDatePickerView.h"

DayCalendarView::DayCalendarView(CGRect frame) : UIView(frame) {
    setBackgroundColor(UIColor::whiteColor());
    // The observation ends with this view, so the block never outlives it.
    dateObserver_ = NotificationCenter::defaultCenter().addObserver(
        CalendarManage::kDateChanged, nullptr, [this](const Notification&) { dateChanged(); });
}

void DayCalendarView::setDictEvents(std::shared_ptr<CalendarDatesToMark> events) {
    dictEvents = std::move(events);
    // The subviews wait for this first call because buildSubviews uses shared_from_this, which
    // does not work yet in the constructor. Later calls only exchange the map.
    if (!dayContainerScroll) buildSubviews();
    dayContainerScroll->setDictEvents(dictEvents);
    dayContainerScroll->collectionViewDay->protocol =
        std::static_pointer_cast<DayCalendarView>(shared_from_this());
}

void DayCalendarView::buildSubviews() {
    auto self = std::static_pointer_cast<DayCalendarView>(shared_from_this());
    CGFloat width = bounds().size.width, height = bounds().size.height;
    setBackgroundColor(UIColor::clearColor());

    // The names use the week strip's own calendar, so that each name stands over its day in the
    // strip.
    auto weekdays = std::make_shared<CustomDatePickerDaysOfWeekView>(CGRectMake(0, 0, width, 22),
                                                                     DayHeaderCollectionView::weekCalendar());
    weekdays->setBackgroundColor(UIColor::colorWithRed(0.95, 0.95, 0.95, 1));
    addSubview(weekdays);

    collectionViewHeaderDay = std::make_shared<DayHeaderCollectionView>(CGRectMake(0, 22, width, 44));
    collectionViewHeaderDay->protocol = self;
    collectionViewHeaderDay->scrollToDate(CalendarManage::sharedManager().currentDate());
    collectionViewHeaderDay->setShowsHorizontalScrollIndicator(false);
    collectionViewHeaderDay->setShowsVerticalScrollIndicator(false);
    addSubview(collectionViewHeaderDay);

    currentDateLabel = std::make_shared<UILabel>(CGRectMake(0, kDateLineY, width, 20));
    currentDateLabel->setTextAlignment(NSTextAlignment::Center);
    currentDateLabel->setTextColor(UIColor::colorWithRed(0.69, 0.69, 0.71, 1));
    currentDateLabel->setBackgroundColor(lighterGrayCustom());
    currentDateLabel->setFont(UIFont::systemFontOfSize(13));
    currentDateLabel->setText(stringDayOfCustomDate(CalendarManage::sharedManager().currentDate()));
    addSubview(currentDateLabel);

    auto separator = std::make_shared<UIView>(CGRectMake(0, kGridY - 1, width, 1));
    separator->setBackgroundColor(UIColor::colorWithRed(0.8, 0.78, 0.8, 1));
    addSubview(separator);

    dayContainerScroll = std::make_shared<DayScrollView>(CGRectMake(0, kGridY, width, height - kGridY));
    addSubview(dayContainerScroll);
}

void DayCalendarView::dateChanged() {
    // The observer is active from construction, so a date change can arrive before the subviews
    // exist.
    if (!dayContainerScroll) return;
    auto keep = shared_from_this();
    auto pages = dayContainerScroll->collectionViewDay;
    // The number of pages and the date of each depend on the current month, so the reload has to
    // come before the scrolling.
    pages->reloadData();
    int day = componentsOfDate(CalendarManage::sharedManager().currentDate()).day.value_or(1);
    pages->scrollToItemAtIndexPath(NSIndexPath::indexPathForItem(DayCollectionView::pageOfDay(day), 0),
                                   UICollectionViewScrollPositionLeft, boolAnimate);
    // The animation is granted for one move; the next one jumps unless daySelected asks again.
    boolAnimate = false;
    updateHeader();
    dayContainerScroll->scrollToAnchor();
}

void DayCalendarView::updateHeader() {
    if (!collectionViewHeaderDay) return;
    Date current = CalendarManage::sharedManager().currentDate();
    collectionViewHeaderDay->reloadData();
    collectionViewHeaderDay->scrollToDate(current);
    currentDateLabel->setText(stringDayOfCustomDate(current));
}

// The date is not used. The flag works on the next dateChanged, so this call must come before the
// change of date it is meant for.
void DayCalendarView::daySelected(Date) {
    boolAnimate = true;
}

void DayCalendarView::showViewDetailsWithEvent(const CalendarEventPtr& event, DayCell&) {
    // The block holds the lesson and not the view, so it can still run when the view is gone.
    dispatchMain([event] { NotificationCenter::defaultCenter().postNotificationName(kLessonTapped, event); });
}
