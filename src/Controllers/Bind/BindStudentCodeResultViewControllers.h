/*
 * Declares the two pages that tell how a binding ended, both with a message label and a confirm
 * button. Each page narrows the base class's view model to its own type and sets up its controls
 * in viewDidLoad, then connects them in bindViewModel.
 */
#pragma once

#include <memory>
#include <string>

#include "Controllers/BaseClass/KAVOViewController.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UILabel.h"
#include "View-Models/Bind/BindStudentCodeResultViewModels.h"

// The student code just bound and the way home.
class BindStudentCodeSuccessViewController : public KAVOViewController {
public:
    explicit BindStudentCodeSuccessViewController(std::shared_ptr<BindStudentCodeSuccessViewModel> viewModel);

    // Hides the base accessor. The unchecked cast holds because the constructor takes only this
    // view model type.
    std::shared_ptr<BindStudentCodeSuccessViewModel> viewModel() const {
        return std::static_pointer_cast<BindStudentCodeSuccessViewModel>(KAVOViewController::viewModel());
    }

    // Null until viewDidLoad has run, as is the button.
    std::shared_ptr<UILabel> studentCodeLabel;
    UIButtonPtr confirmButton;

    void viewDidLoad() override;
    void bindViewModel() override;

    std::string className() const override { return "BindStudentCodeSuccessViewController"; }
};

// Why the binding did not take, and the way back to the form.
class BindStudentCodeFailedViewController : public KAVOViewController {
public:
    explicit BindStudentCodeFailedViewController(std::shared_ptr<BindStudentCodeFailedViewModel> viewModel);

    std::shared_ptr<BindStudentCodeFailedViewModel> viewModel() const {
        return std::static_pointer_cast<BindStudentCodeFailedViewModel>(KAVOViewController::viewModel());
    }

    // Made in viewDidLoad; its text changes with each value of the view model's failedMessage.
    std::shared_ptr<UILabel> errorMessageLabel;
    UIButtonPtr confirmButton;

    void viewDidLoad() override;
    void bindViewModel() override;

    std::string className() const override { return "BindStudentCodeFailedViewController"; }
};
