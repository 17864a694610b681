#pragma once

#include <memory>

#include "Views/Calendar/DayCollectionView.h"

// The vertically scrolling hour grid under the week strip: the day pages, 1200 points high, and
// an anchor at 340 points (just before 07:00) that every date change scrolls back to.
class DayScrollView : public UIScrollView {
public:
    static constexpr CGFloat kAnchorY = 340;

    explicit DayScrollView(CGRect frame);

    std::shared_ptr<CalendarDatesToMark> dictEvents;
    std::shared_ptr<DayCollectionView> collectionViewDay;
    // Never shown; only its position is used.
    std::shared_ptr<UILabel> labelWithActualHour;

    // The first call builds the day pages; every call hands them the map and reloads them.
    void setDictEvents(std::shared_ptr<CalendarDatesToMark> events);
    void scrollToAnchor();

    std::string className() const override { return "DayScrollView"; }

private:
    void buildPages();
};
