/*
 * Adapts a general month picker by subclassing its parts and overriding their colours and item
 * height. The parts do not know each other; the picker class at the end brings them together by
 * passing their types to its base.
 */
#pragma once

#include "Platform/DatePicker/DatePickerView.h"

// The schedule's month view: the month date picker in the schedule's colours, 57-point days, and
// a weekday strip that the day view shares.

class CustomDatePickerDaysOfWeekView : public DatePickerDaysOfWeekView {
public:
    // `calendar` must be the one that lays out the days under the names.
    CustomDatePickerDaysOfWeekView(CGRect frame, const Calendar& calendar);

    // The same black that the day cell gives days off, so a weekday's name and the days under it
    // agree.
    UIColor dayOffOfWeekLabelTextColor() const override { return UIColor::blackColor(); }

    std::string className() const override { return "CustomDatePickerDaysOfWeekView"; }
};

// Both text colours are the same teal, so the current month's title does not stand out from the
// others.
class CustomDatePickerMonthHeader : public DatePickerMonthHeader {
public:
    explicit CustomDatePickerMonthHeader(CGRect frame);

    UIColor monthLabelTextColor() const override;
    UIColor currentMonthLabelTextColor() const override;

    std::string className() const override { return "CustomDatePickerMonthHeader"; }
};

// Days past, off or out of range are all plain black, which leaves teal to mark today and the
// selection. The colour alone does not tell whether a day is out of range.
class CustomDatePickerDayCell : public DatePickerDayCell {
public:
    using DatePickerDayCell::DatePickerDayCell;

    UIColor todayLabelTextColor() const override;
    UIColor selectedDayImageColor() const override;
    UIColor selectedTodayImageColor() const override;
    UIColor pastDayOffLabelTextColor() const override { return UIColor::blackColor(); }
    UIColor outOfRangeDayLabelTextColor() const override { return UIColor::blackColor(); }
    UIColor pastDayLabelTextColor() const override { return UIColor::blackColor(); }
    UIColor dayOffLabelTextColor() const override { return UIColor::blackColor(); }
    // Other months' days vanish into the white background.
    UIColor notThisMonthLabelTextColor() const override { return UIColor::whiteColor(); }

    std::string className() const override { return "CustomDatePickerDayCell"; }
};

// Behaves exactly as its base; only the class name differs.
class CustomDatePickerCollectionView : public DatePickerCollectionView {
public:
    using DatePickerCollectionView::DatePickerCollectionView;
    std::string className() const override { return "CustomDatePickerCollectionView"; }
};

class CustomDatePickerCollectionViewLayout : public DatePickerCollectionViewLayout {
public:
    static constexpr CGFloat kItemHeight = 57;

    // The width still comes from the base and only the height is fixed: six rows of weeks take 6 ×
    // 57 = 342 points, any spacing aside.
    CGSize selfItemSize() const override { return {itemWidth(), kItemHeight}; }
    std::string className() const override { return "CustomDatePickerCollectionViewLayout"; }
};

class CustomDatePickerView : public DatePickerView {
public:
    CustomDatePickerView(CGRect frame, Calendar calendar);
    std::string className() const override { return "CustomDatePickerView"; }
};
