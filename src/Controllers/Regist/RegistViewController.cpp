/*
 * Adds a register button and a link to the login page to the SMS code form it inherits.
 * viewDidLoad creates the two buttons, and bindViewModel ties them to the view model's commands,
 * so the views must be there before binding.
 */
#include "Controllers/Regist/RegistViewController.h"

#include <tuple>

#include "Platform/Reactive/CombineLatest.h"
#include "Views/AccountFormStyle.h"

RegistViewController::RegistViewController(std::shared_ptr<RegistViewModel> viewModel)
    : SmsCodeFormViewController(std::move(viewModel)) {}

void RegistViewController::viewDidLoad() {
    SmsCodeFormViewController::viewDidLoad();
    registButton = std::make_shared<UIButton>(CGRectMake(20, 250, 280, 44), UIButtonType::Custom);
    registButton->setTitle("立即注册", UIControlStateNormal);
    // Stays disabled until the subscription in bindViewModel reports a valid form.
    registButton->setEnabled(false);
    registButton->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    registButton->setTitleColor(UIColor::colorWithRGB255(177, 243, 226), UIControlStateDisabled);
    loginButton = std::make_shared<UIButton>(CGRectMake(20, 310, 280, 30), UIButtonType::Custom);
    loginButton->setTitle("已有账号，去登录", UIControlStateNormal);
    view()->addSubview(registButton);
    view()->addSubview(loginButton);
}

void RegistViewController::bindViewModel() {
    SmsCodeFormViewController::bindViewModel();
    auto regist = viewModel();
    std::weak_ptr<RegistViewController> weak =
        std::static_pointer_cast<RegistViewController>(shared_from_this());
    // The button's action needs only the model, and holding it weakly keeps the button from
    // prolonging its life.
    std::weak_ptr<RegistViewModel> weakModel = regist;
    executeOnTap(registButton, regist->registCommand);
    loginButton->addTarget(
        nullptr,
        [weakModel](const auto&) {
            if (auto model = weakModel.lock()) model->loginCommand->execute();
        },
        UIControlEventTouchUpInside);
    // Reacts to a change in either input. A valid form with no request running, (true, false),
    // enables the button; (true, true) disables it, so a second tap cannot register twice.
    disposeBag.add(combineLatest(regist->validRegistSignal, regist->registCommand->executing())
                       .subscribeNext([weak](const std::tuple<bool, bool>& state) {
                           if (auto screen = weak.lock())
                               screen->registButton->setEnabled(std::get<0>(state) && !std::get<1>(state));
                       }));
    disposeBag.add(AccountFormStyle::coverWhileExecuting(*regist->registCommand, view()));
}

// A touch on the page outside its controls puts the keyboard away.
void RegistViewController::touchesBegan(const std::vector<UITouch>&) {
    allresignFirstResponder();
}
