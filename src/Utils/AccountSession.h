#pragma once

#include <memory>

#include "Utils/KAVOCacheManage.h"
#include "View-Models/Calendar/CalendarManage.h"

class RongIMDataSource;

// Everything the app keeps in memory that was made from the signed-in account, in one object per
// session: a sign-in of another account begins a new one, every sign-out ends it, and all it holds
// goes with it, so nothing one account leaves is shown to the next. A holder reaches its part
// through current(); what fills it later (a save, a chat client's answer) keeps the session it was
// asked in, weakly, so that it lands nowhere once that session has ended. The school's answers
// need no such care: KAVOEngine hands on none whose session has ended. Main thread.
//
//   std::weak_ptr<AccountSession> asked = AccountSession::current();
//   ...  // the save's completion
//   if (AccountSession::stands(asked)) ...
class AccountSession {
public:
    // Made on first use, for whichever account the launch finds stored.
    static std::shared_ptr<AccountSession> current();
    // A session for the account signed in now, in place of another account's or nobody's. Its
    // chat data source is made at once, so that the first messages of the new connection reach it.
    static void begin();
    // An empty session for nobody, once the signed-in account has signed out.
    static void end();
    // Whether `asked` is the session now; false once it has ended, or when it never was one.
    static bool stands(const std::weak_ptr<AccountSession>& asked);

    AccountSession(const AccountSession&) = delete;
    AccountSession& operator=(const AccountSession&) = delete;

    // The schedule's date and the days with lessons.
    CalendarManage calendar;
    // The portraits of the people the account's screens showed.
    KAVOCacheManage cache;
    // The chat client's data source and receive handler, with the unread counts and the delegate;
    // made on first ask (RongIMDataSource::shareInstance()).
    std::shared_ptr<RongIMDataSource> chatDataSource;

private:
    AccountSession() = default;

    static void replace(std::shared_ptr<AccountSession> next);
};
