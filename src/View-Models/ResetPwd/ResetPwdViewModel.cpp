/*
 * Resets a password, signs in with it and then replaces the root with the home page. confirm()
 * reports each outcome as one text, and the subscription made in initialize() watches the
 * command's executions for the success text. That text starts signIn(), whose own success text
 * leads to doLogin(). Keeping the sign-in outside the command means `confirmCommand` ends with the
 * reset's reply.
 */
#include "View-Models/ResetPwd/ResetPwdViewModel.h"

#include "Categories/Network/KAVOEngine.h"
#include "Platform/Foundation/RunLoop.h"
#include "Utils/KAVOHudUtils.h"
#include "View-Models/HomePage/HomePageViewModel.h"
#include "View-Models/Login/LoginViewModel.h"

void ResetPwdViewModel::initialize() {
    SmsCodeFormViewModel::initialize();
    title.set("忘记密码?");
    validConfirmSignal = allValidSignal();

    std::weak_ptr<ResetPwdViewModel> weak = std::static_pointer_cast<ResetPwdViewModel>(shared_from_this());
    confirmCommand = std::make_shared<Command>(validConfirmSignal, [weak](const Value&) {
        auto self = weak.lock();
        return self ? self->confirm() : Signal<Value>::empty();
    });
    // Each execution is a signal of its own, and flattening them gives one stream of result texts.
    // The scoped handle ends the subscription together with the view model, and the weak capture
    // avoids a cycle through the command.
    confirmations_ = confirmCommand->executionSignals().flatten().subscribeNext([weak](const Value& text) {
        auto self = weak.lock();
        if (self && text.string() == LoginResult::successText) self->signIn();
    });
}

Signal<Value> ResetPwdViewModel::confirm() const {
    std::string name = username.get();
    std::string code = verifyNo.get();
    std::string newPassword = password.get();
    return Signal<Value>::create([name, code, newPassword](Subscriber<Value> subscriber) {
        // Every path ends here, so a subscriber gets exactly one text before completion.
        auto finish = [subscriber](const std::string& text) {
            subscriber.sendNext(Value(text));
            subscriber.sendCompleted();
        };
        KAVOEngine::shareManager().resetClientPasswordWithUser(
            name, code, newPassword,
            [finish](int, int resultCode, const Value& message, const Value&) {
                if (resultCode == 1) {
                    finish(LoginResult::successText);
                    return;
                }
                KAVOHudUtils::shareInstance().toggleMessage(refusalText(message));
                // The text shown is also sent on; since it differs from the success text, no
                // sign-in follows.
                finish(refusalText(message));
            },
            [finish](int, const HttpError&) {
                KAVOHudUtils::shareInstance().toggleMessage(kConnectionFailed);
                finish(kConnectionFailed);
            });
        return Disposable();
    });
}

void ResetPwdViewModel::signIn() const {
    std::weak_ptr<const ResetPwdViewModel> weak =
        std::static_pointer_cast<const ResetPwdViewModel>(shared_from_this());
    auto login = create<LoginViewModel>(services());
    // The handler captures `login` so that it stays alive while the sign-in runs; the page is held
    // weakly, and if it is gone home is not opened.
    login->loginWithLoginname(username.get(), password.get()).subscribeNext([weak, login](const Value& text) {
        auto self = weak.lock();
        if (self && text.string() == LoginResult::successText) self->doLogin();
    });
}

void ResetPwdViewModel::doLogin() const {
    auto services = this->services();
    auto home = create<HomePageViewModel>(services);
    // Captures no view model of this page, since replacing the root may release it.
    dispatchMain([services, home] { services->resetRootViewModel(home); });
}
