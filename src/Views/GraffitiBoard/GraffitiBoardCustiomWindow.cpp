/*
 * Shows and hides a tool panel without animation, lifting it by its own height. Its hit test
 * doubles as the way to close the panel, so asking where a touch lands can change state here.
 */
#include "Views/GraffitiBoard/GraffitiBoardCustiomWindow.h"

#include "Platform/UIKit/UIScreen.h"
#include "Views/GraffitiBoard/GraffitiBoardBars.h"
#include "Views/GraffitiBoard/GraffitiBoardButtonManage.h"

// The base gets no view because it would clear the panel's background; the panel is attached below
// instead.
GraffitiBoardCustiomWindow::GraffitiBoardCustiomWindow(const std::shared_ptr<UIView>& panel)
    : CustomWindow(nullptr) {
    CGSize screen = UIScreen::mainScreen().bounds().size;
    setFrame(CGRectMake(0, 0, screen.width, screen.height - GraffitiBoardBars::kBottomHeight));
    setWindowLevel(UIWindowLevelAlert);
    animationView = panel;
    if (panel) addSubview(panel);
    setHidden(true);
}

void GraffitiBoardCustiomWindow::show() {
    auto panel = animationView.lock();
    if (panel) panel->setTransform(CGAffineTransformMakeTranslation(0, -panel->bounds().size.height));
    setHidden(false);
    // The panel lays out once it can be seen.
    if (panel) panel->setNeedsLayout();
    // Lays out now, not at the next pass, and after the window is shown, because a panel may wait
    // for visibility to make its first choices.
    layoutNow();
}

void GraffitiBoardCustiomWindow::hide() {
    if (auto panel = animationView.lock()) panel->setTransform(CGAffineTransformIdentity);
    setHidden(true);
}

std::shared_ptr<UIView> GraffitiBoardCustiomWindow::hitTest(CGPoint point) {
    if (isHidden() || !pointInside(point)) return nullptr;
    auto panel = animationView.lock();
    if (panel && CGRectContainsPoint(panel->frame(), point)) return UIWindow::hitTest(point);
    // Set before the notification is posted, so its observers already read status 0.
    GraffitiBoardButtonManage::shareManage().setStatus(0);
    NotificationCenter::defaultCenter().postNotificationName(kTapActionNotification);
    hide();
    return nullptr;
}
