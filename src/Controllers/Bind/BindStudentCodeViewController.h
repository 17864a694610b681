#pragma once

#include <memory>
#include <string>

#include "Controllers/BaseClass/KAVOViewController.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UITextField.h"
#include "View-Models/Bind/BindStudentCodeViewModel.h"
#include "Views/HotlineCall.h"

// The binding form: the student code and the student's name as typed, each with its status
// icon and clear button, the bind button, and the hotline for help. After an attempt the bind
// button waits for the next edit before it follows the fields again.
class BindStudentCodeViewController : public KAVOViewController {
public:
    explicit BindStudentCodeViewController(std::shared_ptr<BindStudentCodeViewModel> viewModel);

    std::shared_ptr<BindStudentCodeViewModel> viewModel() const {
        return std::static_pointer_cast<BindStudentCodeViewModel>(KAVOViewController::viewModel());
    }

    UIImageViewPtr studentCodeImageView;
    UIImageViewPtr idNumberImageView;
    UITextFieldPtr studentCodeTextView;
    UITextFieldPtr idNumberTextView;
    UIButtonPtr bindButton;
    UIButtonPtr bindLabelBtn;
    UIButtonPtr clearRightButton;
    UIButtonPtr clearRightButtonR;
    HotlineCall hotlineCall;

    void viewDidLoad() override;
    void bindViewModel() override;

    void bind();
    void callPhone() { hotlineCall.callPhone(); }
    void clearInput();
    void clearInputR();

    std::string className() const override { return "BindStudentCodeViewController"; }

private:
    void followFields();
};
