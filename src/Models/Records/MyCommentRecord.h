#pragma once

#include <cstdint>
#include <string>

#include "Platform/CoreData/OwnedEntity.h"

// One activity item of the user `myId`: a comment or praise notice; `isRead` 0 unread, 1 read.
class MyCommentRecord : public OwnedEntity<MyCommentRecord> {
public:
    static const EntityDescription& entityDescription();
    static constexpr const char* ownerAttribute = "myId";

    std::string myId;
    int64_t isRead = 0;

    // Who commented or praised, and when.
    std::string uid, name;
    std::string time;
    std::string msgType;
    int64_t commentType = 0;
    std::string commentContent, praiseContent;

    // The item commented on.
    std::string resId, resourceName;
    std::string sourceAttr, sourceType;
    std::string filePath;
};
