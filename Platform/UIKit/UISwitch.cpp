/*
 * Flips a switch on a tap or on a touch that ends inside it, storing the new state before Value
 * Changed fires so that handlers read it.
 */
#include "Platform/UIKit/UISwitch.h"

#include "Platform/UIKit/ScreenDescription.h"

bool UISwitch::tap() {
    if (!isTappable()) return false;
    on_ = !on_;
    sendActionsForControlEvents(UIControlEventValueChanged);
    return true;
}

void UISwitch::touchesEnded(const std::vector<UITouch>& touches) {
    if (!isEnabled()) return;
    // Cleared before the inside test, so a finger lifted outside also ends the highlight.
    setHighlighted(false);
    if (touches.empty() || !pointInside(touches.front().locationInView(this))) return;
    on_ = !on_;
    sendActionsForControlEvents(UIControlEventValueChanged);
}

void UISwitch::describe(ScreenDescription& description) const {
    std::string line = "switch";
    if (!accessibilityLabel().empty()) line += " " + quotedForDescription(accessibilityLabel());
    description.addLine(line + (on_ ? " on" : " off") + stateSuffix());
}
