#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Platform/UIKit/UIView.h"

enum UIControlState : unsigned {
    UIControlStateNormal = 0,
    UIControlStateHighlighted = 1u << 0,
    UIControlStateDisabled = 1u << 1,
    UIControlStateSelected = 1u << 2,
};
inline UIControlState operator|(UIControlState a, UIControlState b) {
    return static_cast<UIControlState>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

enum UIControlEvents : unsigned {
    UIControlEventTouchDown = 1u << 0,
    UIControlEventTouchDownRepeat = 1u << 1,
    UIControlEventTouchDragInside = 1u << 2,
    UIControlEventTouchDragOutside = 1u << 3,
    UIControlEventTouchDragEnter = 1u << 4,
    UIControlEventTouchDragExit = 1u << 5,
    UIControlEventTouchUpInside = 1u << 6,
    UIControlEventTouchUpOutside = 1u << 7,
    UIControlEventTouchCancel = 1u << 8,
    UIControlEventValueChanged = 1u << 12,
    UIControlEventEditingDidBegin = 1u << 16,
    UIControlEventEditingChanged = 1u << 17,
    UIControlEventEditingDidEnd = 1u << 18,
    UIControlEventEditingDidEndOnExit = 1u << 19,
    UIControlEventAllTouchEvents = 0x00000FFFu,
    UIControlEventAllEditingEvents = 0x000F0000u,
    UIControlEventAllEvents = 0xFFFFFFFFu,
};
inline UIControlEvents operator|(UIControlEvents a, UIControlEvents b) {
    return static_cast<UIControlEvents>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// Base of the controls: enabled, selected and highlighted state, and target-actions fired by
// control events. tap() is what a person's tap does: it fires Touch Up Inside only when the
// control is enabled, visible and takes touches along its whole tree.
//
//   button->addTarget(screen, &LoginScreen::loginPressed, UIControlEventTouchUpInside);
//   button->tap();
class UIControl : public UIView {
public:
    using Action = std::function<void(const std::shared_ptr<UIControl>& sender)>;

    using UIView::UIView;

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected) { selected_ = selected; }
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    UIControlState state() const;

    // A null `target` always fires; otherwise the action fires only while the target lives
    // (the control holds it weakly, as UIKit does not retain targets).
    void addTarget(const std::shared_ptr<Object>& target, Action action, UIControlEvents events);
    template <class T>
    void addTarget(const std::shared_ptr<T>& target, void (T::*method)(), UIControlEvents events) {
        std::weak_ptr<T> weak = target;
        addTarget(
            std::static_pointer_cast<Object>(target),
            [weak, method](const auto&) {
                if (auto t = weak.lock()) ((*t).*method)();
            },
            events);
    }
    template <class T>
    void addTarget(const std::shared_ptr<T>& target, void (T::*method)(const std::shared_ptr<UIControl>&),
                   UIControlEvents events) {
        std::weak_ptr<T> weak = target;
        addTarget(
            std::static_pointer_cast<Object>(target),
            [weak, method](const std::shared_ptr<UIControl>& sender) {
                if (auto t = weak.lock()) ((*t).*method)(sender);
            },
            events);
    }
    // Removes the actions of `target` (every target when null) for the given events.
    void removeTarget(const std::shared_ptr<Object>& target,
                      UIControlEvents events = UIControlEventAllEvents);
    // The events that have at least one action.
    UIControlEvents allControlEvents() const;
    // Whether a person's tap sets anything off besides the control's own look: an action for some
    // event, or what the kind does by itself (a tab chosen, a wheel turned).
    virtual bool setsOffActions() const { return allControlEvents() != 0; }

    // Fires the actions registered for any of `events`, in the order they were added.
    void sendActionsForControlEvents(UIControlEvents events);

    // A person's tap: Touch Down, then Touch Up Inside, when the control is enabled and takes
    // touches; returns whether it did. Subclasses change what a tap does to their state
    // (a switch flips, a segment is chosen) before the actions fire.
    virtual bool tap();
    bool isTappable() const { return enabled_ && isInteractiveInTree(); }

    // Touches: a touch that ends inside the control fires Touch Up Inside.
    void touchesBegan(const std::vector<UITouch>& touches) override;
    void touchesEnded(const std::vector<UITouch>& touches) override;
    bool handlesTouches() const override { return true; }
    void touchesCancelled(const std::vector<UITouch>& touches) override;

    std::string className() const override { return "UIControl"; }

protected:
    // The state words a description shows after the control's text: " disabled", " selected".
    virtual std::string stateSuffix() const;

private:
    struct TargetAction {
        bool hasTarget;
        std::weak_ptr<Object> target;
        Action action;
        UIControlEvents events;
    };

    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    std::vector<TargetAction> actions_;
};

using UIControlPtr = std::shared_ptr<UIControl>;
