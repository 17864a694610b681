/*
 * Maps one JSON object to a class, all or nothing: the texts are filled first through a table,
 * then the numbers, and the first value that does not convert ends the mapping without a model.
 */
#include "Models/Chat/ClassReminderModel.h"

#include <utility>

#include "Models/ModelFields.h"

std::optional<ClassReminderModel> ClassReminderModel::fromJson(const Value& object) {
    if (!object.isDictionary()) return std::nullopt;
    ClassReminderModel model;
    // Each row pairs a JSON key with a pointer to the member it fills, so one loop converts all
    // the texts under the same rule.
    const std::pair<const char*, std::string ClassReminderModel::*> texts[] = {
        {"beginDate", &ClassReminderModel::beginDate},
        {"endDate", &ClassReminderModel::endDate},
        {"schoolId", &ClassReminderModel::schoolId},
        {"classCode", &ClassReminderModel::classCode},
        {"className", &ClassReminderModel::className},
        {"printAddress", &ClassReminderModel::printAddress},
        {"printTime", &ClassReminderModel::printTime},
        {"studentNames", &ClassReminderModel::studentNames},
        {"teacherNames", &ClassReminderModel::teacherNames},
        {"hot", &ClassReminderModel::hot},
    };
    for (const auto& [key, field] : texts) {
        auto text = modelText(object[key]);
        if (!text) return std::nullopt;
        model.*field = std::move(*text);
    }
    auto fee = modelNumber(object["fee"]);
    auto classStatus = modelInteger(object["classStatus"]);
    auto memberCount = modelInteger(object["memberCount"]);
    auto normalCount = modelInteger(object["normalCount"]);
    // The test is whether each conversion succeeded, not what it gave, so a fee or count of 0
    // passes. It must come before the values are dereferenced below.
    if (!fee || !classStatus || !memberCount || !normalCount) return std::nullopt;
    model.fee = *fee;
    model.classStatus = *classStatus;
    model.memberCount = *memberCount;
    model.normalCount = *normalCount;
    return model;
}
