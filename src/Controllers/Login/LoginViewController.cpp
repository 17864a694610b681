/*
 * Runs the sign-in form: two text fields feed the view model, and the view model's signals drive
 * the validity icons, the login button and the loading overlay. viewDidLoad() creates and styles
 * the controls, and bindViewModel() then fills in stored credentials and connects everything. Text
 * travels one way, from a field through followUsername() or followPassword() into the view model,
 * so code that changes a field itself must call the matching method afterwards. The buttons for
 * signing in, registering and resetting the password only execute commands of the view model.
 */
#include "Controllers/Login/LoginViewController.h"

#include "Categories/ColorUtil.h"
#include "Categories/Network/Sign.h"
#include "Models/SessionKeychain.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Utils/KAVOHudUtils.h"
#include "Views/AccountFormStyle.h"

namespace {

UIButtonPtr makeButton(CGRect frame, const std::string& title) {
    auto button = std::make_shared<UIButton>(frame, UIButtonType::Custom);
    button->setTitle(title, UIControlStateNormal);
    return button;
}

UIButtonPtr makeClearButton() {
    auto button = std::make_shared<UIButton>(CGRectMake(0, 0, 20, 20), UIButtonType::Custom);
    button->setImage(UIImage::imageNamed("cha"), UIControlStateNormal);
    return button;
}

}  // namespace

LoginViewController::LoginViewController(std::shared_ptr<LoginViewModel> viewModel)
    : KAVOViewController(std::move(viewModel)) {}

void LoginViewController::viewDidLoad() {
    KAVOViewController::viewDidLoad();
    layOut();
    styleFields();

    auto self = std::static_pointer_cast<LoginViewController>(shared_from_this());
    std::weak_ptr<UITextFieldDelegate> delegate = std::static_pointer_cast<UITextFieldDelegate>(self);
    usernameText->setDelegate(delegate);
    passwordText->setDelegate(delegate);

    loginButton->setBackgroundImage(UIImage::imageNamed("yuanjiaojuxing"), UIControlStateDisabled);
    loginButton->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    loginButton->setTitleColor(UIColor::colorWithRGB255(165, 222, 207), UIControlStateDisabled);

    // Each field has its own clear button with its own handler, because clearing also has to
    // update the matching value in the view model.
    clearRightButton = makeClearButton();
    clearRightButton->addTarget(self, &LoginViewController::clearInput, UIControlEventTouchUpInside);
    usernameText->setRightView(clearRightButton);
    usernameText->setRightViewMode(UITextFieldViewMode::WhileEditing);
    clearRightButtonR = makeClearButton();
    clearRightButtonR->addTarget(self, &LoginViewController::clearInputR, UIControlEventTouchUpInside);
    passwordText->setRightView(clearRightButtonR);
    passwordText->setRightViewMode(UITextFieldViewMode::WhileEditing);
}

// All frames are fixed and share the view's coordinates. The panel covers y 150 to 250 and holds
// both rows, 160 to 190 and 210 to 240. It is added first so that the fields are drawn over it.
// The password field ends at x 260, which leaves room for viewPwdButton from 265 to 295, still
// inside the panel's right edge at 300.
void LoginViewController::layOut() {
    view()->setBackgroundColor(UIColor::whiteColor());
    layerView = std::make_shared<UIView>(CGRectMake(20, 150, 280, 100));
    layerView->setBackgroundColor(UIColor::colorWithWhite(0.97, 1));
    view()->addSubview(layerView);

    usernameImageView = std::make_shared<UIImageView>(CGRectMake(30, 165, 20, 20));
    usernameText = std::make_shared<UITextField>(CGRectMake(60, 160, 230, 30));
    passwordImageView = std::make_shared<UIImageView>(CGRectMake(30, 215, 20, 20));
    passwordText = std::make_shared<UITextField>(CGRectMake(60, 210, 200, 30));
    viewPwdButton = std::make_shared<UIButton>(CGRectMake(265, 210, 30, 30), UIButtonType::Custom);
    loginButton = makeButton(CGRectMake(20, 270, 280, 44), "登录");
    registButton = makeButton(CGRectMake(20, 330, 100, 30), "注册");
    resetPwdButton = makeButton(CGRectMake(200, 330, 100, 30), "忘记密码");
    for (const auto& subview : std::vector<std::shared_ptr<UIView>>{
             usernameImageView, usernameText, passwordImageView, passwordText, viewPwdButton, loginButton,
             registButton, resetPwdButton}) {
        view()->addSubview(subview);
    }
}

