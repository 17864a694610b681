#pragma once

#include <memory>

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/UIWindow.h"

// A window above the app's own that holds one view, laid below its bottom edge, and slides it up
// until the view's bottom meets the window's, whole in sight, and back. A touch outside the view,
// or the notification "hideTopWindow", hides it with the duration of the last show or hide.
class CustomWindow : public UIWindow {
public:
    explicit CustomWindow(const std::shared_ptr<UIView>& animationView);

    void showWithAnimationTime(double seconds);
    void hideWithAnimationTime(double seconds);
    // Without animation.
    void show();
    void hide();

    void touchesBegan(const std::vector<UITouch>& touches) override;
    bool handlesTouches() const override { return true; }

    double animationTime = 0;
    std::weak_ptr<UIView> animationView;

    std::string className() const override { return "CustomWindow"; }

private:
    std::weak_ptr<CustomWindow> weakSelf();
    // Moves `view` up from where it was laid until its bottom edge is the window's.
    CGAffineTransform shownTransform(const UIView& view) const;
    // Counts shows and hides, so an animation's end that a later show or hide has overtaken leaves
    // the window as that one left it.
    unsigned shownOrHidden_ = 0;

    NotificationObserver hideObserver_;
};
