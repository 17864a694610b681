#pragma once

#include <memory>

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/UIWindow.h"

// A window above the app's own that holds one view and slides it up into sight and back. A
// touch outside the view, or the notification "hideTopWindow", hides it with the duration of
// the last show or hide.
class CustomWindow : public UIWindow {
public:
    explicit CustomWindow(const std::shared_ptr<UIView>& animationView);

    void showWithAnimationTime(double seconds);
    void hideWithAnimationTime(double seconds);
    // Without animation: the view moved up by its whole height, or back.
    void show();
    void hide();

    void touchesBegan(const std::vector<UITouch>& touches) override;
    bool handlesTouches() const override { return true; }

    double animationTime = 0;
    std::weak_ptr<UIView> animationView;

    std::string className() const override { return "CustomWindow"; }

private:
    std::weak_ptr<CustomWindow> weakSelf();

    NotificationObserver hideObserver_;
};
