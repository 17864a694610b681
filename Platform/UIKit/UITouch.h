#pragma once

#include <memory>

#include "Platform/UIKit/Geometry.h"

class UIView;
class UIWindow;

enum class UITouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// One finger on the screen: where it is in its window, the view it started on, the phase of its
// course, and how many fingers the event that carried it holds in all.
struct UITouch {
    CGPoint locationInWindow;
    std::weak_ptr<UIWindow> window;
    std::weak_ptr<UIView> view;
    int tapCount = 1;
    UITouchPhase phase = UITouchPhase::Began;
    int touchesInEvent = 1;

    // The location in `view`'s coordinates; in window coordinates when `view` is null.
    CGPoint locationInView(const UIView* view) const;
};
