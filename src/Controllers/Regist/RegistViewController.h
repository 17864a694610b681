#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Controllers/Regist/SmsCodeFormViewController.h"
#include "View-Models/Regist/RegistViewModel.h"

// Registration: the SMS-code form with the register button, covered while a registration runs,
// and the way back to sign-in. A touch outside the fields puts the keyboard away.
class RegistViewController : public SmsCodeFormViewController {
public:
    explicit RegistViewController(std::shared_ptr<RegistViewModel> viewModel);

    std::shared_ptr<RegistViewModel> viewModel() const {
        return std::static_pointer_cast<RegistViewModel>(KAVOViewController::viewModel());
    }

    UIButtonPtr registButton;
    UIButtonPtr loginButton;

    void viewDidLoad() override;
    void bindViewModel() override;
    void touchesBegan(const std::vector<UITouch>& touches) override;
    bool handlesTouches() const override { return true; }

    std::string className() const override { return "RegistViewController"; }
};
