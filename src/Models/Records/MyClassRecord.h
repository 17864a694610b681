#pragma once

#include <cstdint>
#include <string>

#include "Platform/CoreData/OwnedEntity.h"

// One class offer in the enrolment cart of `myId`; `classcode` and `myId` key an entry.
class MyClassRecord : public OwnedEntity<MyClassRecord> {
public:
    static const EntityDescription& entityDescription();
    static constexpr const char* ownerAttribute = "myId";

    std::string myId;
    std::string classcode;
    std::string classname;
    std::string schoolId;
    std::string beginDate;
    std::string endDate;
    double fee = 0;
    std::string printAddress;
    std::string printTime;
    int64_t classStatus = 0;
    std::string teacherNames;
    std::string hot;
    int64_t memberCount = 0;
    int64_t normalCount = 0;
};
