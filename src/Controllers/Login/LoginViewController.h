#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Controllers/BaseClass/KAVOViewController.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UITextField.h"
#include "View-Models/Login/LoginViewModel.h"

// The sign-in screen: a login name and a password, each with a status icon, the login button,
// and the ways to registration and password reset. The button is enabled only while both fields
// hold valid input; while a sign-in runs an overlay covers the screen. A message left by the
// automatic sign-in is shown once when the screen appears.
class LoginViewController : public KAVOViewController, public UITextFieldDelegate {
public:
    explicit LoginViewController(std::shared_ptr<LoginViewModel> viewModel);

    std::shared_ptr<LoginViewModel> viewModel() const {
        return std::static_pointer_cast<LoginViewModel>(KAVOViewController::viewModel());
    }

    UIImageViewPtr usernameImageView;
    UITextFieldPtr usernameText;
    UIImageViewPtr passwordImageView;
    UITextFieldPtr passwordText;
    UIButtonPtr loginButton;
    UIButtonPtr registButton;
    UIButtonPtr resetPwdButton;
    UIButtonPtr viewPwdButton;
    // Empty the login-name and the password field while they are edited.
    UIButtonPtr clearRightButton;
    UIButtonPtr clearRightButtonR;
    std::shared_ptr<UIView> layerView;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void bindViewModel() override;

    // Shows the password as typed or hides it again.
    void viewPwd();
    void clearInput();
    void clearInputR();

    void textFieldDidEndEditing(UITextField& textField) override;
    bool textFieldShouldReturn(UITextField& textField) override;
    // A touch outside the fields puts the keyboard away.
    void touchesBegan(const std::vector<UITouch>& touches) override;
    bool handlesTouches() const override { return true; }

    std::string className() const override { return "LoginViewController"; }

private:
    void layOut();
    void styleFields();
    void dismissKeyboard();
    void followUsername();
    void followPassword();
};
