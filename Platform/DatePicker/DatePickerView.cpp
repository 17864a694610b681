/*
 * Runs a list of months in which each section number is a distance in months from firstMonth_, and
 * each item number after the header is a distance in days from the start of the month's first
 * week. dateAt and indexPathOf translate between those positions and dates, and both lean on the
 * calendar accepting months and days out of range. Months reads the picker's state whenever the
 * collection asks for counts or cells, so firstMonth_ and monthCount_ must change together and be
 * followed by a reload. The selected day is kept in selectedDate_ as a date, not a position, so it
 * survives a shift of the sections.
 */
#include "Platform/DatePicker/DatePickerView.h"

namespace {

constexpr int kMonthsAround = 12;
constexpr const char* kHeaderIdentifier = "DatePickerMonthHeader";
constexpr const char* kDayIdentifier = "DatePickerDayCell";

}  // namespace

// The months' data source and delegate; owned by the picker, so it never outlives it.
class DatePickerView::Months : public UICollectionViewDataSource, public UICollectionViewDelegate {
public:
    explicit Months(DatePickerView& owner) : owner_(owner) {}

    int numberOfSectionsInCollectionView(UICollectionView&) override { return owner_.monthCount_; }

    int collectionViewNumberOfItemsInSection(UICollectionView&, int section) override {
        // One header and whole weeks of days: a five-week month has 1 + 35 = 36 items.
        return 1 + kDaysPerWeek * owner_.calendar_.numberOfWeeksInMonth(owner_.firstOfMonth(section));
    }

    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(
        UICollectionView& collectionView, const NSIndexPath& indexPath) override {
        const Calendar& calendar = owner_.calendar_;
        Date first = owner_.firstOfMonth(indexPath.section);
        Date now = Date::now();
        if (indexPath.item() == 0) {
            // The cast is unchecked; it holds because the constructor registers a month header
            // factory under this identifier, and a day cell factory under the other.
            auto header = std::static_pointer_cast<DatePickerMonthHeader>(
                collectionView.dequeueReusableCellWithReuseIdentifier(kHeaderIdentifier, indexPath));
            DateComponents month = calendar.components(first), present = calendar.components(now);
            header->show(first, calendar, month.year == present.year && month.month == present.month);
            return header;
        }
        auto cell = std::static_pointer_cast<DatePickerDayCell>(
            collectionView.dequeueReusableCellWithReuseIdentifier(kDayIdentifier, indexPath));
        Date date = owner_.dateAt(indexPath);
        DateComponents parts = calendar.components(date);
        DatePickerDay day;
        day.number = parts.day.value_or(0);
        // The first and last weeks are filled up with days of the neighbouring months. Those dates
        // appear again in their own month's section, so marks and selection are given only to the
        // cell in the date's own month.
        day.isNotThisMonth = calendar.components(first).month != parts.month;
        day.isDayOff = parts.weekday == 1 || parts.weekday == 7;
        day.isToday = calendar.isSameDay(date, now);
        // Weekday 1 is Sunday and 7 is Saturday, whichever day the week begins on.
        day.isPastDate = date < calendar.startOfDay(now);
        auto dataSource = owner_.dataSource_.lock();
        if (dataSource && !day.isNotThisMonth && dataSource->datePickerViewShouldMarkDate(owner_, date))
            day.markColor = dataSource->datePickerViewMarkImageColorForDate(owner_, date);
        cell->show(day);
        bool selected =
            !day.isNotThisMonth && owner_.selectedDate_ && calendar.isSameDay(*owner_.selectedDate_, date);
        // Cells are reused and rebuilt on reload, so the selection is put back here from
        // selectedDate_.
        if (selected) {
            collectionView.selectItemAtIndexPath(indexPath, false, UICollectionViewScrollPositionNone);
        }
        return cell;
    }

    bool collectionViewShouldSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& indexPath) override {
        if (indexPath.item() == 0) return false;
        Date date = owner_.dateAt(indexPath);
        // Filler days can't be chosen, as their own month's section holds the cell that would show
        // the selection.
        if (owner_.calendar_.components(date).month !=
            owner_.calendar_.components(owner_.firstOfMonth(indexPath.section)).month)
            return false;
        auto delegate = owner_.delegate_.lock();
        // Without a delegate each day of the month can be selected. With one, the highlight
        // question comes first, and a refusal there means the second isn't asked.
        return !delegate || (delegate->datePickerViewShouldHighlightDate(owner_, date) &&
                             delegate->datePickerViewShouldSelectDate(owner_, date));
    }

    void collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& indexPath) override {
        Date date = owner_.dateAt(indexPath);
        // Stored before the delegate is told, so that a delegate reading selectedDate() gets the
        // new day.
        owner_.selectedDate_ = date;
        if (auto delegate = owner_.delegate_.lock()) delegate->datePickerViewDidSelectDate(owner_, date);
    }

private:
    DatePickerView& owner_;
};

