#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Chat/ChatTypes.h"
#include "Platform/Foundation/Object.h"
#include "Platform/Foundation/Value.h"

// A member of a class group as the member picker, the group settings and the member list show
// it: the chat record (id, name, portrait) with the member's role, binding and mute status.
class CarryingStatusUserInfo : public Object {
public:
    // A teacher of "teacherList": known to chat by "rongYunId".
    static std::shared_ptr<CarryingStatusUserInfo> teacherFrom(const Value& entry);
    // A student of "studentList": muted unless "expiryDate" is null; unbound when "isBind" is 0.
    static std::shared_ptr<CarryingStatusUserInfo> studentFrom(const Value& entry);
    // Teachers, then students, each in the reply's order; none unless the payload holds both lists.
    static std::vector<std::shared_ptr<CarryingStatusUserInfo>> membersFrom(const Value& payload);

    ChatUserInfo userInfo;
    bool isAdmin = false;
    // 1 while the student is muted.
    int userSessionStatus = 0;
    // 1 for a student who has bound no student code.
    int userBoundStatus = 0;
    std::string studentCode;
    std::string teacherCode;
    std::string schoolID;
    Value sex;
    std::string isReNew;
    std::string teacherUserId;

    std::string className() const override { return "CarryingStatusUserInfo"; }
};

using CarryingStatusUserInfoPtr = std::shared_ptr<CarryingStatusUserInfo>;
