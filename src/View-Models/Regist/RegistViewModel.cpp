/*
 * Chains registration, sign-in and the offer to bind a student code into one command execution.
 * The base class supplies the fields and their rules, and the combined rule enables
 * `registCommand`. regist() sends the form, then signs in through a temporary LoginViewModel; only
 * a success text from that leads to popLeadBindView(). Its signal sends no value and no error:
 * every outcome ends in a plain completion, with messages going to the overlay.
 */
#include "View-Models/Regist/RegistViewModel.h"

#include "Categories/Network/KAVOEngine.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Utils/KAVOHudUtils.h"
#include "View-Models/Bind/LeadBindViewModel.h"
#include "View-Models/Login/LoginViewModel.h"

void RegistViewModel::initialize() {
    // Must come first: allValidSignal() combines the three rule signals that the base class
    // creates here.
    SmsCodeFormViewModel::initialize();
    title.set("注册");
    validRegistSignal = allValidSignal();

    std::weak_ptr<RegistViewModel> weak = std::static_pointer_cast<RegistViewModel>(shared_from_this());
    registCommand = std::make_shared<Command>(validRegistSignal, [weak](const Value&) {
        auto self = weak.lock();
        return self ? self->regist() : Signal<Value>::empty();
    });
    // Held weakly so that the command, which this view model owns, does not keep the services
    // alive.
    std::weak_ptr<KAVOViewModelServices> weakServices = services();
    loginCommand = std::make_shared<Command>([weakServices](const Value&) {
        if (auto services = weakServices.lock())
            services->resetRootViewModel(create<LoginViewModel>(services));
        return Signal<Value>::empty();
    });
}

Signal<Value> RegistViewModel::regist() const {
    std::weak_ptr<const RegistViewModel> weak =
        std::static_pointer_cast<const RegistViewModel>(shared_from_this());
    // The fields are copied once, so the sign-in uses the same name and password that were
    // registered, even if the form is edited while the request runs.
    std::string name = username.get();
    std::string typed = password.get();
    std::string code = verifyNo.get();
    KAVOViewModelServicesPtr services = this->services();
    return Signal<Value>::create([weak, name, typed, code, services](Subscriber<Value> subscriber) {
        KAVOEngine::shareManager().registeredClientWithUser(
            name, typed, code,
            [weak, name, typed, services, subscriber](int, int resultCode, const Value& message,
                                                      const Value&) {
                if (resultCode != 1) {
                    KAVOHudUtils::shareInstance().toggleMessage(refusalText(message));
                    subscriber.sendCompleted();
                    return;
                }
                // The services are captured strongly, so the sign-in can start even if the
                // registration page has gone. Only the binding offer needs the page itself.
                auto login = create<LoginViewModel>(services);
                // Whatever way the sign-in ends, with a text or without one (its chat step shows
                // its own message), the registration has ended with it.
                login->loginWithLoginname(name, typed)
                    .subscribe({.next =
                                    [weak](const Value& text) {
                                        auto self = weak.lock();
                                        if (self && text.string() == LoginResult::successText)
                                            self->popLeadBindView();
                                    },
                                .error = [subscriber, login](const Error&) { subscriber.sendCompleted(); },
                                .completed = [subscriber, login] { subscriber.sendCompleted(); }});
            },
            [subscriber](int, const HttpError&) {
                KAVOHudUtils::shareInstance().toggleMessage(kConnectionFailed);
                subscriber.sendCompleted();
            });
        return Disposable();
    });
}

void RegistViewModel::popLeadBindView() const {
    auto bind = create<LeadBindViewModel>(services());
    // Captures the services and the new page rather than this view model, which may be gone when
    // the block runs.
    dispatchMain([services = services(), bind] {
        services->presentViewModel(bind, true, [] { logLine("presented the binding page"); });
    });
}
