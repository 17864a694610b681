#pragma once

#include <memory>
#include <optional>

#include "Platform/UIKit/UICollectionViewCell.h"
#include "Platform/UIKit/UILabel.h"

// What a day cell shows of its day.
struct DatePickerDay {
    int number = 0;
    // A leading or trailing day of another month in a month's block.
    bool isNotThisMonth = false;
    bool isDayOff = false;
    bool isToday = false;
    bool isPastDate = false;
    bool isOutOfRange = false;
    // Shows the mark in this colour.
    std::optional<UIColor> markColor;
};

// One day of the month date picker: its number, a marker behind it while selected and a small
// mark below it when the data source asks for one. Its description reads `day "5" today marked
// selected`; days of other months are described as nothing, since they are drawn in the
// background's colour.
class DatePickerDayCell : public UICollectionViewCell {
public:
    explicit DatePickerDayCell(CGRect frame);

    virtual UIColor dayLabelTextColor() const { return UIColor::blackColor(); }
    virtual UIColor dayOffLabelTextColor() const { return UIColor::grayColor(); }
    virtual UIColor pastDayLabelTextColor() const { return UIColor::grayColor(); }
    virtual UIColor pastDayOffLabelTextColor() const { return UIColor::lightGrayColor(); }
    virtual UIColor todayLabelTextColor() const { return UIColor::blueColor(); }
    virtual UIColor notThisMonthLabelTextColor() const { return UIColor::lightGrayColor(); }
    virtual UIColor outOfRangeDayLabelTextColor() const { return UIColor::lightGrayColor(); }
    virtual UIColor selectedDayImageColor() const { return UIColor::blackColor(); }
    virtual UIColor selectedTodayImageColor() const { return UIColor::redColor(); }
    virtual UIColor selectedDayLabelTextColor() const { return UIColor::whiteColor(); }

    std::shared_ptr<UILabel> dateLabel;
    std::shared_ptr<UIView> selectedDayMarker;
    std::shared_ptr<UIView> markView;

    const DatePickerDay& day() const { return day_; }
    void show(const DatePickerDay& day);
    void setSelected(bool selected) override;
    // The colour the day's number is drawn in now.
    UIColor numberColor() const;

    void layoutSubviews() override;
    std::string accessibilityLabel() const override;
    void describe(ScreenDescription& description) const override;
    bool describesSubviews() const override { return false; }

    std::string className() const override { return "DatePickerDayCell"; }

private:
    void refresh();

    DatePickerDay day_;
};
