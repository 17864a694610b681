#pragma once

#include <memory>

#include "Platform/UIKit/Geometry.h"

class UIView;
class UIWindow;

// One finger on the screen: where it is in its window and the view it started on.
struct UITouch {
    CGPoint locationInWindow;
    std::weak_ptr<UIWindow> window;
    std::weak_ptr<UIView> view;
    int tapCount = 1;

    // The location in `view`'s coordinates; in window coordinates when `view` is null.
    CGPoint locationInView(const UIView* view) const;
};
