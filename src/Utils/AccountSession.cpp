#include "Utils/AccountSession.h"

#include <mutex>
#include <utility>

#include "Platform/Chat/ChatClient.h"
#include "Platform/UIKit/UIWebView.h"
#include "Utils/Chat/RongIMDataSource.h"

namespace {

struct SessionSlot {
    std::mutex mutex;
    std::shared_ptr<AccountSession> session;
};

SessionSlot& slot() {
    static SessionSlot slot;
    return slot;
}

}  // namespace

std::shared_ptr<AccountSession> AccountSession::current() {
    SessionSlot& current = slot();
    std::lock_guard lock(current.mutex);
    if (!current.session) current.session.reset(new AccountSession());
    return current.session;
}

void AccountSession::begin() {
    replace(std::shared_ptr<AccountSession>(new AccountSession()));
    RongIMDataSource::shareInstance();
}

void AccountSession::end() {
    replace(std::shared_ptr<AccountSession>(new AccountSession()));
}

bool AccountSession::stands(const std::weak_ptr<AccountSession>& asked) {
    auto session = asked.lock();
    return session && session == current();
}

void AccountSession::replace(std::shared_ptr<AccountSession> next) {
    // The school's pages know the student by the cookies they set.
    UIWebView::forgetCookies();
    // The chat client's user, with the conversations it opened for them, is the ended session's,
    // whether or not the next account's connection comes.
    ChatClient::shared().logout();
    SessionSlot& current = slot();
    // What the ended session held ends outside the lock, so that nothing ending with it can wait
    // on asking for the session.
    std::shared_ptr<AccountSession> ended;
    std::lock_guard lock(current.mutex);
    ended = std::exchange(current.session, std::move(next));
}
