#pragma once

#include <memory>

#include "Platform/UIKit/UITabBarController.h"
#include "View-Models/BaseClass/KAVOViewModel.h"

// Base of the tab bar screen: holds its view model, colours its tab bar, and lets the selected
// tab's screen answer rotation and the status bar. It binds nothing itself; its subclass sets
// itself up in viewDidLoad().
class KAVOTabBarController : public UITabBarController {
public:
    explicit KAVOTabBarController(KAVOViewModelPtr viewModel);

    const KAVOViewModelPtr& viewModel() const { return viewModel_; }

    void viewDidLoad() override;
    bool shouldAutorotate() const override;
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override;
    UIStatusBarStyle preferredStatusBarStyle() const override;

    std::string className() const override { return "KAVOTabBarController"; }

private:
    KAVOViewModelPtr viewModel_;
};
