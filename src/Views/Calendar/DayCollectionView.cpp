/*
 * Pages through the days around the current month, one cell a day. The number of pages and the
 * date of each are worked out from the shared current date, so they hold only until it changes and
 * the view is reloaded. During a swipe the delegate records the starting offset and whether an end
 * was passed; when the movement stops, swipeEnded turns that into a step of one day and sets the
 * new current date.
 */
#include "Views/Calendar/DayCollectionView.h"

#include "Categories/DateUtil.h"
#include "View-Models/Calendar/CalendarManage.h"

// The pages' data source and delegate; owned by the collection view, so it never outlives it.
class DayCollectionView::Pages : public UICollectionViewDataSource,
                                 public UICollectionViewDelegateFlowLayout {
public:
    explicit Pages(DayCollectionView& owner) : owner_(owner) {}

    int collectionViewNumberOfItemsInSection(UICollectionView&, int) override { return numberOfPages(); }

    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(
        UICollectionView& collectionView, const NSIndexPath& indexPath) override {
        auto cell = std::static_pointer_cast<DayCell>(
            collectionView.dequeueReusableCellWithReuseIdentifier(DayCell::kReuseIdentifier, indexPath));
        // The day view that holds the scroll view that holds these pages.
        auto scroll = owner_.superview();
        // Set on each dequeue, as cells are reused. While the pages are not yet inside a scroll
        // view and its container, the cell's delegate stays as it was.
        if (auto container = scroll ? scroll->superview() : nullptr)
            cell->protocol = std::dynamic_pointer_cast<DayCellProtocol>(container);
        cell->date = dateOfPage(indexPath.item());
        const std::vector<CalendarEventPtr>* events = nullptr;
        if (owner_.dictEvents) {
            // The lookup needs map keys equal to the dates dateOfPage makes. The pointer leads
            // into the map itself and is used only during showEvents.
            auto day = owner_.dictEvents->find(cell->date);
            if (day != owner_.dictEvents->end()) events = &day->second;
        }
        cell->showEvents(events);
        return cell;
    }

    CGSize collectionViewLayoutSizeForItemAtIndexPath(UICollectionView& collectionView,
                                                      UICollectionViewLayout&, const NSIndexPath&) override {
        CGSize size = collectionView.bounds().size;
        // One point less than a page, made up by the line spacing of 1: 374 + 1 = 375, so each
        // cell starts on a page boundary.
        return {size.width - 1, size.height};
    }

    void scrollViewWillBeginDragging(UIScrollView& scrollView) override {
        owner_.lastContentOffset = scrollView.contentOffset().x;
    }

    void scrollViewDidScroll(UIScrollView& scrollView) override {
        CGFloat x = scrollView.contentOffset().x;
        // Past the first page the view springs back to where the drag began, so the offsets alone
        // would show no movement; the flag keeps the direction.
        if (x < 0) owner_.boolGoPrevious = true;
        int weeks = numberOfWeekInMonthCount(CalendarManage::sharedManager().currentDate());
        if (x > (7 * weeks + 7) * scrollView.bounds().size.width) owner_.boolGoNext = true;
    }

    void scrollViewDidEndDecelerating(UIScrollView&) override { owner_.swipeEnded(); }

private:
    DayCollectionView& owner_;
};

DayCollectionViewFlowLayout::DayCollectionViewFlowLayout() {
    setScrollDirection(UICollectionViewScrollDirection::Horizontal);
    setMinimumLineSpacing(1);
    setMinimumInteritemSpacing(1);
}

CGSize DayCollectionViewFlowLayout::collectionViewContentSize() const {
    auto* view = collectionView();
    if (!view) return CGSizeZero;
    CGSize size = view->bounds().size;
    // Whole pages, 49 × 375 = 18375 points. Items and the gaps between them add up to one point
    // less, as no gap follows the last.
    return {DayCollectionView::numberOfPages() * size.width, size.height};
}

DayCollectionView::DayCollectionView(CGRect frame)
    : UICollectionView(frame, std::make_shared<DayCollectionViewFlowLayout>()),
      pages_(std::make_shared<Pages>(*this)) {
    setPagingEnabled(true);
    setScrollEnabled(true);
    setBackgroundColor(UIColor::whiteColor());
    CGSize page = frame.size;
    registerCellFactory(DayCell::kReuseIdentifier, [page] {
        return std::make_shared<DayCell>(CGRectMake(0, 0, page.width - 1, page.height));
    });
    setDataSource(pages_);
    setDelegate(pages_);
}

int DayCollectionView::numberOfPages() {
    // Five weeks give 7 × 5 + 14 = 49 pages, enough for days of the neighbouring months at both
    // ends.
    return 7 * numberOfWeekInMonthCount(CalendarManage::sharedManager().currentDate()) + 14;
}

Date DayCollectionView::dateOfPage(int page) {
    DateComponents current = componentsOfDate(CalendarManage::sharedManager().currentDate());
    // Page 7 is the 1st, page 6 is day 0 and page 0 is day -6. This relies on dateWithYear
    // carrying such days into the neighbouring month.
    return dateWithYear(current.year.value_or(0), current.month.value_or(0), page - 6);
}

void DayCollectionView::swipeEnded() {
    auto keep = shared_from_this();
    DateComponents current = componentsOfDate(CalendarManage::sharedManager().currentDate());
    int day = current.day.value_or(1);
    CGFloat x = contentOffset().x;
    // However far the pages moved, the date changes by one day, and going back is tested first.
    // Equal offsets without a flag leave the day as it is.
    if (lastContentOffset > x || boolGoPrevious) {
        --day;
    } else if (lastContentOffset < x || boolGoNext) {
        ++day;
    }
    CalendarManage::sharedManager().setCurrentDate(
        dateWithYear(current.year.value_or(0), current.month.value_or(0), day));
    if (auto delegate = protocol.lock()) delegate->updateHeader();
    // Cleared after the change of date, so that a flag raised by scrolling during it does not
    // count in the next swipe.
    boolGoPrevious = false;
    boolGoNext = false;
}
