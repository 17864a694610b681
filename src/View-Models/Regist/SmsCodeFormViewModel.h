#pragma once

#include <memory>
#include <string>

#include "Platform/Reactive/Signal.h"
#include "View-Models/BaseClass/KAVOViewModel.h"
#include "View-Models/BaseClass/ReplyTexts.h"

// Base of the two forms that prove a login name by an SMS code (registration, password reset):
// the login name (trimmed by the screen), a password, the five-character code, their rules and
// the code request.
class SmsCodeFormViewModel : public KAVOViewModel {
public:
    using KAVOViewModel::KAVOViewModel;

    static constexpr size_t kMinimumPasswordLength = 6;
    static constexpr size_t kSmsCodeLength = 5;

    Property<std::string> username;
    Property<std::string> password;
    Property<std::string> verifyNo;
    // A mobile number or an e-mail address.
    Signal<bool> usernameValidSignal;
    // At least six UTF-16 units.
    Signal<bool> passwordValidSignal;
    // Exactly five UTF-16 units.
    Signal<bool> verifyNoValidSignal;
    // Asks for an SMS code for `username` while it is valid.
    std::shared_ptr<Command> getVerifyNoCommand;

    // Each subscription asks the account service to send a code to `loginName` (an e-mail address
    // too) and completes once the outcome is shown: nothing for result code 1, else the reply's
    // message or "网络连接失败".
    Signal<Value> getVerifyNo(const std::string& loginName) const;

    std::string className() const override { return "SmsCodeFormViewModel"; }

protected:
    // What the overlay shows when the account service cannot be reached.
    static constexpr const char* kConnectionFailed = ReplyTexts::kConnectionFailed;

    void initialize() override;
    // All three rules hold.
    Signal<bool> allValidSignal() const;
};
