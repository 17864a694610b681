#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "Platform/UIKit/UITabBar.h"
#include "Platform/UIKit/UIViewController.h"

class UITabBarController;

// Asked before and told after a person selects a tab (not when code selects one).
class UITabBarControllerDelegate {
public:
    virtual ~UITabBarControllerDelegate() = default;
    virtual bool tabBarControllerShouldSelectViewController(
        UITabBarController& tabBarController, const std::shared_ptr<UIViewController>& controller) {
        (void)tabBarController;
        (void)controller;
        return true;
    }
    virtual void tabBarControllerDidSelectViewController(
        UITabBarController& tabBarController, const std::shared_ptr<UIViewController>& controller) {
        (void)tabBarController;
        (void)controller;
    }
};

// Screens side by side behind a tab bar; the selected one is shown. Switching is immediate. A
// person's tap on a tab asks the delegate first; tapping the selected tab again pops a
// navigation controller there to its root.
//
// Layout: the tab bar at the bottom (height 49); the selected screen's view fills the
// controller's view when the bar is hidden, or translucent (the default) and the screen extends
// its layout to the bottom edge; it ends above the bar otherwise.
class UITabBarController : public UIViewController {
public:
    UITabBarController();

    void setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers,
                            bool animated = false);
    const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return tabs_; }
    size_t selectedIndex() const { return selected_; }
    // An index outside the tabs is ignored.
    void setSelectedIndex(size_t index);
    std::shared_ptr<UIViewController> selectedViewController() const;
    void setSelectedViewController(const std::shared_ptr<UIViewController>& controller);

    const UITabBarPtr& tabBar() const { return tabBar_; }
    void setDelegate(const std::shared_ptr<UITabBarControllerDelegate>& delegate) { delegate_ = delegate; }
    std::shared_ptr<UITabBarControllerDelegate> delegate() const { return delegate_.lock(); }

    // Where the bar begins in this controller's view while it shows translucent; none otherwise.
    std::optional<CGFloat> translucentBarTop() const;

    // What a person's tap on tab `index` does.
    void selectTabByUser(size_t index);

    void loadView() override;
    void viewWillLayoutSubviews() override;
    void fitScrollViewInsetsToBars() override;

    std::string className() const override { return "UITabBarController"; }

protected:
    std::vector<std::shared_ptr<UIViewController>> childrenForAppearance() const override;

private:
    void show(size_t index);
    CGRect contentFrame(const UIViewController& selected) const;
    // Lays the selected screen's view out over the bar and fits its insets to the bars.
    void placeSelectedView(UIViewController& selected);
    void updateBar();
    // A navigation controller in the selected tab hides the bar while a screen above its root
    // asks for it.
    bool hidesBar() const;

    std::vector<std::shared_ptr<UIViewController>> tabs_;
    size_t selected_ = 0;
    UITabBarPtr tabBar_ = std::make_shared<UITabBar>();
    std::weak_ptr<UITabBarControllerDelegate> delegate_;
};

using UITabBarControllerPtr = std::shared_ptr<UITabBarController>;
