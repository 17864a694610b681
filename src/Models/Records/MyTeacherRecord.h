/*
 * Declares the stored row for one teacher, tied to its owner through `ownerAttribute`; the numeric
 * fields start at zero, so an unset value reads the same as a real zero.
 */
#pragma once

#include <cstdint>
#include <string>

#include "Platform/CoreData/OwnedEntity.h"

// A teacher of the user `myId`.
class MyTeacherRecord : public OwnedEntity<MyTeacherRecord> {
public:
    static const EntityDescription& entityDescription();
    static constexpr const char* ownerAttribute = "myId";

    std::string myId;
    std::string userId;
    std::string code;
    std::string email;
    std::string name;
    std::string nickName;
    std::string phone;
    std::string portraitUrl;
    std::string rongYunId;
    int64_t schoolId = 0;
    int64_t sex = 0;
    int64_t status = 0;
    int64_t topFlag = 0;
};
