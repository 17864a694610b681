#pragma once

#include <cstdint>
#include <string>

#include "Platform/CoreData/Entity.h"

// A cached row of the resource list, in the generation `requestTimeStamp` of its owner `myId`.
class DataListRecord : public Entity<DataListRecord> {
public:
    static const EntityDescription& entityDescription();

    std::string myId;
    std::string attribute;
    std::string classcode;
    std::string classname;
    std::string createTime;
    std::string keyColor;
    std::string keyWord;
    std::string resourceExtension;
    std::string resourceName;
    std::string resourcePreviewUrl;
    std::string resourceTypeName;
    std::string resourceUrl;
    std::string subject;
    int64_t commentedCount = 0;
    int64_t downLoadCount = 0;
    int64_t hasPraised = 0;
    int64_t hasStored = 0;
    int64_t id = 0;
    int64_t isRead = 0;
    int64_t praisedCount = 0;
    int64_t resourceId = 0;
    int64_t resourceType = 0;
    int64_t schoolId = 0;
    int64_t sourceId = 0;
    int64_t storedCount = 0;
    int64_t viewCount = 0;
    std::string requestTimeStamp;
};
