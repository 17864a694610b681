/*
 * Makes the three tabs' view models and, when created with "1", prepares a background sign-in that
 * runs once autoLoginCommand is executed. With an account row for the stored user id the tabs
 * exist at once; without one they wait for the sign-in to succeed. The outcome of autoLogin()
 * travels as plain text through the command to handleLoginResult(), which makes the missing tabs,
 * does nothing, or leads to the sign-in screen.
 */
#include "View-Models/HomePage/HomePageViewModel.h"

#include "Categories/Network/Sign.h"
#include "Models/Records/AccountRecord.h"
#include "Models/SessionKeychain.h"
#include "Platform/Foundation/Log.h"
#include "View-Models/Login/LoginViewModel.h"

namespace {

constexpr const char* kAutomaticSignIn = "1";

}  // namespace

HomePageViewModel::HomePageViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params)
    : KAVOViewModel(creation, std::move(services), std::move(params)), loginType(this->params().string()) {}

void HomePageViewModel::initialize() {
    KAVOViewModel::initialize();
    refresh = false;
    if (loginType != kAutomaticSignIn) {
        createTabViewModels();
        return;
    }
    auto userId = SessionKeychain::userId();
    if (userId && AccountRecord::findFirstByAttribute("userId", *userId)) {
        createTabViewModels();
    } else {
        refresh = true;
    }
    // The command is a member, so capturing this view model strongly would make a cycle that keeps
    // both alive.
    std::weak_ptr<HomePageViewModel> weak = std::static_pointer_cast<HomePageViewModel>(shared_from_this());
    autoLoginCommand = std::make_shared<Command>([weak](const Value&) {
        auto self = weak.lock();
        return self ? self->autoLogin().takeUntil(self->lifetime.ended()) : Signal<Value>::empty();
    });
    loginResults_ = autoLoginCommand->executionSignals().flatten().subscribeNext([weak](const Value& text) {
        if (auto self = weak.lock()) self->handleLoginResult(text.string());
    });
}

void HomePageViewModel::createTabViewModels() {
    studyViewModel = create<StudyViewModel>(services());
    calendarViewModel = create<CalendarViewModel>(services());
    myViewModel = create<MyViewModel>(services());
}

// Missing credentials give an empty text. That is neither "success" nor kNoAnswerText, so
// handleLoginResult() treats it like a refusal and opens the sign-in screen with an empty message.
Signal<Value> HomePageViewModel::autoLogin() const {
    std::string loginName = SessionKeychain::rawLogin().value_or("");
    std::optional<std::string> password = Sign::AES256Decrypt(SessionKeychain::password().value_or(""));
    // Without a login name and a readable password the account service can only refuse.
    if (loginName.empty() || !password || password->empty()) return Signal<Value>::just(Value(""));
    auto login = create<LoginViewModel>(services());
    // Capturing login keeps that view model alive until the run has answered.
    return login->signInWithLoginname(loginName, *password).map<Value>([login](const LoginResult& result) {
        switch (result.kind) {
            case LoginResult::Kind::SignedIn:
                return Value(LoginResult::successText);
            case LoginResult::Kind::Refused:
                return Value(result.text);
            case LoginResult::Kind::Failed:
                break;
        }
        // An unreadable reply is no refusal: the stored password may well be right.
        return Value(kNoAnswerText);
    });
}

void HomePageViewModel::handleLoginResult(const std::string& text) {
    if (text == LoginResult::successText) {
        logLine("login success");
        if (refresh) createTabViewModels();
        return;
    }
    if (text == kNoAnswerText) return;
    // Captures the services and the text, not this view model, which may be released before the
    // block runs or when the root changes.
    dispatchMain([services = services(), text] {
        SessionKeychain::deletePassword();
        auto login = create<LoginViewModel>(services);
        login->loginMessage = text;
        services->resetRootViewModel(login);
    });
}
