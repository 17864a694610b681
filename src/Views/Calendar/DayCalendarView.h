#pragma once

#include <memory>

#include "Platform/Foundation/NotificationCenter.h"
#include "Views/Calendar/DayHeaderCollectionView.h"
#include "Views/Calendar/DayScrollView.h"

// The schedule's day face: weekday names, the week strip, the current date's line and the hour
// grid of the current date, which follows every change of CalendarManage's current date. A tapped
// lesson block is announced, on a later turn, as "Calendar.DayButton.Click" with the lesson.
class DayCalendarView : public UIView,
                        public DayCellProtocol,
                        public DayHeaderCollectionViewProtocol,
                        public DayCollectionViewProtocol {
public:
    static constexpr const char* kLessonTapped = "Calendar.DayButton.Click";
    static constexpr CGFloat kDateLineY = 66;
    static constexpr CGFloat kGridY = 87;

    explicit DayCalendarView(CGRect frame);

    // The schedule's own map, not a copy, so lessons that arrive later are found too.
    std::shared_ptr<CalendarDatesToMark> dictEvents;
    std::shared_ptr<DayHeaderCollectionView> collectionViewHeaderDay;
    std::shared_ptr<DayScrollView> dayContainerScroll;
    std::shared_ptr<UILabel> currentDateLabel;
    // Whether the next move of the day pages is animated.
    bool boolAnimate = false;

    // The first call builds the subviews.
    void setDictEvents(std::shared_ptr<CalendarDatesToMark> events);
    void dateChanged();

    void updateHeader() override;
    void daySelected(Date date) override;
    void showViewDetailsWithEvent(const CalendarEventPtr& event, DayCell& cell) override;

    std::string className() const override { return "DayCalendarView"; }

private:
    void buildSubviews();

    NotificationObserver dateObserver_;
};
