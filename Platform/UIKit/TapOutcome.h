#pragma once

#include <memory>
#include <vector>

class UIView;
class UIGestureRecognizer;
class UIResponder;

// What a finger's tap at one point of a window sets off, found without setting it off
// (UIWindow::tapOutcome): the view hit there, the tap recognisers that fire, and, when the
// touches are delivered at all, the responder whose own handling they reach (a control's
// targets, a field taking the keyboard, a row's selection). UIWindow::sendTapTo delivers a tap by
// the same rule.
struct TapOutcome {
    std::shared_ptr<UIView> hit;
    std::vector<std::shared_ptr<UIGestureRecognizer>> recognizers;
    bool touchesDelivered = false;
    // Null when nothing on the way acts on a tap, or the touches are not delivered.
    std::shared_ptr<UIResponder> touchTaker;
};
