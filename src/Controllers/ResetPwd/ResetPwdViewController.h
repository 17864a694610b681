#pragma once

#include <memory>
#include <string>

#include "Controllers/Regist/SmsCodeFormViewController.h"
#include "View-Models/ResetPwd/ResetPwdViewModel.h"

// Password reset: the SMS-code form with the confirm button. Nothing covers the screen while the
// reset runs; a second tap meanwhile does nothing.
class ResetPwdViewController : public SmsCodeFormViewController {
public:
    explicit ResetPwdViewController(std::shared_ptr<ResetPwdViewModel> viewModel);

    std::shared_ptr<ResetPwdViewModel> viewModel() const {
        return std::static_pointer_cast<ResetPwdViewModel>(KAVOViewController::viewModel());
    }

    UIButtonPtr confirmButton;

    void viewDidLoad() override;
    void bindViewModel() override;

    std::string className() const override { return "ResetPwdViewController"; }
};
