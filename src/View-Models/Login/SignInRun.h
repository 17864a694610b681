#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Models/Account.h"
#include "Platform/Chat/ChatTypes.h"
#include "Platform/Reactive/Signal.h"
#include "View-Models/BaseClass/KAVOViewModelServices.h"
#include "View-Models/Login/LoginResult.h"

class AccountRecord;
class AccountSession;

// One run of the sign-in, in its order: the account service checks the login name and password,
// the course service tells the account kind, the session is stored, the account row is saved,
// then the chat step fetches a chat token, takes the chat id and connects the chat client. The
// run keeps what it learns until it ends and reports at most one result. Each save of the account
// row, and the move of the session to the chat id, is announced to the readers of the current
// account; a sign-in of another account than the one stored begins a new AccountSession. A run
// whose session has ended meanwhile (a sign-out, another account signed in) stops at its next
// answer, writing nothing and reporting nothing: KAVOEngine drops the school's answers, and with
// them the run, which then never completes (whoever waited on it went with the session); the
// store's and the chat client's answers it drops itself, and completes. Main thread; the chat
// client's answer is brought back to it.
class SignInRun : public std::enable_shared_from_this<SignInRun> {
public:
    // Each subscription starts a run of its own.
    static Signal<LoginResult> signal(KAVOViewModelServicesPtr services, std::string loginName,
                                      std::string password);
    // The same steps up to the account row for the account signed in now, with its stored login
    // name and password, so that its row holds what the services say of it now (a student code
    // bound in this run brings its school); the chat step is left out. Each subscription starts a
    // run of its own; without a stored login name, password or row it completes at once.
    static Signal<LoginResult> renewal();

    SignInRun(const SignInRun&) = delete;
    SignInRun& operator=(const SignInRun&) = delete;

private:
    SignInRun(KAVOViewModelServicesPtr services, Subscriber<LoginResult> subscriber, std::string loginName,
              std::string password, bool renewing);

    void checkAccount();
    void gainUserType();
    void mergeUserType(const Value& userType);
    // The user id of the row that holds this account: its own, or the chat id an earlier sign-in
    // renamed the row to.
    std::string accountRowId() const;
    // The session stored now is this account's and signed in: the automatic sign-in at launch, or
    // the account signing in again. Anything else, stored before this run's session, was another
    // account's or nobody's, and what the app held for it goes (AccountSession).
    bool continuesStoredSession() const;
    // Whether the session the run belongs to has been replaced since; then the run has ended.
    bool outlivedItsSession();
    // What tells the person that the session could not be written; nothing when all of it was.
    std::optional<std::string> storeSession();
    void saveAccountRow();
    // The chat step, once the account row is saved.
    void initRCIMClient();
    void takeChatToken(const Value& data);
    void saveChatIdentity(const std::shared_ptr<AccountRecord>& row, const std::string& portraitUrl,
                          std::function<void()> then);
    void doSyncImServer();
    // `user` carries the portrait just fetched.
    void connect(const ChatUserInfo& user);
    void connectionFailed(int errorCode, const ChatUserInfo& user);

    void finish(LoginResult::Kind kind, const std::string& text);
    // Ends the run without a result, after the chat step has shown its own message.
    void endShowing(const std::string& message);

    KAVOViewModelServicesPtr services_;
    Subscriber<LoginResult> subscriber_;
    std::string loginName_;
    std::string password_;
    // The account service's data, completed by the user type.
    Value loginDictionary_;
    // Built from the login dictionary, again once the user type has completed it.
    std::optional<Account> account_;
    // The session's user id and the account row's, until the chat step renames both.
    std::string rowUserId_;
    std::string chatId_;
    // Only the account row of the current session is brought up to date.
    bool renewing_;
    bool beginsSession_ = false;
    // The session the run belongs to: the one it began in, or the one it began itself.
    std::weak_ptr<AccountSession> session_;
};
