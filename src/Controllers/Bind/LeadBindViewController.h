#pragma once

#include <memory>
#include <string>

#include "Controllers/BaseClass/KAVOViewController.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UITextField.h"
#include "View-Models/Bind/LeadBindViewModel.h"

// The binding offered after registration: the student's name (trimmed) and the student code, the
// bind button, covered while a binding runs, and cancel and skip, both of which lead home.
class LeadBindViewController : public KAVOViewController {
public:
    explicit LeadBindViewController(std::shared_ptr<LeadBindViewModel> viewModel);

    std::shared_ptr<LeadBindViewModel> viewModel() const {
        return std::static_pointer_cast<LeadBindViewModel>(KAVOViewController::viewModel());
    }

    UIButtonPtr cancelButton;
    UIButtonPtr skipButton;
    UIImageViewPtr studentNameImageView;
    UIImageViewPtr studentCodeImageView;
    UITextFieldPtr studentNameTextField;
    UITextFieldPtr studentCodeTextField;
    UIButtonPtr bindButton;

    void viewDidLoad() override;
    void bindViewModel() override;

    std::string className() const override { return "LeadBindViewController"; }

private:
    void followFields();
    void clearInput();
    void clearInputR();
    void bind();
    void leave();
};
