/*
 * Guards a set of user ids with one mutex; lookups go through DemoSchoolReplies::accountOf first.
 */
#include "demo-school/KnownAccounts.h"

#include "demo-school/DemoSchoolReplies.h"

void KnownAccounts::add(const std::string& userId) {
    std::lock_guard lock(mutex_);
    userIds_.insert(userId);
}

bool KnownAccounts::contains(const std::string& id) const {
    std::lock_guard lock(mutex_);
    return userIds_.contains(DemoSchoolReplies::accountOf(id));
}
