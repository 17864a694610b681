#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Models/Records/MyTeacherRecord.h"
#include "Platform/CoreData/Context.h"
#include "Platform/Foundation/JsonModel.h"

// One teacher of the signed-in student, as the IM/class server lists them; written to the store
// as a MyTeacherRecord row. `myId` is the signed-in user's id after every build; `email` and
// `phone` never come from a reply.
class MyTeacher : public JsonModel {
public:
    static const JsonModelMapping& mapping();

    std::optional<std::string> myId;
    // The empty text for a null, both ways.
    std::optional<std::string> userId;
    // The key of the teacher's classes in the course service.
    std::optional<std::string> code;
    std::optional<std::string> email;
    std::optional<std::string> name;
    std::optional<std::string> nickName;
    std::optional<std::string> phone;
    std::optional<std::string> portraitUrl;
    // The private chat with the teacher targets it.
    std::optional<std::string> rongYunId;
    std::optional<int64_t> schoolId;
    std::optional<int64_t> sex;
    std::optional<int64_t> status;
    std::optional<int64_t> topFlag;

    MyTeacherRecord::Ptr insertInto(Context& context) const;

    std::string className() const override { return "MyTeacher"; }

protected:
    void didBuild() override;
};
