#include "View-Models/Login/SignInRun.h"

#include "Categories/Network/KAVOEngine.h"
#include "Categories/Network/Sign.h"
#include "Models/CurrentAccount.h"
#include "Models/SessionKeychain.h"
#include "Platform/Chat/ChatClient.h"
#include "Platform/CoreData/CoreDataStack.h"
#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Http/HttpError.h"
#include "Utils/AccountSession.h"
#include "Utils/KAVOHudUtils.h"
#include "View-Models/BaseClass/KAVOViewModel.h"
#include "View-Models/BaseClass/ReplyTexts.h"
#include "View-Models/HomePage/HomePageViewModel.h"

namespace {

constexpr const char* kUnreachableText = ReplyTexts::kNoAnswer;
constexpr const char* kChatUnreachableText = ReplyTexts::kConnectionFailed;
constexpr char kTokenRejectedText[] = "Token不可用，请重新登录";
constexpr char kSessionNotStoredText[] = "无法保存登录信息，请检查存储空间后重试";
// The keychain holds only so much, whatever room the disk has: freeing disk space would not help.
constexpr char kKeychainFullText[] = "钥匙串已满，无法保存登录信息";

bool isSuccess(int resultCode) {
    return resultCode == 1;
}

// The course service's reply could not be read; told like any reply the platform cannot read.
std::string unreadableReplyText() {
    return HttpError::withCode(HttpErrorCode::CannotDecodeReply).description;
}

}  // namespace

Signal<LoginResult> SignInRun::signal(KAVOViewModelServicesPtr services, std::string loginName,
                                      std::string password) {
    return Signal<LoginResult>::create([services, loginName, password](Subscriber<LoginResult> subscriber) {
        std::shared_ptr<SignInRun> run(new SignInRun(services, subscriber, loginName, password, false));
        run->checkAccount();
        return Disposable();
    });
}

Signal<LoginResult> SignInRun::renewal() {
    return Signal<LoginResult>::create([](Subscriber<LoginResult> subscriber) {
        auto loginName = SessionKeychain::rawLogin();
        auto password = Sign::AES256Decrypt(SessionKeychain::password().value_or(""));
        if (!loginName || !password || !CurrentAccount::record()) {
            subscriber.sendCompleted();
            return Disposable();
        }
        std::shared_ptr<SignInRun> run(new SignInRun(nullptr, subscriber, *loginName, *password, true));
        run->rowUserId_ = CurrentAccount::userId();
        run->checkAccount();
        return Disposable();
    });
}

SignInRun::SignInRun(KAVOViewModelServicesPtr services, Subscriber<LoginResult> subscriber,
                     std::string loginName, std::string password, bool renewing)
    : services_(std::move(services)),
      subscriber_(std::move(subscriber)),
      loginName_(std::move(loginName)),
      password_(std::move(password)),
      renewing_(renewing),
      session_(AccountSession::current()) {}

void SignInRun::checkAccount() {
    auto self = shared_from_this();
    KAVOEngine::shareManager().authenticatedClientWithUser(
        loginName_, password_,
        [self](int, ResultCode resultCode, const Value& message, const Value& data) {
            // Only a readable refusal says the password is wrong; a garbled reply is no answer.
            if (!resultCode.readable()) return self->finish(LoginResult::Kind::Failed, kUnreachableText);
            if (!isSuccess(resultCode)) return self->finish(LoginResult::Kind::Refused, refusalText(message));
            // Without a user id nothing can be stored for this account.
            self->account_ = Account::initWithDictionary(data, self->loginName_);
            if (!self->account_)
                return self->finish(LoginResult::Kind::Failed, EnvelopeContents::defaultMessage);
            self->loginDictionary_ = data;
            self->gainUserType();
        },
        [self](int, const HttpError&) { self->finish(LoginResult::Kind::Failed, kUnreachableText); });
}

void SignInRun::gainUserType() {
    auto self = shared_from_this();
    KAVOEngine::shareManager().gainUserTypeWithUserId(
        account_->userId(),
        [self](int, ResultCode resultCode, const Value& message, const Value& data) {
            if (!resultCode.readable()) return self->finish(LoginResult::Kind::Failed, unreadableReplyText());
            // The credentials were taken one step earlier: a no here ("系统繁忙") refuses nothing.
            if (!isSuccess(resultCode)) return self->finish(LoginResult::Kind::Failed, refusalText(message));
            // Anything but a record or nothing would overwrite the stored student with guesses.
            if (!data.isNull() && !data.isDictionary())
                return self->finish(LoginResult::Kind::Failed, EnvelopeContents::defaultMessage);
            self->mergeUserType(data);
            self->account_ = Account::initWithDictionary(self->loginDictionary_, self->loginName_);
            if (!self->renewing_) {
                self->rowUserId_ = self->accountRowId();
                self->beginsSession_ = !self->continuesStoredSession();
            }
            // A session that is not on disk would sign the next launch out.
            if (auto notStored = self->storeSession())
                return self->finish(LoginResult::Kind::Failed, *notStored);
            self->saveAccountRow();
        },
        [self](int, const HttpError& error) { self->finish(LoginResult::Kind::Failed, error.description); });
}

