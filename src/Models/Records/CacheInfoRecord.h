#pragma once

#include <cstdint>
#include <string>

#include "Platform/CoreData/OwnedEntity.h"

// The previous and current cache generation stamps of the three cached lists of one user (`myId`);
// stamps are milliseconds since 1970 as decimal text.
class CacheInfoRecord : public OwnedEntity<CacheInfoRecord> {
public:
    static const EntityDescription& entityDescription();
    static constexpr const char* ownerAttribute = "myId";

    std::string myId;
    std::string dataLastTimeStamp;
    std::string dataCurrentTimeStamp;
    std::string videoLastTimeStamp;
    std::string videoCurrentTimeStamp;
    std::string examLastTimeStamp;
    std::string examCurrentTimeStamp;
};
