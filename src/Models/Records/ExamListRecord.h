#pragma once

#include <cstdint>
#include <string>

#include "Platform/CoreData/Entity.h"

// A cached row of the test list, in the generation `requestTimeStamp` of its owner `myId`.
// `isRead`, `schoolId`, `sourceId` and `examId` are text here.
class ExamListRecord : public Entity<ExamListRecord> {
public:
    static const EntityDescription& entityDescription();

    std::string attribute;
    std::string myId;
    std::string classcode;
    std::string classname;
    std::string beginDate;
    int64_t commentedCount = 0;
    std::string createTime;
    std::string endDate;
    std::string examId;
    std::string examName;
    int64_t hasPraised = 0;
    int64_t hasStored = 0;
    std::string examListId;
    std::string isRead;
    int64_t praisedCount = 0;
    std::string schoolId;
    int64_t storedCount = 0;
    std::string subject;
    std::string keyColor;
    std::string keyWord;
    std::string sourceId;
    std::string requestTimeStamp;
};