void LoginViewController::styleFields() {
    UIColor textColor = colorWithHue(0.47, 0.4, 0.7);
    UIColor placeholderColor = UIColor::colorWithRGB255(184, 214, 225);
    usernameText->setTextColor(textColor);
    passwordText->setTextColor(textColor);
    usernameText->setKeyboardType(UIKeyboardType::ASCIICapable);
    passwordText->setKeyboardType(UIKeyboardType::ASCIICapable);
    usernameText->setReturnKeyType(UIReturnKeyType::Next);
    passwordText->setReturnKeyType(UIReturnKeyType::Go);
    usernameText->setAttributedPlaceholder(
        NSAttributedString("请输入手机号/邮箱", {.foregroundColor = placeholderColor, .font = std::nullopt}));
    passwordText->setAttributedPlaceholder(
        NSAttributedString("输入密码", {.foregroundColor = placeholderColor, .font = std::nullopt}));
    // The secure entry and the hidden icon set below are a pair: viewPwd() reads only the field's
    // state and changes both, so they have to start out matching.
    passwordText->setSecureTextEntry(true);
    viewPwdButton->setImage(UIImage::imageNamed(AccountFormStyle::passwordHiddenIcon), UIControlStateNormal);
}

void LoginViewController::viewWillAppear(bool animated) {
    KAVOViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
}

void LoginViewController::viewDidAppear(bool animated) {
    KAVOViewController::viewDidAppear(animated);
    auto login = viewModel();
    if (login->loginMessage.empty()) return;
    KAVOHudUtils::shareInstance().toggleMessage(login->loginMessage);
    // Cleared once shown, so that coming back to this screen does not repeat the message.
    login->loginMessage.clear();
}