DatePickerView::DatePickerView(CGRect frame, Calendar calendar, DatePickerParts parts)
    : UIView(frame),
      calendar_(std::move(calendar)),
      parts_(std::move(parts)),
      months_(std::make_shared<Months>(*this)) {
    if (!parts_.daysOfWeekView)
        parts_ = DatePickerParts::of<DatePickerDaysOfWeekView, DatePickerCollectionViewLayout,
                                     DatePickerCollectionView, DatePickerMonthHeader, DatePickerDayCell>();
    CGSize size = frame.size;
    daysOfWeekView_ = parts_.daysOfWeekView(CGRectMake(0, 0, size.width, kDaysOfWeekHeight), calendar_);
    addSubview(daysOfWeekView_);

    auto layout = parts_.layout();
    collectionView_ = parts_.collectionView(
        CGRectMake(0, kDaysOfWeekHeight, size.width, size.height - kDaysOfWeekHeight), layout);
    auto header = parts_.monthHeader;
    auto day = parts_.dayCell;
    // The factories are captured by copy and hold no reference to the picker. Cells start with an
    // empty frame because the layout decides their place.
    collectionView_->registerCellFactory(kHeaderIdentifier, [header] { return header(CGRectZero); });
    collectionView_->registerCellFactory(kDayIdentifier, [day] { return day(CGRectZero); });
    collectionView_->setShowsVerticalScrollIndicator(false);
    addSubview(collectionView_);

    DateComponents present = calendar_.components(Date::now());
    // The month may fall to zero or below, and the calendar carries it into the year before: in
    // March 2016 it is 3 − 12 = −9, which resolves to March 2015.
    firstMonth_ = calendar_.dateFromComponents(
        {.year = present.year, .month = *present.month - kMonthsAround, .day = 1});
    monthCount_ = 2 * kMonthsAround + 1;
    // Connected only after firstMonth_ and monthCount_ are set, since Months answers from them.
    collectionView_->setDataSource(months_);
    collectionView_->setDelegate(months_);
    scrollToDate(Date::now(), false);
}

DatePickerView::~DatePickerView() = default;

void DatePickerView::setDataSource(std::weak_ptr<DatePickerViewDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
    // Marks are fetched while a cell is built, so a new source shows only once the cells are built
    // again.
    reloadData();
}

void DatePickerView::reloadData() {
    collectionView_->reloadData();
}

Date DatePickerView::firstOfMonth(int section) const {
    DateComponents first = calendar_.components(firstMonth_);
    // Months past December carry into later years: section 12 from March 2015 asks for month 15,
    // which is March 2016. A negative section works likewise, and include relies on that.
    return calendar_.dateFromComponents({.year = first.year, .month = *first.month + section, .day = 1});
}

int DatePickerView::leadingDays(Date firstOfMonth) const {
    // The column of the 1st equals the number of filler days before it: 3 for a Wednesday when
    // weeks begin on Sunday.
    return calendar_.columnOfWeekday(calendar_.weekday(firstOfMonth));
}

Date DatePickerView::dateAt(const NSIndexPath& indexPath) const {
    Date first = firstOfMonth(indexPath.section);
    DateComponents month = calendar_.components(first);
    // With 3 leading days, item 4 is day 1 and item 1 is day −2, which the calendar resolves to
    // the third-last day of the month before. Item 0 is the header and has no date, so callers
    // must rule it out first.
    int day = indexPath.item() - leadingDays(first);
    return calendar_.dateFromComponents({.year = month.year, .month = month.month, .day = day});
}

int DatePickerView::sectionOf(const DateComponents& wanted) const {
    DateComponents first = calendar_.components(firstMonth_);
    return (*wanted.year - *first.year) * 12 + (*wanted.month - *first.month);
}

std::optional<NSIndexPath> DatePickerView::indexPathOf(Date date) const {
    DateComponents wanted = calendar_.components(date);
    int section = sectionOf(wanted);
    if (section < 0 || section >= monthCount_) return std::nullopt;
    // The inverse of dateAt for a day in its own month: with 3 leading days the 1st is item 4.
    return NSIndexPath::indexPathForItem(leadingDays(firstOfMonth(section)) + *wanted.day, section);
}

void DatePickerView::include(Date date) {
    int section = sectionOf(calendar_.components(date));
    if (section >= 0 && section < monthCount_) return;
    if (section < 0) {
        // The new first month must be worked out from the old one, so this is done once with the
        // negative section. A section of −3 moves the start back three months and raises the count
        // from 25 to 28; the months already listed then move three sections down.
        firstMonth_ = firstOfMonth(section);
        monthCount_ -= section;
    } else {
        monthCount_ = section + 1;
    }
    collectionView_->reloadData();
}

void DatePickerView::scrollToDate(Date date, bool animated) {
    include(date);
    if (auto indexPath = indexPathOf(date))
        collectionView_->scrollToItemAtIndexPath(NSIndexPath::indexPathForItem(0, indexPath->section),
                                                 UICollectionViewScrollPositionTop, animated);
}

void DatePickerView::selectDate(Date date) {
    include(date);
    selectedDate_ = date;
    // include has just brought the month into the list, so indexPathOf finds a position here.
    collectionView_->selectItemAtIndexPath(indexPathOf(date), false, UICollectionViewScrollPositionNone);
}

std::optional<Date> DatePickerView::dateOfCell(const UICollectionViewCell& cell) {
    auto indexPath = collectionView_->indexPathForCell(cell);
    if (!indexPath || indexPath->item() == 0) return std::nullopt;
    return dateAt(*indexPath);
}
