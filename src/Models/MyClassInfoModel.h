#pragma once

#include <memory>
#include <string>

#include "Platform/Foundation/Object.h"
#include "Platform/Foundation/Value.h"

// A class offer as the enrolment rows show it, made from a class dictionary of the course
// service ("ClassCode", "ClassName", ...). Numbers the dictionary left empty stay null here, so a
// row can tell a missing class status from a status of 0; `myId` is always the signed-in user.
//
//   auto offer = MyClassInfoModel::modelWithDictionary(reply["Data"]);
//   offer->hot;   // "other" when the dictionary has no "Hot"
class MyClassInfoModel : public Object {
public:
    static std::shared_ptr<MyClassInfoModel> modelWithDictionary(const Value& classDictionary);

    // The offer as its MyClassRecord row keeps it, keyed by attribute name; a number the
    // dictionary left empty is 0 there. The selection and editing state is not stored.
    Value recordProperties() const;

    std::string myId;
    std::string classcode;
    std::string classname;
    std::string beginDate;
    std::string endDate;
    std::string printAddress;
    std::string printTime;
    std::string schoolId;
    std::string teacherNames;
    std::string hot;
    Value classStatus;
    Value fee;
    Value memberCount;
    Value normalCount;
    bool isSelected = false;
    bool isEdit = false;

    std::string className() const override { return "MyClassInfoModel"; }
};

// The keys of a class dictionary.
namespace ClassKey {
inline constexpr const char* code = "ClassCode";
inline constexpr const char* name = "ClassName";
inline constexpr const char* status = "ClassStatus";
inline constexpr const char* beginDate = "BeginDate";
inline constexpr const char* endDate = "EndDate";
inline constexpr const char* fee = "Fee";
inline constexpr const char* printAddress = "PrintAddress";
inline constexpr const char* printTime = "PrintTime";
inline constexpr const char* schoolId = "SchoolId";
inline constexpr const char* teacherNames = "TeacherNames";
inline constexpr const char* hot = "Hot";
inline constexpr const char* memberCount = "MemberCount";
inline constexpr const char* normalCount = "NormalCount";
inline constexpr const char* isSelected = "IsSelected";
inline constexpr const char* isEdit = "IsEdit";
}  // namespace ClassKey

// The enrolment status key of an offer without one.
inline constexpr const char* kNoHotKey = "other";
// What a class card or cart row shows for an offer without teacher names.
inline constexpr const char* kNoTeacherNames = "暂无授课教师";