// Uses the controls made by layOut(), so it has to run after viewDidLoad() has created them.
void LoginViewController::bindViewModel() {
    KAVOViewController::bindViewModel();
    auto login = viewModel();
    auto self = std::static_pointer_cast<LoginViewController>(shared_from_this());
    std::weak_ptr<LoginViewController> weak = self;

    // Without a stored login name neither field is filled in, even if a password is stored.
    if (auto rawLogin = SessionKeychain::rawLogin()) {
        usernameText->setText(*rawLogin);
        // After sign-out no password is stored and the field stays empty.
        passwordText->setText(Sign::AES256Decrypt(SessionKeychain::password().value_or("")).value_or(""));
    }

    usernameText->addTarget(self, &LoginViewController::followUsername, AccountFormStyle::editingEvents);
    passwordText->addTarget(self, &LoginViewController::followPassword, AccountFormStyle::editingEvents);

    disposeBag.add(AccountFormStyle::showValidity(login->usernameValidSignal, usernameImageView));
    disposeBag.add(AccountFormStyle::showValidity(login->passwordValidSignal, passwordImageView));
    disposeBag.add(login->validLoginSignal.subscribeNext([weak](bool valid) {
        if (auto screen = weak.lock()) screen->loginButton->setEnabled(valid);
    }));
    // Text set from code raises no editing event, so the filled-in values are pushed by hand.
    // Without these calls the fields could show stored credentials while the view model did not
    // have them.
    followUsername();
    followPassword();

    // The handlers below hold the view model weakly, so a button does not extend its life; a tap
    // after it is gone does nothing.
    std::weak_ptr<LoginViewModel> weakLogin = login;
    loginButton->addTarget(
        nullptr,
        [weakLogin](const auto&) {
            if (auto model = weakLogin.lock()) model->loginCommand->execute();
        },
        UIControlEventTouchUpInside);
    registButton->addTarget(
        nullptr,
        [weakLogin](const auto&) {
            if (auto model = weakLogin.lock()) model->registCommand->execute();
        },
        UIControlEventTouchUpInside);
    resetPwdButton->addTarget(
        nullptr,
        [weakLogin](const auto&) {
            if (auto model = weakLogin.lock()) model->resetPwdCommand->execute();
        },
        UIControlEventTouchUpInside);
    viewPwdButton->addTarget(self, &LoginViewController::viewPwd, UIControlEventTouchUpInside);

    // The button stays disabled after a run until the next value of the form's validity.
    auto running = std::make_shared<bool>(false);
    disposeBag.add(login->loginCommand->executing().subscribeNext([weak, running](bool executing) {
        auto screen = weak.lock();
        // Only changes get through. With the values false, true, true, false, the first matches
        // the initial state and is dropped, the second shows the overlay, the third is dropped and
        // the last hides it. The flag is shared so that it outlives this method and any copy of
        // the handler sees the same state.
        if (!screen || executing == *running) return;
        *running = executing;
        if (executing) {
            KAVOHudUtils::shareInstance().toggleLoginLoadingInView(screen->view());
            // The fields' last editing events come first, so that nothing enables the button again.
            screen->dismissKeyboard();
            screen->loginButton->setEnabled(false);
        } else {
            KAVOHudUtils::shareInstance().hideLoadingInView(screen->view());
        }
    }));
}

void LoginViewController::followUsername() {
    // Only the view model gets the result of trimmedBlank(); the field keeps what was typed. The
    // password below is passed on unchanged, since blanks may be part of it.
    viewModel()->username.set(AccountFormStyle::trimmedBlank(usernameText->text()));
}

void LoginViewController::followPassword() {
    viewModel()->password.set(passwordText->text());
}

void LoginViewController::viewPwd() {
    // Holds the state after the tap, not before it: a field that is secure now gives true, so
    // secure entry is turned off and the shown icon is set. The next tap gives false and reverses
    // both.
    bool readable = passwordText->isSecureTextEntry();
    passwordText->setSecureTextEntry(!readable);
    viewPwdButton->setImage(UIImage::imageNamed(readable ? AccountFormStyle::passwordShownIcon
                                                         : AccountFormStyle::passwordHiddenIcon),
                            UIControlStateNormal);
}

void LoginViewController::clearInput() {
    usernameText->setText("");
    // Setting the text from code raises no editing event, so the view model would keep the old
    // name without this call.
    followUsername();
}

void LoginViewController::clearInputR() {
    passwordText->setText("");
    followPassword();
}

void LoginViewController::dismissKeyboard() {
    // The order matters. If the username field is being edited, giving up focus triggers
    // textFieldDidEndEditing(), which moves focus to the password field, and the second call then
    // releases that too. The other way round, the keyboard would stay up for the password.
    usernameText->resignFirstResponder();
    passwordText->resignFirstResponder();
}

void LoginViewController::textFieldDidEndEditing(UITextField& textField) {
    // Fields are told apart by address, as both use this delegate. Ending the username in any way
    // moves focus on, including through dismissKeyboard(); ending the password moves nothing,
    // which lets the keyboard close.
    if (&textField == usernameText.get()) passwordText->becomeFirstResponder();
}

bool LoginViewController::textFieldShouldReturn(UITextField&) {
    viewModel()->loginCommand->execute();
    return true;
}

void LoginViewController::touchesBegan(const std::vector<UITouch>&) {
    dismissKeyboard();
}
