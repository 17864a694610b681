#pragma once

#include "Controllers/BaseClass/KAVOViewController.h"
#include "View-Models/Login/LoginViewModel.h"

// The sign-in screen.
class LoginViewController : public KAVOViewController {
public:
    explicit LoginViewController(std::shared_ptr<LoginViewModel> viewModel)
        : KAVOViewController(std::move(viewModel)) {}

    std::string className() const override { return "LoginViewController"; }
};
