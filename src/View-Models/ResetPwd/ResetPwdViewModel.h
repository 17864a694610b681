#pragma once

#include <memory>

#include "Platform/Reactive/Disposable.h"
#include "View-Models/Regist/SmsCodeFormViewModel.h"

// A new password for a login name proven by an SMS code, opened from the sign-in screen with no
// parameters. A password set is followed by a sign-in with it, which leads home.
class ResetPwdViewModel : public SmsCodeFormViewModel {
public:
    using SmsCodeFormViewModel::SmsCodeFormViewModel;

    Signal<bool> validConfirmSignal;
    // Sets the new password; executing until the reset's reply is handled. The sign-in that
    // follows a "success" runs outside it.
    std::shared_ptr<Command> confirmCommand;

    // Each subscription sends the login name, the code and the new password, in that order, then
    // one text, "success" or what the overlay shows, and completes.
    Signal<Value> confirm() const;
    // Makes a new home screen the root, on a later turn of the main loop.
    void doLogin() const;

    std::string className() const override { return "ResetPwdViewModel"; }

protected:
    void initialize() override;

private:
    void signIn() const;

    ScopedDisposable confirmations_;
};
