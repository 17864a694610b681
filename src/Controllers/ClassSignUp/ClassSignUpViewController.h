#pragma once

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "View-Models/ClassSignUp/ClassSignUpViewModel.h"

// The enrolment cart.
class ClassSignUpViewController : public KAVOTableViewController {
public:
    explicit ClassSignUpViewController(std::shared_ptr<ClassSignUpViewModel> viewModel)
        : KAVOTableViewController(std::move(viewModel)) {}

    std::string className() const override { return "ClassSignUpViewController"; }
};
