#pragma once

#include <cstdint>
#include <string>

#include "Platform/CoreData/OwnedEntity.h"

// A classmate of the user `myId`.
class MyClassmateRecord : public OwnedEntity<MyClassmateRecord> {
public:
    static const EntityDescription& entityDescription();
    static constexpr const char* ownerAttribute = "myId";

    std::string myId;

    // Also the classmate's chat id.
    std::string userId;
    std::string code;
    std::string name, nickName;
    std::string email;
    std::string portraitUrl;
    int64_t schoolId = 0;
    int64_t sex = 0;
};
