/*
 * Builds the three-field account form and keeps its view model in step with what is typed.
 * viewDidLoad creates the controls and bindViewModel connects them, so the first has to run before
 * the second. Text flows from the fields through followFields into the form's properties, and the
 * validity signals come back to drive the icons and the code button. That button also depends on
 * countDownState, which the count-down callbacks write. Subclasses attach their own action button
 * through executeOnTap.
 */
#include "Controllers/Regist/SmsCodeFormViewController.h"

#include <tuple>

#include "Platform/Reactive/CombineLatest.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Views/AccountFormStyle.h"

namespace {

constexpr char kGetCode[] = "获取验证码";

}  // namespace

SmsCodeFormViewController::SmsCodeFormViewController(std::shared_ptr<SmsCodeFormViewModel> viewModel)
    : KAVOViewController(std::move(viewModel)) {}

void SmsCodeFormViewController::viewDidLoad() {
    KAVOViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::whiteColor());
    // shared_from_this needs a shared_ptr that already owns the screen, so this wiring cannot move
    // into the constructor.
    auto self = std::static_pointer_cast<SmsCodeFormViewController>(shared_from_this());
    auto name = AccountFormStyle::addField(*view(), 90, "输入手机号");
    auto code = AccountFormStyle::addField(*view(), 140, "输入验证码");
    auto password = AccountFormStyle::addField(*view(), 190, "输入密码");
    // Assigns through tuples of references, so both sides must keep the order icon, field, clear
    // button. The T button belongs to the code and the R button to the password.
    std::tie(usernameImageView, usernameText, clearRightButton) =
        std::tie(name.icon, name.field, name.clearButton);
    std::tie(verifyNoImageView, verifyNoText, clearRightButtonT) =
        std::tie(code.icon, code.field, code.clearButton);
    std::tie(passwordImageView, passwordText, clearRightButtonR) =
        std::tie(password.icon, password.field, password.clearButton);
    for (const auto& field : {usernameText, verifyNoText, passwordText})
        field->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    // The code field ends at x 190 and its button starts at 200; the password field ends at 260
    // and the show-password button starts at 265. Widening either field means moving its
    // neighbour.
    verifyNoText->setFrame(CGRectMake(60, 140, 130, 30));
    passwordText->setFrame(CGRectMake(60, 190, 200, 30));
    passwordText->setSecureTextEntry(true);
    clearRightButton->addTarget(self, &SmsCodeFormViewController::clearInput, UIControlEventTouchUpInside);
    clearRightButtonR->addTarget(self, &SmsCodeFormViewController::clearInputR, UIControlEventTouchUpInside);
    clearRightButtonT->addTarget(self, &SmsCodeFormViewController::clearInputT, UIControlEventTouchUpInside);

    verifyNoButton = std::make_shared<KAVOCountDownButton>(CGRectMake(200, 140, 100, 30));
    verifyNoButton->setTitle(kGetCode, UIControlStateNormal);
    // Stays disabled until the subscription in bindViewModel finds a valid login name and no
    // running count-down.
    verifyNoButton->setEnabled(false);
    verifyNoButton->setBackgroundImage(UIImage::imageNamed("lvse"), UIControlStateNormal);
    // The disabled look equals the normal one only until the first count-down tick, which turns
    // the disabled title and image grey.
    verifyNoButton->setBackgroundImage(UIImage::imageNamed("lvse"), UIControlStateDisabled);
    verifyNoButton->setTitleColor(UIColor::colorWithRGB255(177, 243, 226), UIControlStateNormal);
    verifyNoButton->setTitleColor(UIColor::colorWithRGB255(177, 243, 226), UIControlStateDisabled);
    view()->addSubview(verifyNoButton);
    buildCountDownButton();

    viewPwdButton = std::make_shared<UIButton>(CGRectMake(265, 190, 30, 30), UIButtonType::Custom);
    viewPwdButton->setImage(UIImage::imageNamed(AccountFormStyle::passwordHiddenIcon), UIControlStateNormal);
    viewPwdButton->addTarget(self, &SmsCodeFormViewController::viewPwd, UIControlEventTouchUpInside);
    view()->addSubview(viewPwdButton);
}

void SmsCodeFormViewController::viewWillAppear(bool animated) {
    KAVOViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
}

