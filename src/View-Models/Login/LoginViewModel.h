#pragma once

#include <memory>
#include <string>

#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/Signal.h"
#include "View-Models/BaseClass/KAVOViewModel.h"
#include "View-Models/Login/LoginResult.h"

// The sign-in: checks the typed login name and password, signs the user in, and leads to
// registration and password reset. loginWithLoginname() is the one road by which anything signs
// a user in (the sign-in screen, the automatic sign-in at launch, registration, password reset);
// each caller makes its own LoginViewModel with the services object and no parameters.
//
//   auto login = create<LoginViewModel>(services);
//   login->loginWithLoginname(name, password).subscribeNext([](const Value& text) { ... });
class LoginViewModel : public KAVOViewModel {
public:
    using KAVOViewModel::KAVOViewModel;

    // The login name as the screen passes it (trimmed) and the password as typed.
    Property<std::string> username;
    Property<std::string> password;
    // A mobile number or an e-mail address.
    Signal<bool> usernameValidSignal;
    // At least one character.
    Signal<bool> passwordValidSignal;
    Signal<bool> validLoginSignal;
    // Signs in with `username` and `password` while validLoginSignal is true; "success" makes the
    // home screen the root, any other text is shown.
    std::shared_ptr<Command> loginCommand;
    std::shared_ptr<Command> registCommand;
    std::shared_ptr<Command> resetPwdCommand;
    // Left by the automatic sign-in when it gives up; the screen shows it once.
    std::string loginMessage;

    // Each subscription runs the whole sign-in once, then sends at most one text and completes:
    // "success", or the message of a service that refused or could not be reached before the
    // session was stored. A failed chat step shows its own message and sends nothing.
    Signal<Value> loginWithLoginname(const std::string& loginName, const std::string& password) const;
    // The same run, telling a refusal from a failure to get an answer.
    Signal<LoginResult> signInWithLoginname(const std::string& loginName, const std::string& password) const;

    std::string className() const override { return "LoginViewModel"; }

protected:
    void initialize() override;

private:
    ScopedDisposable loginResults_;
};
