#pragma once

#include <memory>

#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UILabel.h"
#include "View-Models/Calendar/CalendarEvent.h"

// One lesson's tinted block on a day page: an accent bar, the class name, and the class code,
// address and lesson numbers ("班号:%@", "地址:%@", "课次:%@"). It does not clip its labels.
class EventView : public UIView {
public:
    EventView(CGRect frame, CalendarEventPtr event);

    const CalendarEventPtr event;
    std::shared_ptr<UIView> lineView;
    std::shared_ptr<UILabel> classNameLabel;
    std::shared_ptr<UILabel> classCodeLabel;
    std::shared_ptr<UILabel> addressLabel;
    std::shared_ptr<UILabel> classCountLabel;

    std::string className() const override { return "EventView"; }
};

// The invisible tap area over a lesson block. A person finds it by the block's class-code line,
// which it covers.
class CleanColourButton : public UIButton {
public:
    explicit CleanColourButton(CGRect frame);

    CalendarEventPtr event;

    std::string accessibilityLabel() const override;
    void describe(ScreenDescription& description) const override { (void)description; }

    std::string className() const override { return "CleanColourButton"; }
};

// "班号:%@" with the lesson's class code.
std::string classCodeText(const CalendarEvent& event);
