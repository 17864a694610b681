/*
 * Lays out the current date's month as week pages and turns taps and swipes into a new current
 * date. Nothing about the month is stored: the item count, content width and item dates are worked
 * out from CalendarManage's current date when asked for, so they shift once that date enters
 * another month. dateOfItem turns items into dates and scrollToDate does the reverse, so the two
 * formulas must change together. The scroll callbacks record where a drag began and whether it
 * passed a limit, and swipeEnded reads that record when scrolling stops.
 */
#include "Views/Calendar/DayHeaderCollectionView.h"

#include <algorithm>

#include "Categories/ColorUtil.h"
#include "Categories/DateUtil.h"
#include "View-Models/Calendar/CalendarManage.h"

namespace {

constexpr int kStripSunday = 1;

DateComponents currentParts() {
    return componentsOfDate(CalendarManage::sharedManager().currentDate());
}

// Counted in Sunday weeks like the rest of the strip. A 31-day month that begins on a Saturday
// needs 6 + 31 = 37 places, hence 6 rows.
int weekRows() {
    return DayHeaderCollectionView::weekCalendar().numberOfWeeksInMonth(
        CalendarManage::sharedManager().currentDate());
}

// The days of the current date's month's first week that come before its 1st.
int daysBeforeTheFirst() {
    DateComponents current = currentParts();
    Calendar week = DayHeaderCollectionView::weekCalendar();
    return week.columnOfWeekday(
        week.weekday(dateWithYear(current.year.value_or(0), current.month.value_or(0), 1)));
}

}  // namespace

// The strip's data source and delegate; owned by the strip, so it never outlives it.
class DayHeaderCollectionView::Days : public UICollectionViewDataSource,
                                      public UICollectionViewDelegateFlowLayout {
public:
    explicit Days(DayHeaderCollectionView& owner) : owner_(owner) {}

    int collectionViewNumberOfItemsInSection(UICollectionView&, int) override { return numberOfItems(); }

    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(
        UICollectionView& collectionView, const NSIndexPath& indexPath) override {
        int item = indexPath.item();
        Date day = dateOfItem(item);
        auto cell =
            std::static_pointer_cast<DayHeaderCell>(collectionView.dequeueReusableCellWithReuseIdentifier(
                DayHeaderCell::kReuseIdentifier, indexPath));
        // The action is held by a button inside the strip's own cells, so a strong capture would
        // make a cycle and keep the strip alive.
        std::weak_ptr<DayHeaderCollectionView> weak =
            std::static_pointer_cast<DayHeaderCollectionView>(owner_.shared_from_this());
        cell->button->addTarget(
            nullptr,
            [weak](const std::shared_ptr<UIControl>& sender) {
                if (auto self = weak.lock()) self->dayButton(sender);
            },
            UIControlEventTouchUpInside);
        // setSelected below reads the button's date, so the date goes in first.
        cell->setDate(day);
        // Before the lessons arrive no day is marked.
        const auto& marked = CalendarManage::sharedManager().datesToMarkArray();
        // The search compares whole Date values, so a mark counts only if it equals the date
        // dateOfItem gives, not merely the same day.
        if (!marked.empty())
            cell->setIsDateToMark(std::find(marked.begin(), marked.end(), day) != marked.end());
        cell->button->setTitle(std::to_string(componentsOfDate(day).day.value_or(0)), UIControlStateNormal);
        cell->button->setSelected(isTheSameDateTheCompA(componentsOfDate(day), currentParts()));
        cell->button->setTag(item);
        return cell;
    }

    CGSize collectionViewLayoutSizeForItemAtIndexPath(UICollectionView& collectionView,
                                                      UICollectionViewLayout&, const NSIndexPath&) override {
        CGSize size = collectionView.bounds().size;
        return {size.width / kDaysPerWeek, size.height};
    }
    CGFloat collectionViewLayoutMinimumLineSpacingForSectionAtIndex(UICollectionView&,
                                                                    UICollectionViewLayout&, int) override {
        return 0;
    }
    CGFloat collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(UICollectionView&,
                                                                         UICollectionViewLayout&,
                                                                         int) override {
        return 0;
    }

    void scrollViewWillBeginDragging(UIScrollView& scrollView) override {
        owner_.lastContentOffset = scrollView.contentOffset().x;
    }

    void scrollViewDidScroll(UIScrollView& scrollView) override {
        CGFloat x = scrollView.contentOffset().x;
        if (x < 0) owner_.boolGoPrevious = true;
        if (x > (weekRows() - 1) * scrollView.bounds().size.width) owner_.boolGoNext = true;
    }

    void scrollViewDidEndDecelerating(UIScrollView&) override { owner_.swipeEnded(); }

private:
    DayHeaderCollectionView& owner_;
};

CustomDayCollectionViewFlowLayout::CustomDayCollectionViewFlowLayout() {
    setScrollDirection(UICollectionViewScrollDirection::Horizontal);
}

