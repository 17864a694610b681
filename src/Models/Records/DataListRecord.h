#pragma once

#include <cstdint>
#include <string>

#include "Platform/CoreData/OwnedEntity.h"

// A cached row of the resource list, in the generation `requestTimeStamp` of its owner `myId`.
class DataListRecord : public OwnedEntity<DataListRecord> {
public:
    static const EntityDescription& entityDescription();
    static constexpr const char* ownerAttribute = "myId";

    std::string myId;
    std::string requestTimeStamp;

    // The resource, and the key of its row with `myId`.
    int64_t resourceId = 0;
    int64_t resourceType = 0;
    std::string resourceName, resourceTypeName;
    std::string resourceExtension;
    std::string resourceUrl, resourcePreviewUrl;
    int64_t id = 0;
    int64_t sourceId = 0;
    std::string attribute;
    std::string classcode, classname;
    std::string createTime;
    std::string keyColor, keyWord;
    std::string subject;
    int64_t schoolId = 0;
    int64_t isRead = 0;
    int64_t commentedCount = 0, praisedCount = 0, storedCount = 0;
    int64_t downLoadCount = 0, viewCount = 0;
    int64_t hasPraised = 0, hasStored = 0;
};
