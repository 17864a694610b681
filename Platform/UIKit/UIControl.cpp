/*
 * Keeps a list of actions, each with a mask of events, and runs those whose mask overlaps the
 * event sent. A touch arrives either whole, through tap(), or in stages through the touches
 * methods. Both routes change the highlight before sending, so an action reads the state that goes
 * with its event.
 */
#include "Platform/UIKit/UIControl.h"

UIControlState UIControl::state() const {
    unsigned s = UIControlStateNormal;
    if (highlighted_) s |= UIControlStateHighlighted;
    if (!enabled_) s |= UIControlStateDisabled;
    if (selected_) s |= UIControlStateSelected;
    return static_cast<UIControlState>(s);
}

void UIControl::addTarget(const std::shared_ptr<Object>& target, Action action, UIControlEvents events) {
    if (!action) return;
    // hasTarget is stored because a weak pointer that was never set and one whose target has died
    // both lock to null.
    actions_.push_back({target != nullptr, target, std::move(action), events});
}

void UIControl::removeTarget(const std::shared_ptr<Object>& target, UIControlEvents events) {
    for (auto& entry : actions_) {
        auto locked = entry.target.lock();
        // A null target matches every entry; otherwise entries added without a target stay.
        if (!target || (entry.hasTarget && locked == target)) {
            // Clears just the given bits: an entry for 0xFFF with Touch Down removed keeps 0xFFE.
            // Entries left with no events are dropped after the loop.
            entry.events = static_cast<UIControlEvents>(entry.events & ~static_cast<unsigned>(events));
        }
    }
    std::erase_if(actions_, [](const TargetAction& entry) { return entry.events == 0; });
}

UIControlEvents UIControl::allControlEvents() const {
    unsigned events = 0;
    for (const auto& entry : actions_) events |= entry.events;
    return static_cast<UIControlEvents>(events);
}

void UIControl::sendActionsForControlEvents(UIControlEvents events) {
    auto self = std::static_pointer_cast<UIControl>(shared_from_this());
    // Copy: an action may add or remove actions, or release the control's owner.
    auto actions = actions_;
    for (const auto& entry : actions) {
        if ((entry.events & events) == 0) continue;
        // Checked at each entry's turn, so a target released by an earlier action is skipped.
        if (entry.hasTarget && entry.target.expired()) continue;
        entry.action(self);
    }
}

bool UIControl::tap() {
    if (!isTappable()) return false;
    // Holds the control through both sends, since a Touch Down action may drop its last owner.
    auto keep = shared_from_this();
    setHighlighted(true);
    sendActionsForControlEvents(UIControlEventTouchDown);
    setHighlighted(false);
    sendActionsForControlEvents(UIControlEventTouchUpInside);
    return true;
}

void UIControl::touchesBegan(const std::vector<UITouch>& touches) {
    (void)touches;
    if (!enabled_) return;
    setHighlighted(true);
    sendActionsForControlEvents(UIControlEventTouchDown);
}

void UIControl::touchesEnded(const std::vector<UITouch>& touches) {
    if (!enabled_) return;
    setHighlighted(false);
    // The first touch decides; an empty list counts as outside.
    bool inside = !touches.empty() && pointInside(touches.front().locationInView(this));
    sendActionsForControlEvents(inside ? UIControlEventTouchUpInside : UIControlEventTouchUpOutside);
}

void UIControl::touchesCancelled(const std::vector<UITouch>& touches) {
    (void)touches;
    // Done even when disabled, so a control disabled during a touch still loses its highlight.
    setHighlighted(false);
    sendActionsForControlEvents(UIControlEventTouchCancel);
}

std::string UIControl::stateSuffix() const {
    std::string suffix;
    if (!enabled_) suffix += " disabled";
    if (selected_) suffix += " selected";
    return suffix;
}
