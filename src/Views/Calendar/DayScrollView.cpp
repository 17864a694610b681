/*
 * Holds the day pages in a vertical scroll view that starts at the anchor. The first map of events
 * triggers the building: pages, hidden anchor label, content size, then the first scroll. Later
 * maps reuse those pages. The pages take their width from the bounds at that first call, so the
 * view needs its size by then.
 */
#include "Views/Calendar/DayScrollView.h"

#include "Categories/DateUtil.h"
#include "View-Models/Calendar/CalendarManage.h"

namespace {

// The day pages reach this far below the grid.
constexpr CGFloat kPagesOverhang = 50;

}  // namespace

DayScrollView::DayScrollView(CGRect frame) : UIScrollView(frame) {
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
}

void DayScrollView::setDictEvents(std::shared_ptr<CalendarDatesToMark> events) {
    dictEvents = std::move(events);
    if (!collectionViewDay) buildPages();
    collectionViewDay->dictEvents = dictEvents;
    collectionViewDay->reloadData();
}

void DayScrollView::buildPages() {
    CGFloat width = bounds().size.width;
    CGFloat gridHeight = ViewWithHourLines::totalHeight();
    collectionViewDay =
        std::make_shared<DayCollectionView>(CGRectMake(0, 0, width, gridHeight + kPagesOverhang));
    int day = componentsOfDate(CalendarManage::sharedManager().currentDate()).day.value_or(1);
    // Seven pages come before the 1st, so day 15 is page 21.
    collectionViewDay->scrollToItemAtIndexPath(
        NSIndexPath::indexPathForItem(DayCollectionView::pageOfDay(day), 0),
        UICollectionViewScrollPositionLeft, false);
    addSubview(collectionViewDay);

    labelWithActualHour = ViewWithHourLines::labelWithAssignHourWithWidth(width, beginningOfDay(Date::now()));
    labelWithActualHour->setHidden(true);
    CGRect anchor = labelWithActualHour->frame();
    anchor.origin.y = kAnchorY;
    labelWithActualHour->setFrame(anchor);

    CGRect pages = collectionViewDay->frame();
    // The overhang is taken off again, so the scroll range ends with the grid. The size is set
    // before scrollToAnchor, which needs a range to scroll in.
    setContentSize({width, pages.origin.y + pages.size.height - kPagesOverhang});
    scrollToAnchor();
    setBounces(false);
}

void DayScrollView::scrollToAnchor() {
    CGSize size = bounds().size;
    // The rectangle is as large as the view, so making it visible brings the anchor to the top
    // edge, provided the content reaches far enough below it.
    scrollRectToVisible(CGRectMake(0, labelWithActualHour ? labelWithActualHour->frame().origin.y : kAnchorY,
                                   size.width, size.height),
                        false);
}
