#pragma once

#include <limits>
#include <memory>

#include "Platform/UIKit/UIGestureRecognizer.h"

// The kinds of gesture the app attaches to views. A window's tap reaches tap recognisers; the
// other gestures are performed by tests and the terminal the way a person's finger would, and
// only on a recogniser that is enabled, attached to a view that takes touches, and allowed by
// its delegate.

// One or more taps with one or more fingers; a plain one-finger single tap takes a window's taps.
class UITapGestureRecognizer : public UIGestureRecognizer {
public:
    using UIGestureRecognizer::UIGestureRecognizer;

    int numberOfTapsRequired() const { return numberOfTapsRequired_; }
    void setNumberOfTapsRequired(int taps) { numberOfTapsRequired_ = taps; }
    int numberOfTouchesRequired() const { return numberOfTouchesRequired_; }
    void setNumberOfTouchesRequired(int touches) { numberOfTouchesRequired_ = touches; }
    bool recognizesTap() const override {
        return numberOfTapsRequired_ == 1 && numberOfTouchesRequired_ == 1;
    }
    // A tap waits for `other` to fail; a tap here never moves, so a pan or swipe always has
    // failed by then and the tap goes ahead.
    void requireGestureRecognizerToFail(const std::shared_ptr<UIGestureRecognizer>& other) { (void)other; }

    // A person's taps with the required count of taps and fingers at `locationInWindow`.
    bool performTap(CGPoint locationInWindow);

    std::string className() const override { return "UITapGestureRecognizer"; }

private:
    int numberOfTapsRequired_ = 1;
    int numberOfTouchesRequired_ = 1;
};

// A finger held still: the actions hear Began once the press has lasted, then Ended on release.
class UILongPressGestureRecognizer : public UIGestureRecognizer {
public:
    using UIGestureRecognizer::UIGestureRecognizer;

    double minimumPressDuration() const { return minimumPressDuration_; }
    void setMinimumPressDuration(double seconds) { minimumPressDuration_ = seconds; }
    int numberOfTouchesRequired() const { return numberOfTouchesRequired_; }
    void setNumberOfTouchesRequired(int touches) { numberOfTouchesRequired_ = touches; }
    CGFloat allowableMovement() const { return allowableMovement_; }
    void setAllowableMovement(CGFloat points) { allowableMovement_ = points; }

    // A person's press held long enough at `locationInWindow`, then released.
    bool performLongPress(CGPoint locationInWindow);

    std::string className() const override { return "UILongPressGestureRecognizer"; }

private:
    double minimumPressDuration_ = 0.5;
    int numberOfTouchesRequired_ = 1;
    CGFloat allowableMovement_ = 10;
};

// A finger moving across a view: Began, Changed as it moves, Ended when it lifts, with the
// distance moved since the start (translation) and the speed at the end (velocity).
class UIPanGestureRecognizer : public UIGestureRecognizer {
public:
    using UIGestureRecognizer::UIGestureRecognizer;

    int minimumNumberOfTouches() const { return minimumNumberOfTouches_; }
    void setMinimumNumberOfTouches(int touches) { minimumNumberOfTouches_ = touches; }
    int maximumNumberOfTouches() const { return maximumNumberOfTouches_; }
    void setMaximumNumberOfTouches(int touches) { maximumNumberOfTouches_ = touches; }

    // Points moved since the gesture began (or since the last setTranslation); the view
    // argument only names the coordinate system, which moves with the finger either way.
    CGPoint translationInView(const UIView* view) const;
    void setTranslation(CGPoint translation, const UIView* view);
    // Points per second at the last change.
    CGPoint velocityInView(const UIView* view) const;

    // A person's finger put down at `startInWindow`, moved by `translation` and lifted with
    // `velocity`: the actions hear Began (not yet moved), Changed and Ended.
    bool performPan(CGPoint startInWindow, CGPoint translation, CGPoint velocity = CGPointZero);

    // Drives the states from a drag that another view runs (a scroll view's own pan).
    void drive(UIGestureRecognizerState state, CGPoint locationInWindow, CGPoint translation,
               CGPoint velocity);

    std::string className() const override { return "UIPanGestureRecognizer"; }

private:
    int minimumNumberOfTouches_ = 1;
    int maximumNumberOfTouches_ = std::numeric_limits<int>::max();
    CGPoint translation_;
    CGPoint velocity_;
};
