#include "Models/Chat/CarryingStatusUserInfo.h"

namespace {

// Texts come as text or as whole numbers; anything else, a number that fails Value's check
// included, reads as empty.
std::string memberText(const Value& value) {
    if (value.isString()) return value.string();
    auto whole = value.isNumber() ? value.numberAs<int64_t>() : std::nullopt;
    return whole ? std::to_string(*whole) : std::string();
}

}  // namespace

std::shared_ptr<CarryingStatusUserInfo> CarryingStatusUserInfo::teacherFrom(const Value& entry) {
    auto member = std::make_shared<CarryingStatusUserInfo>();
    member->userInfo = {memberText(entry["rongYunId"]), memberText(entry["name"]),
                        memberText(entry["portrait"])};
    member->teacherCode = memberText(entry["code"]);
    member->isAdmin = true;
    member->teacherUserId = memberText(entry["userId"]);
    member->schoolID = memberText(entry["schoolId"]);
    member->sex = entry["sex"];
    return member;
}

std::shared_ptr<CarryingStatusUserInfo> CarryingStatusUserInfo::studentFrom(const Value& entry) {
    auto member = std::make_shared<CarryingStatusUserInfo>();
    member->userInfo = {memberText(entry["userId"]), memberText(entry["name"]),
                        memberText(entry["portrait"])};
    member->studentCode = memberText(entry["code"]);
    member->schoolID = memberText(entry["schoolId"]);
    member->isReNew = memberText(entry["isRenew"]);
    member->sex = entry["sex"];
    member->userSessionStatus = entry.contains("expiryDate") && entry["expiryDate"].isNull() ? 0 : 1;
    const Value& bound = entry["isBind"];
    member->userBoundStatus = (bound.isString() || bound.isNumber()) && memberText(bound) == "0" ? 1 : 0;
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