CGSize CustomDayCollectionViewFlowLayout::collectionViewContentSize() const {
    auto* view = collectionView();
    if (!view) return CGSizeZero;
    CGSize size = view->bounds().size;
    // Must agree with numberOfItems: with 5 rows there are 7 × 5 + 14 = 49 items, which fill 5 + 2
    // = 7 pages.
    return {(weekRows() + 2) * size.width, size.height};
}

std::optional<UICollectionViewLayoutAttributes>
CustomDayCollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(const NSIndexPath& indexPath) const {
    auto attributes = UICollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(indexPath);
    auto* view = collectionView();
    if (!attributes || !view) return attributes;
    // Edge to edge, each placed by multiplying rather than by adding up sevenths, so that every
    // week starts exactly at its page.
    attributes->frame.origin.x = indexPath.item() * view->bounds().size.width / kDaysPerWeek;
    return attributes;
}

DayHeaderCollectionView::DayHeaderCollectionView(CGRect frame)
    : UICollectionView(frame, std::make_shared<CustomDayCollectionViewFlowLayout>()),
      days_(std::make_shared<Days>(*this)) {
    setBackgroundColor(lighterGrayCustom());
    CGSize item{frame.size.width / kDaysPerWeek, frame.size.height};
    registerCellFactory(DayHeaderCell::kReuseIdentifier, [item] {
        return std::make_shared<DayHeaderCell>(CGRectMake(0, 0, item.width, item.height));
    });
    setScrollEnabled(true);
    setPagingEnabled(true);
    setDataSource(days_);
    setDelegate(days_);
}

// The buttons cover the strip, and UIKit by default does not cancel touches in a UIControl, so
// without this a drag that begins on a day might not scroll.
bool DayHeaderCollectionView::touchesShouldCancelInContentView(const std::shared_ptr<UIView>&) const {
    return true;
}

Calendar DayHeaderCollectionView::weekCalendar() {
    Calendar calendar = Calendar::currentCalendar();
    calendar.setFirstWeekday(kStripSunday);
    return calendar;
}

int DayHeaderCollectionView::numberOfItems() {
    return kDaysPerWeek * weekRows() + 14;
}

// In a month that begins on a Wednesday, three days come before the 1st: item 10 gives 10 − 7 + 1
// − 3 = day 1, and item 0 gives day −9, in the month before.
Date DayHeaderCollectionView::dateOfItem(int item) {
    DateComponents current = currentParts();
    return dateWithYear(current.year.value_or(0), current.month.value_or(0),
                        item - kDaysPerWeek + 1 - daysBeforeTheFirst());
}

void DayHeaderCollectionView::scrollToDate(Date date) {
    // With three days before the 1st, day 15 is item 15 + 7 − 1 + 3 = 24, and 24 / 7 = 3 in whole
    // numbers, so the offset is three widths.
    int item = componentsOfDate(date).day.value_or(1) + kDaysPerWeek - 1 + daysBeforeTheFirst();
    int week = item / kDaysPerWeek;
    // The week's Saturday at the right edge: the strip shows exactly that week's page.
    setContentOffset({week * bounds().size.width, contentOffset().y});
}

void DayHeaderCollectionView::dayButton(const std::shared_ptr<UIControl>& sender) {
    auto button = std::dynamic_pointer_cast<DayHeaderButton>(sender);
    if (!button) return;
    // Keeps the strip alive to the end of the method, even if the delegate lets go of it during
    // the call.
    auto keep = shared_from_this();
    if (auto delegate = protocol.lock()) delegate->daySelected(button->date);
    CalendarManage::sharedManager().setCurrentDate(button->date);
    // The circle follows the current date, so the cells are rebuilt only after it has changed.
    reloadData();
}

void DayHeaderCollectionView::swipeEnded() {
    auto keep = shared_from_this();
    Date old = CalendarManage::sharedManager().currentDate();
    DateComponents parts = componentsOfDate(old);
    int day = parts.day.value_or(1);
    CGFloat x = contentOffset().x;
    // Only the direction between the drag's start and the resting offset counts, not the distance,
    // so the date moves by one week at most.
    if (lastContentOffset > x || boolGoPrevious) {
        day -= kDaysPerWeek;
    } else if (lastContentOffset < x || boolGoNext) {
        day += kDaysPerWeek;
    }
    if (auto delegate = protocol.lock()) delegate->daySelected(old);
    // The day may fall outside the month and rolls over: 3 March less 7 is day −4, which is 24
    // February when that month has 28 days.
    CalendarManage::sharedManager().setCurrentDate(Calendar::currentCalendar().dateFromComponents(
        {.year = parts.year, .month = parts.month, .day = day, .hour = parts.hour, .minute = parts.minute}));
    // Cleared here, or a limit passed in this swipe would steer the next one.
    boolGoPrevious = false;
    boolGoNext = false;
}
