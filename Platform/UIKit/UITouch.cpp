/*
 * Finds touch locations by handing the stored window point to UIView's conversion.
 */
#include "Platform/UIKit/UITouch.h"

#include "Platform/UIKit/UIView.h"

CGPoint UITouch::locationInView(const UIView* inView) const {
    return inView ? inView->convertPointFromView(locationInWindow, nullptr) : locationInWindow;
}
