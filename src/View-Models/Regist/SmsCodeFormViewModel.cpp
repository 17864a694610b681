/*
 * Derives the form's validity from its three fields and requests SMS codes. Each rule is a signal
 * mapped from one field; the login-name rule alone gates `getVerifyNoCommand`, while
 * allValidSignal() joins all three for a derived form's submit command. Derived classes must run
 * this initialize() before calling allValidSignal().
 */
#include "View-Models/Regist/SmsCodeFormViewModel.h"

#include <tuple>

#include "Categories/NSStringVerify.h"
#include "Categories/Network/KAVOEngine.h"
#include "Platform/Foundation/NSRange.h"
#include "Platform/Reactive/CombineLatest.h"
#include "Utils/KAVOHudUtils.h"

void SmsCodeFormViewModel::initialize() {
    KAVOViewModel::initialize();
    // Each rule is created only if none was assigned earlier, so a preset rule survives
    // initialize().
    if (!usernameValidSignal) {
        usernameValidSignal = username.signal().map([](const std::string& name) {
            const NSStringVerify& verify = NSStringVerify::sharedInstance();
            return verify.isMobileNumber(name) || verify.isValidateEmail(name);
        });
    }
    if (!passwordValidSignal) {
        passwordValidSignal = password.signal().map(
            [](const std::string& text) { return utf16Length(text) >= kMinimumPasswordLength; });
    }
    if (!verifyNoValidSignal) {
        verifyNoValidSignal = verifyNo.signal().map(
            [](const std::string& text) { return utf16Length(text) == kSmsCodeLength; });
    }
    std::weak_ptr<SmsCodeFormViewModel> weak =
        std::static_pointer_cast<SmsCodeFormViewModel>(shared_from_this());
    getVerifyNoCommand = std::make_shared<Command>(usernameValidSignal, [weak](const Value&) {
        auto self = weak.lock();
        // The name is read when the command executes, so the code goes to what the field holds
        // then.
        return self ? self->getVerifyNo(self->username.get()) : Signal<Value>::empty();
    });
}

Signal<bool> SmsCodeFormViewModel::allValidSignal() const {
    // Gives a first result only once each of the three signals has sent a value.
    return combineLatest(usernameValidSignal, passwordValidSignal, verifyNoValidSignal)
        .map([](const std::tuple<bool, bool, bool>& valid) {
            return std::get<0>(valid) && std::get<1>(valid) && std::get<2>(valid);
        });
}

Signal<Value> SmsCodeFormViewModel::getVerifyNo(const std::string& loginName) const {
    return Signal<Value>::create([loginName](Subscriber<Value> subscriber) {
        KAVOEngine::shareManager().sendSmsCodeWithMobile(
            loginName,
            [subscriber](int, int resultCode, const Value& message) {
                if (resultCode != 1) KAVOHudUtils::shareInstance().toggleMessage(refusalText(message));
                // Refusals complete too, so the command becomes available again for another try.
                subscriber.sendCompleted();
            },
            [subscriber](int, const HttpError&) {
                KAVOHudUtils::shareInstance().toggleMessage(kConnectionFailed);
                subscriber.sendCompleted();
            });
        return Disposable();
    });
}
