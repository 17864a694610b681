#include "Models/Chat/CarryingStatusUserInfo.h"

namespace {

// Texts come as text or as numbers; anything else reads as empty.
std::string textOf(const Value& value) {
    if (value.isString()) return value.string();
    if (value.isNumber()) return std::to_string(value.integer());
    return {};
}

}  // namespace

std::shared_ptr<CarryingStatusUserInfo> CarryingStatusUserInfo::teacherFrom(const Value& entry) {
    auto member = std::make_shared<CarryingStatusUserInfo>();
    member->userInfo = {textOf(entry["rongYunId"]), textOf(entry["name"]), textOf(entry["portrait"])};
    member->teacherCode = textOf(entry["code"]);
    member->isAdmin = true;
    member->teacherUserId = textOf(entry["userId"]);
    member->schoolID = textOf(entry["schoolId"]);
    member->sex = entry["sex"];
    return member;
}

std::shared_ptr<CarryingStatusUserInfo> CarryingStatusUserInfo::studentFrom(const Value& entry) {
    auto member = std::make_shared<CarryingStatusUserInfo>();
    member->userInfo = {textOf(entry["userId"]), textOf(entry["name"]), textOf(entry["portrait"])};
    member->studentCode = textOf(entry["code"]);
    member->schoolID = textOf(entry["schoolId"]);
    member->isReNew = textOf(entry["isRenew"]);
    member->sex = entry["sex"];
    member->userSessionStatus = entry.contains("expiryDate") && entry["expiryDate"].isNull() ? 0 : 1;
    const Value& bound = entry["isBind"];
    member->userBoundStatus = (bound.isString() || bound.isNumber()) && textOf(bound) == "0" ? 1 : 0;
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
