#pragma once

#include "Controllers/BaseClass/KAVOTabBarController.h"
#include "View-Models/HomePage/HomePageViewModel.h"

// The home screen: the tab bar of the signed-in user.
class HomePageViewController : public KAVOTabBarController {
public:
    explicit HomePageViewController(std::shared_ptr<HomePageViewModel> viewModel)
        : KAVOTabBarController(std::move(viewModel)) {}

    std::string className() const override { return "HomePageViewController"; }
};
