#pragma once

#include <string>

#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UIControl.h"

// An on/off switch: a tap flips it and then fires Value Changed. Its description line:
// `switch on` or `switch off`, with the accessibility label (the row's text) when one is set.
class UISwitch : public UIControl {
public:
    using UIControl::UIControl;

    bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false) {
        (void)animated;
        on_ = on;
    }
    const UIColor& onTintColor() const { return onTintColor_; }
    void setOnTintColor(const UIColor& color) { onTintColor_ = color; }

    bool tap() override;
    void touchesEnded(const std::vector<UITouch>& touches) override;
    void describe(ScreenDescription& description) const override;

    std::string className() const override { return "UISwitch"; }

private:
    bool on_ = false;
    UIColor onTintColor_ = UIColor::colorWithRGB255(76, 217, 100);
};
