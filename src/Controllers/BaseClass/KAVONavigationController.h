#pragma once

#include <memory>

#include "Platform/UIKit/UINavigationController.h"

// The green of the navigation bars and of the selected tab.
inline const UIColor kKAVOBarGreen = UIColor::colorWithRGB255(44, 176, 147);

// The navigation controller of every stack of screens. Before the first one exists it sets the
// look of every navigation bar and bar button item (white on green, the "nav" background) and
// the "返回" back item; rotation and the status bar follow its top screen.
class KAVONavigationController : public UINavigationController {
public:
    explicit KAVONavigationController(const std::shared_ptr<UIViewController>& rootViewController);

    bool shouldAutorotate() const override;
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override;
    UIStatusBarStyle preferredStatusBarStyle() const override;

    std::string className() const override { return "KAVONavigationController"; }
};