void SignInRun::mergeUserType(const Value& userType) {
    if (userType.isNull()) {
        loginDictionary_.set("Type", AccountRecord::unboundType);
        return;
    }
    // A key the record lacks stays out, so the account's own default applies to it.
    for (const auto& [from, to] :
         {std::pair{"BindDate", "BindDate"}, {"Code", "Code"}, {"Type", "Type"}, {"schoolId", "SchoolId"}}) {
        if (userType.contains(from)) loginDictionary_.set(to, userType[from]);
    }
    loginDictionary_.set("StudentName",
                         userType.contains("StudentName") ? userType["StudentName"] : Value(""));
}

std::string SignInRun::accountRowId() const {
    const std::string& userId = account_->userId();
    if (AccountRecord::findFirstByAttribute("userId", userId)) return userId;
    // The chat step renames the row to the chat id, which only the chat server knows; the session
    // of an earlier sign-in with this login name still points at that row.
    std::optional<std::string> earlier = SessionKeychain::userId();
    if (earlier && SessionKeychain::rawLogin() == loginName_ &&
        AccountRecord::findFirstByAttribute("userId", *earlier))
        return *earlier;
    return userId;
}

bool SignInRun::continuesStoredSession() const {
    return SessionKeychain::accessToken().has_value() && CurrentAccount::userId() == rowUserId_;
}

bool SignInRun::outlivedItsSession() {
    if (AccountSession::stands(session_)) return false;
    subscriber_.sendCompleted();
    return true;
}

std::optional<std::string> SignInRun::storeSession() {
    auto notStored = [](const KeychainResult& result) {
        return result.status == KeychainResult::Status::Full ? kKeychainFullText : kSessionNotStoredText;
    };
    // The session stays on the account's one row, so a failed chat step leaves it on a row.
    if (!SessionKeychain::setRawLogin(loginName_)) return kSessionNotStoredText;
    if (auto stored = SessionKeychain::setPassword(password_); !stored) return notStored(stored);
    if (auto stored = SessionKeychain::setAccessToken(account_->accessToken()); !stored)
        return notStored(stored);
    if (!SessionKeychain::setUserId(rowUserId_)) return kSessionNotStoredText;
    return std::nullopt;
}

void SignInRun::saveAccountRow() {
    AccountRecord::Ptr existing = AccountRecord::findFirstByAttribute("userId", rowUserId_);
    Account account = *account_;
    auto self = shared_from_this();
    CoreDataStack::saveWithBlock(
        [account, existing](Context& localContext) {
            AccountRecord::Ptr row = existing ? existing->inContext(localContext) : nullptr;
            if (row) {
                account.updateRecord(*row);
            } else {
                account.insertRecord(localContext);
            }
        },
        [self](bool success, const std::string& error) {
            if (!success) logLine("The account row was not saved: " + error);
            if (self->outlivedItsSession()) return;
            // Once the row is there, so that the new session's chat data source finds the account.
            if (self->beginsSession_) {
                AccountSession::begin();
                self->session_ = AccountSession::current();
            }
            CurrentAccount::announceChange();
            if (self->renewing_) return self->finish(LoginResult::Kind::SignedIn, LoginResult::successText);
            self->initRCIMClient();
        });
}

void SignInRun::initRCIMClient() {
    // A fresh chat token on every sign-in.
    SessionKeychain::deleteRongToken();
    auto self = shared_from_this();
    // The chat server knows the account by the account service's user id.
    KAVOEngine::shareManager().gainRongCloudToken(
        account_->userId(),
        [self](int, ResultCode resultCode, const Value& message, const Value& data) {
            if (!isSuccess(resultCode)) {
                logLine("调用IMServer接口失败：" + message.string());
                return self->endShowing(kChatUnreachableText);
            }
            self->takeChatToken(data);
        },
        [self](int, const HttpError&) {
            logLine("调用IMServer接口请求失败");
            self->endShowing(kChatUnreachableText);
        });
}