void SmsCodeFormViewController::buildCountDownButton() {
    // The screen owns the button and the button keeps these handlers, so a strong capture would
    // let the two keep each other alive.
    std::weak_ptr<SmsCodeFormViewController> weak =
        std::static_pointer_cast<SmsCodeFormViewController>(shared_from_this());
    // The count-down starts with the tap itself, before the command executes, and does not wait
    // for a reply.
    verifyNoButton->addToucheHandler([weak](const KAVOCountDownButton::Ptr& button, int) {
        button->startWithSecond(kCountDownSeconds);
        if (auto self = weak.lock()) self->formViewModel()->getVerifyNoCommand->execute();
    });
    // Runs on each tick and returns the title to show: with 42 seconds left it reads "重新获取[42]".
    // Setting the state to 0 makes the combined subscription in bindViewModel disable the button.
    verifyNoButton->didChange([weak](const KAVOCountDownButton::Ptr& button, int second) {
        if (auto self = weak.lock()) self->countDownState.set(0);
        button->setTitleColor(UIColor::colorWithRGB255(177, 177, 177), UIControlStateDisabled);
        button->setBackgroundImage(UIImage::imageNamed("huise"), UIControlStateDisabled);
        return "重新获取[" + std::to_string(second) + "]";
    });
    // State 1 lets the button be enabled again, provided the login name is still valid, and the
    // returned text restores the first title.
    verifyNoButton->didFinished([weak](const KAVOCountDownButton::Ptr&, int) {
        if (auto self = weak.lock()) self->countDownState.set(1);
        return std::string(kGetCode);
    });
}

void SmsCodeFormViewController::bindViewModel() {
    KAVOViewController::bindViewModel();
    auto form = formViewModel();
    auto self = std::static_pointer_cast<SmsCodeFormViewController>(shared_from_this());
    std::weak_ptr<SmsCodeFormViewController> weak = self;
    for (const auto& field : {usernameText, verifyNoText, passwordText})
        field->addTarget(self, &SmsCodeFormViewController::followFields, AccountFormStyle::editingEvents);

    disposeBag.add(AccountFormStyle::showValidity(form->usernameValidSignal, usernameImageView));
    disposeBag.add(AccountFormStyle::showValidity(form->verifyNoValidSignal, verifyNoImageView));
    disposeBag.add(AccountFormStyle::showValidity(form->passwordValidSignal, passwordImageView));
    // Both halves must hold: (true, 0), a valid name during a count-down, and (false, 1), an
    // invalid name without one, both give a disabled button; only (true, 1) enables it.
    disposeBag.add(combineLatest(form->usernameValidSignal, countDownState.signal())
                       .subscribeNext([weak](const std::tuple<bool, int>& state) {
                           if (auto screen = weak.lock())
                               screen->verifyNoButton->setEnabled(std::get<0>(state) &&
                                                                  std::get<1>(state) == 1);
                       }));
    // Hands over the text the fields hold now, so the form does not have to wait for the first
    // edit.
    followFields();
}

// Copies all three fields whichever one changed. Only the login name goes through trimmedBlank;
// the code and the password are passed exactly as typed.
void SmsCodeFormViewController::followFields() {
    auto form = formViewModel();
    form->username.set(AccountFormStyle::trimmedBlank(usernameText->text()));
    form->verifyNo.set(verifyNoText->text());
    form->password.set(passwordText->text());
}

void SmsCodeFormViewController::viewPwd() {
    // Holds the state to switch to, not the present one: a masked field gives true, so masking is
    // turned off and the shown icon is set.
    bool readable = passwordText->isSecureTextEntry();
    passwordText->setSecureTextEntry(!readable);
    viewPwdButton->setImage(UIImage::imageNamed(readable ? AccountFormStyle::passwordShownIcon
                                                         : AccountFormStyle::passwordHiddenIcon),
                            UIControlStateNormal);
}

// Text set from code raises no editing event in UIKit, so followFields is called by hand;
// otherwise the form would keep the old name. The other two clear methods do the same for their
// fields.
void SmsCodeFormViewController::clearInput() {
    usernameText->setText("");
    followFields();
}

void SmsCodeFormViewController::clearInputR() {
    passwordText->setText("");
    followFields();
}

void SmsCodeFormViewController::clearInputT() {
    verifyNoText->setText("");
    followFields();
}

void SmsCodeFormViewController::allresignFirstResponder() {
    usernameText->resignFirstResponder();
    verifyNoText->resignFirstResponder();
    passwordText->resignFirstResponder();
}

// The button's closure holds both the screen and the command weakly, so the caller must see that
// something else keeps the command alive. If either is gone, a tap does nothing. The keyboard is
// put away before the command starts.
void SmsCodeFormViewController::executeOnTap(const UIButtonPtr& button,
                                             const std::shared_ptr<Command>& command) {
    std::weak_ptr<SmsCodeFormViewController> weak =
        std::static_pointer_cast<SmsCodeFormViewController>(shared_from_this());
    std::weak_ptr<Command> weakCommand = command;
    button->addTarget(
        nullptr,
        [weak, weakCommand](const auto&) {
            auto screen = weak.lock();
            auto command = weakCommand.lock();
            if (!screen || !command) return;
            screen->allresignFirstResponder();
            command->execute();
        },
        UIControlEventTouchUpInside);
}
