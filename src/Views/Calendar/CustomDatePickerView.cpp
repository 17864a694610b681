/*
 * Gives the month picker its look. The part constructors set backgrounds, the colour methods all
 * answer with the same shared teal, and the picker's constructor tells its base which part classes
 * to build itself from.
 */
#include "Views/Calendar/CustomDatePickerView.h"

#include "Categories/ColorUtil.h"

CustomDatePickerDaysOfWeekView::CustomDatePickerDaysOfWeekView(CGRect frame, const Calendar& calendar)
    : DatePickerDaysOfWeekView(frame, calendar) {
    setBackgroundColor(UIColor::colorWithRGB255(244, 245, 247));
}

CustomDatePickerMonthHeader::CustomDatePickerMonthHeader(CGRect frame) : DatePickerMonthHeader(frame) {
    setBackgroundColor(UIColor::whiteColor());
}

UIColor CustomDatePickerMonthHeader::monthLabelTextColor() const {
    return calendarTealColor();
}

UIColor CustomDatePickerMonthHeader::currentMonthLabelTextColor() const {
    return calendarTealColor();
}

UIColor CustomDatePickerDayCell::todayLabelTextColor() const {
    return calendarTealColor();
}

UIColor CustomDatePickerDayCell::selectedDayImageColor() const {
    return calendarTealColor();
}

UIColor CustomDatePickerDayCell::selectedTodayImageColor() const {
    return calendarTealColor();
}

// The base receives types, not objects, so another subclass of a part takes effect only when it is
// named in this list. The calendar is moved into the base and must not be read here afterwards.
CustomDatePickerView::CustomDatePickerView(CGRect frame, Calendar calendar)
    : DatePickerView(frame, std::move(calendar),
                     DatePickerParts::of<CustomDatePickerDaysOfWeekView, CustomDatePickerCollectionViewLayout,
                                         CustomDatePickerCollectionView, CustomDatePickerMonthHeader,
                                         CustomDatePickerDayCell>()) {}
