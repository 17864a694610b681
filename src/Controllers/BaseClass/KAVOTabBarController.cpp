/*
 * Colours the tab bar once the view has loaded, and passes questions about rotation and the status
 * bar to the screen of the selected tab, so each tab follows its own rules.
 */
#include "Controllers/BaseClass/KAVOTabBarController.h"

#include "Controllers/BaseClass/KAVONavigationController.h"
#include "Platform/UIKit/UITabBar.h"

KAVOTabBarController::KAVOTabBarController(KAVOViewModelPtr viewModel) : viewModel_(std::move(viewModel)) {}

void KAVOTabBarController::viewDidLoad() {
    UITabBarController::viewDidLoad();
    tabBar()->setTintColor(kKAVOBarGreen);
    tabBar()->setBackgroundColor(UIColor::colorWithRGB255(243, 246, 249));
}

bool KAVOTabBarController::shouldAutorotate() const {
    auto selected = selectedViewController();
    // With no tab selected there is no screen to ask, so the framework's own answer stands, here
    // and for the two questions below.
    return selected ? selected->shouldAutorotate() : UITabBarController::shouldAutorotate();
}

UIInterfaceOrientationMask KAVOTabBarController::supportedInterfaceOrientations() const {
    auto selected = selectedViewController();
    return selected ? selected->supportedInterfaceOrientations()
                    : UITabBarController::supportedInterfaceOrientations();
}

UIStatusBarStyle KAVOTabBarController::preferredStatusBarStyle() const {
    auto selected = selectedViewController();
    return selected ? selected->preferredStatusBarStyle() : UITabBarController::preferredStatusBarStyle();
}
