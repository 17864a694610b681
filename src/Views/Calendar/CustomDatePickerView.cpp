#include "Views/Calendar/CustomDatePickerView.h"

namespace {

UIColor teal() {
    return UIColor::colorWithRed(0.01, 0.73, 0.59, 1);
}

}  // namespace

CustomDatePickerDaysOfWeekView::CustomDatePickerDaysOfWeekView(CGRect frame, const Calendar& calendar)
    : DatePickerDaysOfWeekView(frame, calendar) {
    setBackgroundColor(UIColor::colorWithRGB255(244, 245, 247));
}

CustomDatePickerMonthHeader::CustomDatePickerMonthHeader(CGRect frame) : DatePickerMonthHeader(frame) {
    setBackgroundColor(UIColor::whiteColor());
}

UIColor CustomDatePickerMonthHeader::monthLabelTextColor() const {
    return teal();
}

UIColor CustomDatePickerMonthHeader::currentMonthLabelTextColor() const {
    return teal();
}

UIColor CustomDatePickerDayCell::todayLabelTextColor() const {
    return teal();
}

UIColor CustomDatePickerDayCell::selectedDayImageColor() const {
    return teal();
}

UIColor CustomDatePickerDayCell::selectedTodayImageColor() const {
    return teal();
}

CustomDatePickerView::CustomDatePickerView(CGRect frame, Calendar calendar)
    : DatePickerView(frame, std::move(calendar),
                     DatePickerParts::of<CustomDatePickerDaysOfWeekView, CustomDatePickerCollectionViewLayout,
                                         CustomDatePickerCollectionView, CustomDatePickerMonthHeader,
                                         CustomDatePickerDayCell>()) {}
