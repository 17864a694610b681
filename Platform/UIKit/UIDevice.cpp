/*
 * Turns the device by reshaping the screen, the key window and its root view. setOrientation first
 * asks the frontmost screen, found by walking down from the window's root, and a refusal leaves
 * the orientation and shapes as they were. Once accepted, the new orientation is stored, then the
 * screen is resized, the views are laid out, the screen is told and the keyboard follows, so each
 * later step sees the new shape.
 */
#include "Platform/UIKit/UIDevice.h"

#include <algorithm>

#include "Platform/Components/CallRecorder.h"
#include "Platform/UIKit/UIKeyboard.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UITabBarController.h"
#include "Platform/UIKit/UIWindow.h"

namespace {

constexpr double kRotationDuration = 0.3;

// Follows presented, top and selected controllers down to the innermost one. A presented screen is
// tried first because it covers the container that presented it. An empty navigation or tab
// controller is itself the answer, and the result is null without a key window or root.
std::shared_ptr<UIViewController> visibleScreen() {
    auto window = UIWindow::keyWindow();
    auto screen = window ? window->rootViewController() : nullptr;
    while (screen) {
        if (auto presented = screen->presentedViewController()) {
            screen = presented;
        } else if (auto navigation = std::dynamic_pointer_cast<UINavigationController>(screen)) {
            auto top = navigation->topViewController();
            if (!top) break;
            screen = top;
        } else if (auto tabs = std::dynamic_pointer_cast<UITabBarController>(screen)) {
            auto selected = tabs->selectedViewController();
            if (!selected) break;
            screen = selected;
        } else {
            break;
        }
    }
    return screen;
}

// The screen is as wide as it is long in landscape.
void shapeScreen(bool landscape) {
    // Sorting the sides makes this repeatable: 320 by 480 becomes 480 by 320 in landscape, and a
    // second call changes nothing.
    CGSize size = UIScreen::mainScreen().bounds().size;
    CGFloat shortSide = std::min(size.width, size.height);
    CGFloat longSide = std::max(size.width, size.height);
    UIScreen::mainScreen().setSize(landscape ? CGSize{longSide, shortSide} : CGSize{shortSide, longSide});
}

}  // namespace

UIDevice& UIDevice::currentDevice() {
    static UIDevice device;
    return device;
}

void UIDevice::setOrientation(int orientation) {
    // Recorded before the checks, so refused and repeated requests are recorded too.
    CallRecorder::shared().record("UIDevice", "setOrientation",
                                  Value::Dictionary{{"orientation", orientation}});
    if (orientation < UIInterfaceOrientationPortrait || orientation > UIInterfaceOrientationLandscapeLeft ||
        orientation == orientation_) {
        return;
    }
    auto screen = visibleScreen();
    // The mask has one bit per orientation, so value 3 needs bit 8. The range check above has
    // already kept the shift small and non-negative. With no visible screen, the turn goes ahead.
    if (screen && (!screen->shouldAutorotate() ||
                   (screen->supportedInterfaceOrientations() & (1u << orientation)) == 0)) {
        return;
    }
    orientation_ = static_cast<UIInterfaceOrientation>(orientation);
    shapeScreen(UIInterfaceOrientationIsLandscape(orientation));
    // The window and its root view take the screen's new shape, and the screens in it follow.
    if (auto window = UIWindow::keyWindow()) {
        CGRect bounds = UIScreen::mainScreen().bounds();
        window->setFrame(bounds);
        if (auto root = window->rootViewController()) {
            root->view()->setFrame(bounds);
            root->view()->setNeedsLayout();
            // Lays out now rather than later, so the rotation callback below finds the root view
            // at its new size.
            root->view()->layoutIfNeeded();
        }
    }
    if (screen) screen->willAnimateRotationToInterfaceOrientation(orientation_, kRotationDuration);
    // After the screen, which may have put the keyboard away or called it up at the new shape.
    UIKeyboard::screenDidTurn();
}

void UIDevice::reset() {
    // Neither asks nor tells the visible screen, and leaves the window's frame alone.
    orientation_ = UIInterfaceOrientationPortrait;
    shapeScreen(false);
}
