#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Controllers/BaseClass/KAVOViewController.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UITextField.h"
#include "View-Models/Regist/SmsCodeFormViewModel.h"
#include "Views/KAVOCountDownButton.h"

// Base of the registration and password-reset screens: the login name, the SMS code and the
// password, each with its status icon and clear button, the code button with its sixty-second
// count-down, and the show-password button. Subclasses add their action button.
class SmsCodeFormViewController : public KAVOViewController {
public:
    static constexpr int kCountDownSeconds = 60;

    explicit SmsCodeFormViewController(std::shared_ptr<SmsCodeFormViewModel> viewModel);

    std::shared_ptr<SmsCodeFormViewModel> formViewModel() const {
        return std::static_pointer_cast<SmsCodeFormViewModel>(KAVOViewController::viewModel());
    }

    UIImageViewPtr usernameImageView;
    UIImageViewPtr verifyNoImageView;
    UIImageViewPtr passwordImageView;
    UITextFieldPtr usernameText;
    UITextFieldPtr verifyNoText;
    UITextFieldPtr passwordText;
    KAVOCountDownButton::Ptr verifyNoButton;
    UIButtonPtr viewPwdButton;
    UIButtonPtr clearRightButton;
    UIButtonPtr clearRightButtonR;
    UIButtonPtr clearRightButtonT;
    // 1 while no count-down runs, 0 while one does.
    Property<int> countDownState{1};

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void bindViewModel() override;

    void viewPwd();
    void clearInput();
    void clearInputR();
    void clearInputT();
    // All three fields give up the keyboard.
    void allresignFirstResponder();

protected:
    // A tap on `button` puts the keyboard away, then executes `command`.
    void executeOnTap(const UIButtonPtr& button, const std::shared_ptr<Command>& command);

private:
    void buildCountDownButton();
    void followFields();
};
