#pragma once

#include <cstdint>
#include <string>

#include "Platform/CoreData/OwnedEntity.h"

// A cached row of the test list, in the generation `requestTimeStamp` of its owner `myId`.
// `isRead`, `schoolId`, `sourceId` and `examId` are text here.
class ExamListRecord : public OwnedEntity<ExamListRecord> {
public:
    static const EntityDescription& entityDescription();
    static constexpr const char* ownerAttribute = "myId";

    std::string myId;
    std::string requestTimeStamp;

    std::string examId, examName;
    std::string examListId;
    std::string beginDate, endDate;
    std::string attribute;
    std::string classcode, classname;
    std::string createTime;
    std::string keyColor, keyWord;
    std::string subject;
    std::string schoolId;
    std::string sourceId;
    std::string isRead;
    int64_t commentedCount = 0, praisedCount = 0, storedCount = 0;
    int64_t hasPraised = 0, hasStored = 0;
};
