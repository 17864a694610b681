#pragma once

#include "Controllers/BaseClass/KAVOViewController.h"
#include "Platform/UIKit/UINavigationController.h"
#include "View-Models/Regist/RegistViewModel.h"

// Registration of a new account.
class RegistViewController : public KAVOViewController {
public:
    explicit RegistViewController(std::shared_ptr<RegistViewModel> viewModel)
        : KAVOViewController(std::move(viewModel)) {}

    // Sign-in hides the navigation bar; its back button is the way back there.
    void viewWillAppear(bool animated) override {
        KAVOViewController::viewWillAppear(animated);
        if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
    }

    std::string className() const override { return "RegistViewController"; }
};
