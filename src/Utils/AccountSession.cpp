#include "Utils/AccountSession.h"

#include <mutex>
#include <utility>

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

void AccountSession::replace(std::shared_ptr<AccountSession> next) {
    // The school's pages know the student by the cookies they set.
    UIWebView::forgetCookies();
    SessionSlot& current = slot();
    std::unique_lock lock(current.mutex);
    std::shared_ptr<AccountSession> ended = std::exchange(current.session, std::move(next));
    lock.unlock();
    // What the ended session held goes once the lock is free: its observers and whatever else ends
    // with it may ask for the session as they go.
    ended.reset();
}
