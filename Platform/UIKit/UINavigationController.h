#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "Platform/UIKit/UINavigationBar.h"
#include "Platform/UIKit/UIViewController.h"

// A stack of screens under a navigation bar: the top one is shown, the bar shows its navigation
// item and a back button that pops. The stack changes at once; the views and the appearance
// calls follow at the end of the transition (after 0.35 s on the main loop when animated and
// on screen, else at once). A transition started while another runs finishes that one first.
//
// Layout: the bar at (0, 20, width, 44); the top screen's view fills the controller's view when
// the bar is hidden, or translucent (the default) and the screen extends its layout to the top
// edge; it starts below the bar (y 64) otherwise.
class UINavigationController : public UIViewController {
public:
    UINavigationController();
    explicit UINavigationController(const std::shared_ptr<UIViewController>& rootViewController);

    // Pushing a screen that is already on a stack is refused (logged).
    void pushViewController(const std::shared_ptr<UIViewController>& controller, bool animated);
    // Null when only the root is left.
    std::shared_ptr<UIViewController> popViewControllerAnimated(bool animated);
    std::vector<std::shared_ptr<UIViewController>> popToRootViewControllerAnimated(bool animated);
    // Empty when `controller` is not on the stack or already on top.
    std::vector<std::shared_ptr<UIViewController>> popToViewController(
        const std::shared_ptr<UIViewController>& controller, bool animated);
    void setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers,
                            bool animated = false);

    const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return stack_; }
    std::shared_ptr<UIViewController> topViewController() const;
    // The top screen, or what it (or this controller) presents.
    std::shared_ptr<UIViewController> visibleViewController() const;

    const UINavigationBarPtr& navigationBar() const { return bar_; }
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    // Where the bar ends in this controller's view while it shows translucent; none otherwise.
    std::optional<CGFloat> translucentBarBottom() const;

    // The back swipe from anywhere on the screen; screens that need horizontal touches switch it off.
    bool isFullscreenPopGestureEnabled() const { return fullscreenPopGestureEnabled_; }
    void setFullscreenPopGestureEnabled(bool enabled) { fullscreenPopGestureEnabled_ = enabled; }

    void loadView() override;
    void viewWillLayoutSubviews() override;
    void fitScrollViewInsetsToBars() override;

    std::string className() const override { return "UINavigationController"; }

protected:
    std::vector<std::shared_ptr<UIViewController>> childrenForAppearance() const override;

private:
    // Moves from `from` to the current top; `removed` leave the stack, `added` joined it.
    void showTop(const std::shared_ptr<UIViewController>& from, bool animated,
                 std::vector<std::shared_ptr<UIViewController>> removed,
                 std::vector<std::shared_ptr<UIViewController>> added);
    void updateBar();
    CGRect contentFrame(const UIViewController& top) const;
    // Lays the top screen's view out under the bar and fits its insets to the bar.
    void placeTopView(UIViewController& top);
    bool accepts(const std::shared_ptr<UIViewController>& controller) const;

    std::vector<std::shared_ptr<UIViewController>> stack_;
    UINavigationBarPtr bar_ = std::make_shared<UINavigationBar>();
    bool barHidden_ = false;
    bool fullscreenPopGestureEnabled_ = true;
    PendingTransition transition_;
};

using UINavigationControllerPtr = std::shared_ptr<UINavigationController>;
