#include "Platform/UIKit/UIGestureRecognizers.h"

#include "Platform/UIKit/UIView.h"

namespace {

bool canPerform(const UIGestureRecognizer& recognizer) {
    auto view = recognizer.view();
    return recognizer.isEnabled() && view && view->isInteractiveInTree();
}

}  // namespace

bool UITapGestureRecognizer::performTap(CGPoint locationInWindow) {
    if (!canPerform(*this)) return false;
    auto keep = shared_from_this();
    setLocationInWindow(locationInWindow);
    setState(UIGestureRecognizerState::Ended);
    sendActions();
    setState(UIGestureRecognizerState::Possible);
    return true;
}

bool UILongPressGestureRecognizer::performLongPress(CGPoint locationInWindow) {
    if (!canPerform(*this)) return false;
    auto keep = shared_from_this();
    setLocationInWindow(locationInWindow);
    for (auto state : {UIGestureRecognizerState::Began, UIGestureRecognizerState::Ended}) {
        setState(state);
        sendActions();
    }
    setState(UIGestureRecognizerState::Possible);
    return true;
}

CGPoint UIPanGestureRecognizer::translationInView(const UIView* view) const {
    (void)view;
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
    setLocationInWindow(locationInWindow);
    translation_ = translation;
    velocity_ = velocity;
    setState(state);
    sendActions();
}

bool UIPanGestureRecognizer::performPan(CGPoint startInWindow, CGPoint translation, CGPoint velocity) {
    if (!canPerform(*this)) return false;
    auto keep = shared_from_this();
    CGPoint end{startInWindow.x + translation.x, startInWindow.y + translation.y};
    drive(UIGestureRecognizerState::Began, startInWindow, CGPointZero, CGPointZero);
    drive(UIGestureRecognizerState::Changed, end, translation, velocity);
    drive(UIGestureRecognizerState::Ended, end, translation_, velocity);
    setState(UIGestureRecognizerState::Possible);
    return true;
}
