/*
 * Reads activity items from the store or from a notification's rows.
 */
#include "Utils/Chat/ActivityItems.h"

#include "Models/SessionKeychain.h"

ActivityItems currentUserActivityItems() {
    // With no stored user id, the query runs for an empty owner.
    std::string userId = SessionKeychain::userId().value_or("");
    return MyCommentRecord::findAllOfSortedBy(userId, "time", false);
}

ActivityItems activityItemsFromValue(const Value& rows) {
    ActivityItems items;
    for (const Value& row : rows.array()) {
        if (auto item = row.objectAs<MyCommentRecord>()) items.push_back(item);
    }
    return items;
}
