/*
 * Builds the visible pieces of a month picker and works out where each cell sits. prepareLayout
 * computes the frames of all sections for the collection's present size and stores them;
 * layoutAttributesForItemAtIndexPath afterwards only looks them up, so it knows nothing until a
 * prepare has run. Fonts and colours are read in the layoutSubviews methods and not in the
 * constructors, because a virtual call made from a base constructor would not reach a subclass's
 * override.
 */
#include "Platform/DatePicker/DatePickerParts.h"

#include <cmath>

#include "Platform/Foundation/DateFormatter.h"

DatePickerDaysOfWeekView::DatePickerDaysOfWeekView(CGRect frame, const Calendar& calendar) : UIView(frame) {
    std::vector<std::string> symbols = calendar.shortStandaloneWeekdaySymbols();
    for (int column = 0; column < kDaysPerWeek; ++column) {
        int weekday = calendar.weekdayOfColumn(column);
        auto label = std::make_shared<UILabel>();
        label->setTextAlignment(NSTextAlignment::Center);
        // Weekdays run from 1 to 7 while the symbols are indexed from 0. The list is empty when
        // the locale's names can't be loaded; the label is then added without text, which keeps
        // labels_ and weekdays_ the same length for layoutSubviews.
        if (static_cast<size_t>(weekday) <= symbols.size())
            label->setText(symbols[static_cast<size_t>(weekday - 1)]);
        addSubview(label);
        labels_.push_back(label);
        weekdays_.push_back(weekday);
    }
}

void DatePickerDaysOfWeekView::layoutSubviews() {
    CGSize size = bounds().size;
    CGFloat width = size.width / kDaysPerWeek;
    for (size_t column = 0; column < labels_.size(); ++column) {
        const auto& label = labels_[column];
        label->setFrame(CGRectMake(static_cast<CGFloat>(column) * width, 0, width, size.height));
        label->setFont(dayOfWeekLabelFont());
        label->setTextColor(isWeekend(weekdays_[column]) ? dayOffOfWeekLabelTextColor()
                                                         : dayOfWeekLabelTextColor());
    }
}

DatePickerMonthHeader::DatePickerMonthHeader(CGRect frame)
    : UICollectionViewCell(frame), dateLabel(std::make_shared<UILabel>()) {
    dateLabel->setTextAlignment(NSTextAlignment::Center);
    addSubview(dateLabel);
}

void DatePickerMonthHeader::show(Date firstOfMonth, const Calendar& calendar, bool currentMonth) {
    DateFormatter formatter("LLLL yyyy", calendar.timeZone(), calendar.locale());
    dateLabel->setText(formatter.stringFromDate(firstOfMonth));
    isCurrentMonth = currentMonth;
    // The title's colour is chosen in layoutSubviews, so a reused header needs a new pass to
    // change it.
    setNeedsLayout();
}

void DatePickerMonthHeader::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    dateLabel->setFrame(bounds());
    dateLabel->setFont(monthLabelFont());
    dateLabel->setTextColor(isCurrentMonth ? currentMonthLabelTextColor() : monthLabelTextColor());
}

void DatePickerCollectionView::layoutSubviews() {
    setBackgroundColor(pickerBackgroundColor());
    UICollectionView::layoutSubviews();
}

CGFloat DatePickerCollectionViewLayout::itemWidth() const {
    CGFloat width = collectionView() ? collectionView()->bounds().size.width : 0;
    // Cutting down, not rounding, keeps the row within the width: 375 gives 363 / 7 = 51.857, and
    // seven of those with the six gaps make 374.999.
    return std::floor((width - (kDaysPerWeek - 1) * kItemSpacing) / kDaysPerWeek * 1000) / 1000;
}

CGSize DatePickerCollectionViewLayout::selfItemSize() const {
    return {itemWidth(), itemWidth()};
}

void DatePickerCollectionViewLayout::prepareLayout() {
    frames_.clear();
    contentSize_ = CGSizeZero;
    UICollectionView* view = collectionView();
    // Without a collection view the frames stay empty, and lookups answer nullopt.
    if (!view) return;
    preparedForSize_ = view->bounds().size;
    CGSize item = selfItemSize();
    CGFloat y = 0;
    for (int section = 0; section < view->numberOfSections(); ++section) {
        // The header's frame comes first so that an item's number is also its index in this
        // vector.
        std::vector<CGRect> frames{CGRectMake(0, y, preparedForSize_.width, monthHeaderHeight())};
        y += monthHeaderHeight();
        // The header counts as an item, so it is taken off; the lower bound covers a section that
        // reports no items.
        int days = std::max(0, view->numberOfItemsInSection(section) - 1);
        for (int day = 0; day < days; ++day) {
            int column = day % kDaysPerWeek, row = day / kDaysPerWeek;
            frames.push_back(CGRectMake(column * (item.width + kItemSpacing),
                                        y + row * (item.height + kItemSpacing), item.width, item.height));
        }
        // Rounds up to whole rows: 35 days give 5, 36 would give 6. Each row, the last included,
        // adds its spacing, so with items of 44 and a header of 44 a five-week month takes 44 + 5
        // × 46 = 274.
        int rows = (days + kDaysPerWeek - 1) / kDaysPerWeek;
        y += rows * (item.height + kItemSpacing);
        frames_.push_back(std::move(frames));
    }
    contentSize_ = {preparedForSize_.width, y};
}

std::optional<UICollectionViewLayoutAttributes>
DatePickerCollectionViewLayout::layoutAttributesForItemAtIndexPath(const NSIndexPath& indexPath) const {
    if (indexPath.section < 0 || indexPath.section >= static_cast<int>(frames_.size())) return std::nullopt;
    const auto& frames = frames_[static_cast<size_t>(indexPath.section)];
    if (indexPath.item() < 0 || indexPath.item() >= static_cast<int>(frames.size())) return std::nullopt;
    return UICollectionViewLayoutAttributes{indexPath, frames[static_cast<size_t>(indexPath.item())]};
}

bool DatePickerCollectionViewLayout::shouldInvalidateLayoutForBoundsChange(CGRect newBounds) const {
    // Compares sizes only: a change of origin, as in scrolling, keeps the computed frames.
    return newBounds.size != preparedForSize_;
}
