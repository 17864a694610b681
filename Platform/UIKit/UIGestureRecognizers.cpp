/*
 * Performs whole gestures on demand. Each perform method first checks that the recogniser, its
 * view and its delegate allow the gesture, and returns false without firing if not. It then steps
 * through the gesture's states, sending the actions at each, and ends back at Possible, ready for
 * the next gesture.
 */
#include "Platform/UIKit/UIGestureRecognizers.h"

#include "Platform/UIKit/UIWindow.h"

namespace {

// An enabled recogniser on a view that takes touches, whose delegate lets it begin at `location`.
bool canPerform(UIGestureRecognizer& recognizer, CGPoint location) {
    auto view = recognizer.view();
    if (!recognizer.isEnabled() || !view || !view->isInteractiveInTree()) return false;
    // Set before the delegate is asked, because the delegate may read the location from the
    // recogniser; it stays set after a refusal.
    recognizer.setLocationInWindow(location);
    return recognizer.delegateAllows(UITouch{location, view->window(), view, 1});
}

}  // namespace

bool UITapGestureRecognizer::performTap(CGPoint locationInWindow) {
    if (!canPerform(*this, locationInWindow)) return false;
    // An action may remove the recogniser from its view, and the state is still written
    // afterwards.
    auto keep = shared_from_this();
    setState(UIGestureRecognizerState::Ended);
    sendActions();
    setState(UIGestureRecognizerState::Possible);
    return true;
}

bool UILongPressGestureRecognizer::performLongPress(CGPoint locationInWindow) {
    if (!canPerform(*this, locationInWindow)) return false;
    auto keep = shared_from_this();
    // The actions run twice, once per state, so an action that should happen once has to look at
    // state().
    for (auto state : {UIGestureRecognizerState::Began, UIGestureRecognizerState::Ended}) {
        setState(state);
        sendActions();
    }
    setState(UIGestureRecognizerState::Possible);
    return true;
}

CGPoint UIPanGestureRecognizer::translationInView(const UIView* view) const {
    (void)view;
    // The same offset is returned whichever view is given.
    return translation_;
}

void UIPanGestureRecognizer::setTranslation(CGPoint translation, const UIView* view) {
    (void)view;
    translation_ = translation;
}

CGPoint UIPanGestureRecognizer::velocityInView(const UIView* view) const {
    (void)view;
    return velocity_;
}

void UIPanGestureRecognizer::drive(UIGestureRecognizerState state, CGPoint locationInWindow,
                                   CGPoint translation, CGPoint velocity) {
    // Everything an action can read is updated before the actions run.
    setLocationInWindow(locationInWindow);
    translation_ = translation;
    velocity_ = velocity;
    setState(state);
    sendActions();
}

bool UIPanGestureRecognizer::performPan(CGPoint startInWindow, CGPoint translation, CGPoint velocity) {
    if (!canPerform(*this, startInWindow)) return false;
    auto keep = shared_from_this();
    // A start of (100, 200) moved by (30, -10) ends at (130, 190).
    CGPoint end{startInWindow.x + translation.x, startInWindow.y + translation.y};
    drive(UIGestureRecognizerState::Began, startInWindow, CGPointZero, CGPointZero);
    drive(UIGestureRecognizerState::Changed, end, translation, velocity);
    // Passes the stored translation, not the parameter: an action that reset it to zero during
    // Changed, to add up movement in steps, then sees zero here instead of the same distance
    // again.
    drive(UIGestureRecognizerState::Ended, end, translation_, velocity);
    setState(UIGestureRecognizerState::Possible);
    return true;
}
