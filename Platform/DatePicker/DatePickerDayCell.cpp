/*
 * Draws one day of a month grid from the DatePickerDay it was last given and its selection state.
 * show() and setSelected() both end in refresh(), which sets the colours and hides or shows the
 * marker and the mark, so the two can come in either order. Layout depends on the cell's size
 * alone.
 */
#include "Platform/DatePicker/DatePickerDayCell.h"

#include <algorithm>

namespace {

constexpr CGFloat kMarkSize = 6;

}  // namespace

DatePickerDayCell::DatePickerDayCell(CGRect frame)
    : UICollectionViewCell(frame),
      dateLabel(std::make_shared<UILabel>()),
      selectedDayMarker(std::make_shared<UIView>()),
      markView(std::make_shared<UIView>()) {
    selectedDayMarker->setHidden(true);
    selectedDayMarker->setUserInteractionEnabled(false);
    markView->setHidden(true);
    markView->setUserInteractionEnabled(false);
    markView->layer().cornerRadius = kMarkSize / 2;
    dateLabel->setTextAlignment(NSTextAlignment::Center);
    // Later subviews lie on top, so the marker must be added before the label or it would cover
    // the number.
    addSubview(selectedDayMarker);
    addSubview(dateLabel);
    addSubview(markView);
}

void DatePickerDayCell::show(const DatePickerDay& day) {
    day_ = day;
    dateLabel->setText(std::to_string(day.number));
    refresh();
}

void DatePickerDayCell::setSelected(bool selected) {
    // The base class goes first, since refresh() reads the new state through isSelected().
    UICollectionViewCell::setSelected(selected);
    refresh();
}

// The first matching case wins: a selected day out of range takes the selected colour, and today
// out of range takes the out-of-range colour. Being a day off counts only for days that match none
// of the earlier cases.
UIColor DatePickerDayCell::numberColor() const {
    if (day_.isNotThisMonth) return notThisMonthLabelTextColor();
    if (isSelected()) return selectedDayLabelTextColor();
    if (day_.isOutOfRange) return outOfRangeDayLabelTextColor();
    if (day_.isToday) return todayLabelTextColor();
    if (day_.isPastDate) return day_.isDayOff ? pastDayOffLabelTextColor() : pastDayLabelTextColor();
    return day_.isDayOff ? dayOffLabelTextColor() : dayLabelTextColor();
}

void DatePickerDayCell::refresh() {
    bool shown = !day_.isNotThisMonth;
    dateLabel->setTextColor(numberColor());
    selectedDayMarker->setHidden(!(shown && isSelected()));
    selectedDayMarker->setBackgroundColor(day_.isToday ? selectedTodayImageColor() : selectedDayImageColor());
    markView->setHidden(!(shown && day_.markColor));
    // Without a mark the old colour stays on the view, which is hidden by then.
    if (day_.markColor) markView->setBackgroundColor(*day_.markColor);
}

void DatePickerDayCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    CGSize size = bounds().size;
    // In a cell of 50 by 40 the side is 28, so the marker sits at (11, 6) and its radius of 14
    // makes it a circle.
    CGFloat side = std::min(size.width, size.height) * 0.7;
    selectedDayMarker->setFrame(CGRectMake((size.width - side) / 2, (size.height - side) / 2, side, side));
    selectedDayMarker->layer().cornerRadius = side / 2;
    dateLabel->setFrame(bounds());
    // Centred, with 4 points left below it: in the same cell the mark sits at (22, 30).
    markView->setFrame(
        CGRectMake((size.width - kMarkSize) / 2, size.height - kMarkSize - 4, kMarkSize, kMarkSize));
}

std::string DatePickerDayCell::accessibilityLabel() const {
    return day_.isNotThisMonth ? "" : std::to_string(day_.number);
}

void DatePickerDayCell::describe(ScreenDescription& description) const {
    if (day_.isNotThisMonth) return;
    std::string line = "day " + quotedForDescription(std::to_string(day_.number));
    if (day_.isToday) line += " today";
    if (day_.markColor) line += " marked";
    if (isSelected()) line += " selected";
    description.addLine(line);
}
