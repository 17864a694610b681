#pragma once

#include <memory>

#include "View-Models/Regist/SmsCodeFormViewModel.h"

// Registration of a new account, opened from the sign-in screen with no parameters: a login name,
// a password and an SMS code; a registered user is signed in at once and offered the binding of
// a student code.
class RegistViewModel : public SmsCodeFormViewModel {
public:
    using SmsCodeFormViewModel::SmsCodeFormViewModel;

    Signal<bool> validRegistSignal;
    // Registers, then signs in; executing until the sign-in has ended, however it ends.
    std::shared_ptr<Command> registCommand;
    // Makes a new sign-in screen the root.
    std::shared_ptr<Command> loginCommand;

    // Presents the binding page offered after registration, on a later turn of the main loop.
    void popLeadBindView() const;

    std::string className() const override { return "RegistViewModel"; }

protected:
    void initialize() override;

private:
    Signal<Value> regist() const;
};
