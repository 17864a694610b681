#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Models/Records/MyCommentRecord.h"
#include "Platform/Foundation/Value.h"

using ActivityItems = std::vector<std::shared_ptr<MyCommentRecord>>;

// Posted on the main loop once the feed has deleted activity items of the signed-in user, with no
// object and no user info.
inline constexpr const char* kActivityItemsDeletedNotification = "ActivityItemsDeleted";

// The signed-in user's activity items in feed order: newest first, by `time` as text.
ActivityItems currentUserActivityItems();
// The items a "DynamicNotificationUpdate" carries under "data" (rows of other kinds are skipped).
ActivityItems activityItemsFromValue(const Value& rows);
