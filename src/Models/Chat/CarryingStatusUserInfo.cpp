/*
 * Builds the members of a class group from a reply that lists teachers and students apart. The
 * payload is checked first, then each entry goes to the factory for its list; both make the same
 * type but fill different fields, and what a factory leaves alone keeps its default.
 */
#include "Models/Chat/CarryingStatusUserInfo.h"

#include "Models/ModelFields.h"

std::shared_ptr<CarryingStatusUserInfo> CarryingStatusUserInfo::teacherFrom(const Value& entry) {
    auto member = std::make_shared<CarryingStatusUserInfo>();
    member->userInfo = {textOrWholeNumber(entry["rongYunId"]), textOrWholeNumber(entry["name"]),
                        textOrWholeNumber(entry["portrait"])};
    member->teacherCode = textOrWholeNumber(entry["code"]);
    member->isAdmin = true;
    member->teacherUserId = textOrWholeNumber(entry["userId"]);
    member->schoolID = textOrWholeNumber(entry["schoolId"]);
    member->sex = entry["sex"];
    return member;
}

std::shared_ptr<CarryingStatusUserInfo> CarryingStatusUserInfo::studentFrom(const Value& entry) {
    auto member = std::make_shared<CarryingStatusUserInfo>();
    // The chat id of a student is the plain user id, while a teacher's user id is kept apart from
    // the chat id.
    member->userInfo = {textOrWholeNumber(entry["userId"]), textOrWholeNumber(entry["name"]),
                        textOrWholeNumber(entry["portrait"])};
    member->studentCode = textOrWholeNumber(entry["code"]);
    member->schoolID = textOrWholeNumber(entry["schoolId"]);
    member->isReNew = textOrWholeNumber(entry["isRenew"]);
    member->sex = entry["sex"];
    // Only a key that is present and null gives 0; a missing key gives 1, just as a date does.
    member->userSessionStatus = entry.contains("expiryDate") && entry["expiryDate"].isNull() ? 0 : 1;
    const Value& bound = entry["isBind"];
    // The kind is checked before the text is compared, so a null or a list gives 0. The number 0
    // and the text "0" both give 1.
    member->userBoundStatus = (bound.isString() || bound.isNumber()) && textOrWholeNumber(bound) == "0" ? 1 : 0;
    return member;
}

std::vector<std::shared_ptr<CarryingStatusUserInfo>> CarryingStatusUserInfo::membersFrom(
    const Value& payload) {
    std::vector<std::shared_ptr<CarryingStatusUserInfo>> members;
    if (!payload.isDictionary() || !payload.contains("teacherList") || !payload.contains("studentList"))
        return members;
    for (const Value& teacher : payload["teacherList"].array()) members.push_back(teacherFrom(teacher));
    for (const Value& student : payload["studentList"].array()) members.push_back(studentFrom(student));
    return members;
}
