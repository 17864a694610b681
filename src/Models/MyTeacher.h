#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Foundation/Object.h"
#include "Platform/Foundation/Value.h"

// One teacher of the signed-in student, as the IM/class server lists them: "portrait" fills
// `portraitUrl`, "schoolId" is a number (text is read as its number); `myId` is the signed-in
// user. Any dictionary makes a teacher: what is missing or of the wrong kind stays empty.
class MyTeacher : public Object {
public:
    static std::shared_ptr<MyTeacher> modelWithDictionary(const Value& teacher);

    std::string myId;
    std::string userId;
    std::string code;
    std::string name;
    std::string nickName;
    std::string portraitUrl;
    std::string rongYunId;
    int64_t schoolId = 0;
    int64_t sex = 0;
    int64_t status = 0;
    int64_t topFlag = 0;

    std::string className() const override { return "MyTeacher"; }
};
