/*
 * Adds a confirm button to the shared SMS-code form: taps run the reset view model's command, and
 * a validity signal decides whether the button is enabled. Both overrides call the base first,
 * since it creates the fields and view wiring they build on.
 */
#include "Controllers/ResetPwd/ResetPwdViewController.h"

#include "Categories/ColorUtil.h"

ResetPwdViewController::ResetPwdViewController(std::shared_ptr<ResetPwdViewModel> viewModel)
    : SmsCodeFormViewController(std::move(viewModel)) {}

void ResetPwdViewController::viewDidLoad() {
    SmsCodeFormViewController::viewDidLoad();
    usernameText->setTextColor(colorWithHue(0.47, 0.40, 0.70));
    confirmButton = std::make_shared<UIButton>(CGRectMake(20, 250, 280, 44), UIButtonType::Custom);
    confirmButton->setTitle("确认修改", UIControlStateNormal);
    confirmButton->setEnabled(false);
    confirmButton->setTitleColor(UIColor::colorWithRGB255(165, 222, 207), UIControlStateDisabled);
    confirmButton->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    view()->addSubview(confirmButton);
}

void ResetPwdViewController::bindViewModel() {
    SmsCodeFormViewController::bindViewModel();
    auto reset = viewModel();
    std::weak_ptr<ResetPwdViewController> weak =
        std::static_pointer_cast<ResetPwdViewController>(shared_from_this());
    executeOnTap(confirmButton, reset->confirmCommand);
    // The subscription lives in the screen's own disposeBag, so a strong capture here would keep
    // the screen alive.
    disposeBag.add(reset->validConfirmSignal.subscribeNext([weak](bool valid) {
        if (auto screen = weak.lock()) screen->confirmButton->setEnabled(valid);
    }));
}
