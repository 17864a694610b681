/*
 * Shared helpers for the sign-in tests: a comparable picture of the stored session, and a recorder
 * for one sign-in run. A test takes snapshots before and after a run to prove what changed, and
 * keeps a SignInWatch alive while it turns the main loop. The printers make failed comparisons
 * readable.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Categories/Network/Sign.h"
#include "Models/Records/AccountRecord.h"
#include "Models/SessionKeychain.h"
#include "Platform/Chat/ChatTypes.h"
#include "Platform/Reactive/Disposable.h"
#include "View-Models/Login/LoginViewModel.h"

// What the device holds of a session, the password as typed.
struct SessionSnapshot {
    std::optional<std::string> rawLogin;
    std::optional<std::string> userId;
    std::optional<std::string> rongToken;
    std::optional<std::string> password;
    std::optional<std::string> accessToken;
    size_t accountRows = 0;

    // Reads the current state at each call. The password is decrypted, so two snapshots compare
    // what was typed and not its stored form.
    static SessionSnapshot now() {
        return {SessionKeychain::rawLogin(),    SessionKeychain::userId(),
                SessionKeychain::rongToken(),   Sign::AES256Decrypt(SessionKeychain::password().value_or("")),
                SessionKeychain::accessToken(), AccountRecord::countOfEntities()};
    }

    // Compares member by member, so a new field takes part by itself, but it must also be filled
    // in now() and printed below.
    bool operator==(const SessionSnapshot&) const = default;
};

inline void PrintTo(const SessionSnapshot& s, std::ostream* os) {
    // Quotes keep a stored empty string apart from a value that is not there: "" against none.
    auto text = [](const std::optional<std::string>& value) { return value ? "\"" + *value + "\"" : "none"; };
    *os << "{rawLogin " << text(s.rawLogin) << ", userId " << text(s.userId) << ", rongToken "
        << text(s.rongToken) << ", password " << text(s.password) << ", accessToken " << text(s.accessToken)
        << ", rows " << s.accountRows << "}";
}

inline void PrintTo(const ChatUserInfo& user, std::ostream* os) {
    *os << "{" << user.userId << ", " << user.name << ", " << user.portraitUri << "}";
}

// How a sign-in ended.
using LoginKind = LoginResult::Kind;

// What one run of the sign-in sent.
struct SignInRecord {
    // Stays empty when a run completes without a result, as after a failed chat step.
    std::vector<LoginResult> results;
    bool completed = false;
};

// Subscribes to one run; the record fills as the main loop runs.
class SignInWatch {
public:
    SignInWatch(const LoginViewModel& login, const std::string& loginName, const std::string& password)
        : record_(std::make_shared<SignInRecord>()) {
        // The callbacks capture this local pointer and not `this`, so they share ownership of the
        // record and do not depend on the watch's address.
        auto record = record_;
        subscription_ =
            login.signInWithLoginname(loginName, password)
                .subscribe({.next = [record](const LoginResult& r) { record->results.push_back(r); },
                            .completed = [record] { record->completed = true; }});
    }

    const SignInRecord& record() const { return *record_; }
    bool completed() const { return record_->completed; }

private:
    std::shared_ptr<SignInRecord> record_;
    // Declared after the record, so it is destroyed before it.
    ScopedDisposable subscription_;
};