void SignInRun::takeChatToken(const Value& data) {
    chatId_ = data["realId"].string();
    if (chatId_.empty()) chatId_ = data["userId"].string();
    // Every subsystem finds the user by this id from now on; an empty one would lose the account.
    if (chatId_.empty()) {
        logLine("The chat token reply names no user.");
        return endShowing(kChatUnreachableText);
    }

    std::string portraitUrl = KAVOEngine::shareManager().getPortraitUrl(chatId_).value_or("");
    AccountRecord::Ptr row = AccountRecord::findFirstByAttribute("userId", rowUserId_);
    ChatUserInfo user{chatId_, row ? row->studentName : "", portraitUrl};
    const Value& token = data["token"];
    if (token.isString() || token.isNumber()) {
        SessionKeychain::deleteRongToken();
        SessionKeychain::setRongToken(token.string());
    }
    doSyncImServer();
    // The home screen comes with the connection; it must find the session already on the row's
    // new id, or what it stores under the old one is lost to the next launch.
    auto self = shared_from_this();
    saveChatIdentity(row, portraitUrl, [self, user] { self->connect(user); });
}

void SignInRun::saveChatIdentity(const AccountRecord::Ptr& row, const std::string& portraitUrl,
                                 std::function<void()> then) {
    if (!row) return then();
    Account account = *account_;
    std::string chatId = chatId_;
    auto self = shared_from_this();
    CoreDataStack::saveWithBlock(
        [row, account, chatId, portraitUrl](Context& localContext) {
            AccountRecord::Ptr target = row->inContext(localContext);
            if (!target) return;
            // An account whose chat id differs from its user id had its row renamed to the chat id
            // at an earlier sign-in; that row is the account's, so it takes this sign-in's values
            // and the row just made for the user id goes.
            AccountRecord::Ptr earlier = AccountRecord::findFirstByAttribute("userId", chatId, localContext);
            if (earlier && earlier->rowId() != target->rowId()) {
                account.updateRecord(*earlier);
                target->deleteEntity(localContext);
                target = earlier;
            }
            target->userId = chatId;
            target->realId = chatId;
            target->portraitUrl = portraitUrl;
        },
        [self, chatId, then = std::move(then)](bool success, const std::string& error) {
            if (self->outlivedItsSession()) return;
            // The session follows the row, so that readers keep finding it.
            if (success) {
                SessionKeychain::deleteUserId();
                SessionKeychain::setUserId(chatId);
                CurrentAccount::announceChange();
            } else {
                logLine("The chat id was not saved: " + error);
            }
            then();
        });
}

void SignInRun::doSyncImServer() {
    KAVOEngine::shareManager().syncStudents(
        chatId_,
        [](int, int, const Value&, const Value& data) {
            logLine("doSyncStudents result : " + toJsonString(data));
        },
        [](int, const HttpError&) { logLine("doSyncStudents网络连接失败"); });
}

void SignInRun::connect(const ChatUserInfo& user) {
    auto self = shared_from_this();
    // The client answers on its own thread; everything after it happens on the main loop.
    ChatClient::shared().connectWithToken(
        SessionKeychain::rongToken().value_or(""),
        [self, user](const std::string&) {
            dispatchMain([self, user] {
                if (self->outlivedItsSession()) return;
                ChatClient::shared().setCurrentUserInfo(user);
                self->finish(LoginResult::Kind::SignedIn, LoginResult::successText);
            });
        },
        [self, user](int errorCode) {
            dispatchMain([self, user, errorCode] {
                if (!self->outlivedItsSession()) self->connectionFailed(errorCode, user);
            });
        },
        [self] {
            dispatchMain([self] {
                logLine("tokenIncorrect token不可用");
                self->endShowing(kTokenRejectedText);
            });
        });
}

void SignInRun::connectionFailed(int errorCode, const ChatUserInfo& user) {
    if (errorCode == kChatConnectErrorTokenRejected) return endShowing(kTokenRejectedText);
    // Any other error still counts as signed in: the client reconnects by itself later.
    ChatClient::shared().setCurrentUserInfo(user);
    KAVOViewModelServicesPtr services = services_;
    dispatchMain([services] { services->resetRootViewModel(create<HomePageViewModel>(services)); });
    finish(LoginResult::Kind::SignedIn, LoginResult::successText);
}

void SignInRun::finish(LoginResult::Kind kind, const std::string& text) {
    if (outlivedItsSession()) return;
    subscriber_.sendNext({kind, text});
    subscriber_.sendCompleted();
}

void SignInRun::endShowing(const std::string& message) {
    if (outlivedItsSession()) return;
    KAVOHudUtils::shareInstance().toggleMessage(message);
    subscriber_.sendCompleted();
}
