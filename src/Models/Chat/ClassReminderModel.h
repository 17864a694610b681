#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Foundation/Value.h"

// One recommended class of a "UT:Recommend" message, as the recommended-classes screen and the
// class blocks of the conversation show it.
class ClassReminderModel {
public:
    // Nothing when `object` is not a JSON object or one of its values cannot fill its field.
    static std::optional<ClassReminderModel> fromJson(const Value& object);

    std::string beginDate;
    std::string endDate;
    // A number or text becomes its text; null or missing the empty text.
    std::string schoolId;
    std::string classCode, className;
    std::string printAddress, printTime;
    double fee = 0;
    int64_t classStatus = 0;
    std::string studentNames;
    std::string teacherNames;
    // "close", "full", "new", "hot", "busy", "remain" or "other".
    std::string hot;
    int64_t memberCount = 0;
    int64_t normalCount = 0;
};
