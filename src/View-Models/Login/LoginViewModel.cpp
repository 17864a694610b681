/*
 * Turns the typed login name and password into a validity signal that gates loginCommand, and
 * signs in through SignInRun. The command's text comes back through loginResults_: "success" makes
 * the home screen the root, anything else is shown as a message. Callers of loginWithLoginname()
 * or signInWithLoginname() bypass both the validity check and this handling, so they must act on
 * the result themselves.
 */
#include "View-Models/Login/LoginViewModel.h"

#include <tuple>

#include "Categories/NSStringVerify.h"
#include "Platform/Reactive/CombineLatest.h"
#include "Utils/KAVOHudUtils.h"
#include "View-Models/HomePage/HomePageViewModel.h"
#include "View-Models/Login/SignInRun.h"
#include "View-Models/Regist/RegistViewModel.h"
#include "View-Models/ResetPwd/ResetPwdViewModel.h"

namespace {

// A command that asks the services object to push a new view model of class T.
template <class T>
std::shared_ptr<Command> pushCommand(const KAVOViewModelServicesPtr& services) {
    // Held weakly so that the command does not prolong the life of the services object; once that
    // is gone, executing pushes nothing.
    std::weak_ptr<KAVOViewModelServices> weakServices = services;
    return std::make_shared<Command>([weakServices](const Value&) {
        if (auto services = weakServices.lock()) services->pushViewModel(create<T>(services), true);
        return Signal<Value>::empty();
    });
}

}  // namespace

void LoginViewModel::initialize() {
    KAVOViewModel::initialize();

    if (!usernameValidSignal) {
        usernameValidSignal = username.signal().map([](const std::string& name) {
            const NSStringVerify& verify = NSStringVerify::sharedInstance();
            return verify.isMobileNumber(name) || verify.isValidateEmail(name);
        });
    }
    if (!passwordValidSignal)
        passwordValidSignal = password.signal().map([](const std::string& text) { return !text.empty(); });
    // A valid name with an empty password gives (true, false), so the command stays disabled.
    validLoginSignal =
        combineLatest(usernameValidSignal, passwordValidSignal).map([](const std::tuple<bool, bool>& valid) {
            return std::get<0>(valid) && std::get<1>(valid);
        });

    registCommand = pushCommand<RegistViewModel>(services());
    resetPwdCommand = pushCommand<ResetPwdViewModel>(services());

    std::weak_ptr<LoginViewModel> weak = std::static_pointer_cast<LoginViewModel>(shared_from_this());
    loginCommand = std::make_shared<Command>(validLoginSignal, [weak](const Value&) {
        auto self = weak.lock();
        // The fields are read when the command runs, not when it is made.
        return self ? self->loginWithLoginname(self->username.get(), self->password.get()) : Signal<Value>();
    });

    KAVOViewModelServicesPtr services = this->services();
    loginResults_ = loginCommand->executionSignals().flatten().subscribeNext([services](const Value& text) {
        if (text.string() != LoginResult::successText) {
            KAVOHudUtils::shareInstance().toggleMessage(text.string());
            return;
        }
        // Holds only the services, since replacing the root may release this view model.
        dispatchMain([services] { services->resetRootViewModel(create<HomePageViewModel>(services)); });
    });
}

Signal<Value> LoginViewModel::loginWithLoginname(const std::string& loginName,
                                                 const std::string& password) const {
    // Drops the kind, so a refusal and a failure differ only in their text here.
    return signInWithLoginname(loginName, password).map<Value>([](const LoginResult& result) {
        return Value(result.text);
    });
}

Signal<LoginResult> LoginViewModel::signInWithLoginname(const std::string& loginName,
                                                        const std::string& password) const {
    // The run needs the services because it makes the home screen the root itself when the chat
    // connection fails for a reason other than a rejected token.
    return SignInRun::signal(services(), loginName, password);
}
