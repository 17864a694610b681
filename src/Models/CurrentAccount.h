#pragma once

#include <functional>
#include <string>

#include "Models/Records/AccountRecord.h"
#include "Platform/Foundation/NotificationCenter.h"

// The signed-in account as it is now, for every reader: the AccountRecord row of the session's
// user id, read again at each ask, and the one announcement that it changed. Whatever writes the
// account (the sign-in, a binding, a new portrait, the sign-out) announces once its change is
// stored; a screen asks when it uses the account and observes to redraw what it shows of it.
// Main thread.
//
//   observer_ = CurrentAccount::observe([weak] { if (auto self = weak.lock()) self->loadData(); });
//   auto account = CurrentAccount::record();
//   bool unbound = account && account->type == AccountRecord::unboundType;
class CurrentAccount {
public:
    static constexpr const char* changedNotification = "CurrentAccountChanged";

    // The session's user id; the empty text when none is stored.
    static std::string userId();
    // The row of the session's user id; none when no user id is stored, it is empty or no row holds it.
    static AccountRecord::Ptr record();

    static void announceChange();
    [[nodiscard]] static NotificationObserver observe(std::function<void()> changed);
};
