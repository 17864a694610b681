/*
 * Links the session's stored user id to its account row and passes change announcements through
 * the default notification center.
 */
#include "Models/CurrentAccount.h"

#include "Models/SessionKeychain.h"

std::string CurrentAccount::userId() {
    return SessionKeychain::userId().value_or("");
}

AccountRecord::Ptr CurrentAccount::record() {
    std::string id = userId();
    // An empty id ends here without a query, so a row with an empty userId cannot pass for the
    // signed-in account.
    return id.empty() ? nullptr : AccountRecord::findFirstByAttribute("userId", id);
}

void CurrentAccount::announceChange() {
    NotificationCenter::defaultCenter().postNotificationName(changedNotification);
}

NotificationObserver CurrentAccount::observe(std::function<void()> changed) {
    return NotificationCenter::defaultCenter().addObserver(
        changedNotification, nullptr, [changed = std::move(changed)](const Notification&) { changed(); });
}
