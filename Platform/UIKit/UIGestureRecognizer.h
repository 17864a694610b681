#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Platform/Foundation/Object.h"
#include "Platform/UIKit/Geometry.h"
#include "Platform/UIKit/UITouch.h"

class UIView;
class UIGestureRecognizer;

enum class UIGestureRecognizerState { Possible, Began, Changed, Ended, Cancelled, Failed };

// What a recogniser asks its delegate before it takes a touch; the defaults allow.
class UIGestureRecognizerDelegate {
public:
    virtual ~UIGestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) {
        (void)recognizer;
        return true;
    }
    virtual bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer& recognizer, const UITouch& touch) {
        (void)recognizer, (void)touch;
        return true;
    }
};

// Base of the gesture recognisers: the view it is attached to, whether it is enabled, its
// state, and the target-actions it fires when its gesture is recognised. The kinds of gesture
// (tap, long press, swipe, pan) derive from it and decide when to fire.
class UIGestureRecognizer : public Object {
public:
    using Action = std::function<void(const std::shared_ptr<UIGestureRecognizer>& recognizer)>;

    UIGestureRecognizer() = default;
    explicit UIGestureRecognizer(Action action) { addTarget(nullptr, std::move(action)); }

    // A null `target` always fires; otherwise the action fires only while the target lives
    // (the recogniser holds it weakly).
    void addTarget(const std::shared_ptr<Object>& target, Action action);
    template <class T>
    void addTarget(const std::shared_ptr<T>& target, void (T::*method)()) {
        std::weak_ptr<T> weak = target;
        addTarget(std::static_pointer_cast<Object>(target), [weak, method](const auto&) {
            if (auto t = weak.lock()) ((*t).*method)();
        });
    }
    // Removes every action of `target`.
    void removeTarget(const std::shared_ptr<Object>& target);

    std::shared_ptr<UIView> view() const;
    std::shared_ptr<UIGestureRecognizerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<UIGestureRecognizerDelegate> delegate) { delegate_ = std::move(delegate); }
    // Whether the delegate lets the gesture take `touch` and begin; ask with the location set.
    bool delegateAllows(const UITouch& touch);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }
    UIGestureRecognizerState state() const { return state_; }
    void setState(UIGestureRecognizerState state) { state_ = state; }
    // Where the gesture happens, in `view`'s coordinates (the window's when null).
    CGPoint locationInView(const UIView* view) const;
    void setLocationInWindow(CGPoint location) { locationInWindow_ = location; }

    // Whether a single tap completes this gesture; the tap recogniser answers true.
    virtual bool recognizesTap() const { return false; }

    // Fires the actions in the order they were added, when enabled and attached to a view.
    void sendActions();

    std::string className() const override { return "UIGestureRecognizer"; }

private:
    friend class UIView;
    void setView(UIView* view) { view_ = view; }

    struct TargetAction {
        bool hasTarget;
        std::weak_ptr<Object> target;
        Action action;
    };

    // The view owns its recognisers and clears this link when it lets one go.
    UIView* view_ = nullptr;
    std::weak_ptr<UIGestureRecognizerDelegate> delegate_;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    UIGestureRecognizerState state_ = UIGestureRecognizerState::Possible;
    CGPoint locationInWindow_;
    std::vector<TargetAction> actions_;
};
