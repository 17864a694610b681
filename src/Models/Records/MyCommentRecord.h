#pragma once

#include <cstdint>
#include <string>

#include "Platform/CoreData/Entity.h"

// One activity item of the user `myId`: a comment or praise notice; `isRead` 0 unread, 1 read.
class MyCommentRecord : public Entity<MyCommentRecord> {
public:
    static const EntityDescription& entityDescription();

    std::string commentContent;
    int64_t commentType = 0;
    std::string filePath;
    int64_t isRead = 0;
    std::string msgType;
    std::string myId;
    std::string name;
    std::string praiseContent;
    std::string resId;
    std::string resourceName;
    std::string sourceAttr;
    std::string sourceType;
    std::string time;
    std::string uid;
};
