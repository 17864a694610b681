#pragma once

#include <memory>

#include "Platform/Foundation/Date.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UICollectionViewCell.h"

// One day of the week strip. Selected, it shows its number in white on a circle, red when it is
// today and black otherwise; unselected, in grey on weekends and black on other days. Its
// selection is only this look: the control's own selected state is left alone.
class DayHeaderButton : public UIButton {
public:
    explicit DayHeaderButton(CGRect frame);

    Date date;
    // Whether its day has lessons; the description says so as the month view's days do.
    bool marked = false;

    void setSelected(bool selected) override;

    std::string className() const override { return "DayHeaderButton"; }

protected:
    std::string stateSuffix() const override;
};

// A cell of the week strip: the day's button and a small dot, teal while the day has lessons.
class DayHeaderCell : public UICollectionViewCell {
public:
    static constexpr const char* kReuseIdentifier = "CalendarDayCell_Identifier";

    explicit DayHeaderCell(CGRect frame);

    std::shared_ptr<DayHeaderButton> button;
    std::shared_ptr<UIView> datesToMark;

    Date date() const { return date_; }
    void setDate(Date date);
    bool isDateToMark() const { return isDateToMark_; }
    void setIsDateToMark(bool marked);

    std::string className() const override { return "DayHeaderCell"; }

private:
    Date date_;
    bool isDateToMark_ = false;
};
