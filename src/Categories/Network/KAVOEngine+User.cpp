#include <utility>

#include "Categories/Network/KAVOEngine.h"

// The course service's users, lesson calendar, classes and areas. None of these hands on an item
// count, even where the reply carries one. The two teacher class lists reach the same method with
// differently spelled keys.

namespace {

constexpr char userPath[] = "/User";
constexpr char calendarPath[] = "/Calendar";
constexpr char classPath[] = "/Class";
constexpr char areaPath[] = "/Area";

}  // namespace

KAVOEngine::Task KAVOEngine::gainUserTypeWithUserId(const OptionalText& userId, ItemSuccess success,
                                                    Failure failure) {
    if (!requireArguments({{"user_id != nil", userId}}, failure)) return nullptr;
    return postCourse(userPath, "GetUserTypeByUserId", {{"userid", *userId}},
                      itemReply(courseEnvelope, std::move(success)), std::move(failure));
}

KAVOEngine::Task KAVOEngine::bindStudentCodeByStudentName(const OptionalText& studentName,
                                                          const OptionalText& studentCode,
                                                          const OptionalText& userID,
                                                          const OptionalText& email, ItemSuccess success,
                                                          Failure failure) {
    if (!requireArguments({{"student_name != nil", studentName},
                           {"student_code != nil", studentCode},
                           {"user_id != nil", userID},
                           {"email != nil", email}},
                          failure)) {
        return nullptr;
    }
    // Only students bind a code here, so the user type is always that of a student.
    Fields fields{{"studentcode", *studentCode},
                  {"userId", *userID},
                  {"usertype", "1"},
                  {"email", *email},
                  {"studentName", *studentName}};
    return postCourse(userPath, "BindStudentCodeByStudentName", std::move(fields),
                      itemReply(courseEnvelope, std::move(success)), std::move(failure));
}

KAVOEngine::Task KAVOEngine::gainStudentLessonEntityListWithSchoolID(const OptionalText& schoolId,
                                                                     const OptionalText& studentCode,
                                                                     ItemSuccess success, Failure failure) {
    if (!requireArguments({{"school_id != nil", schoolId}, {"student_code != nil", studentCode}}, failure))
        return nullptr;
    return postCourse(calendarPath, "GetStudentLessonEntityList",
                      {{"schoolId", *schoolId}, {"studentCode", *studentCode}},
                      itemReply(courseEnvelope, std::move(success)), std::move(failure));
}

KAVOEngine::Task KAVOEngine::gainClassListFilterByTeacherCode(const OptionalText& teacherCode,
                                                              const std::string& status,
                                                              const std::string& schoolId,
                                                              ItemSuccess success, Failure faulure) {
    if (!requireArguments({{"teacherCode != nil", teacherCode}}, faulure)) return nullptr;
    // Every class of the teacher in one page.
    Fields fields{{"teachercode", *teacherCode},
                  {"classstatus", status},
                  {"schoolid", schoolId},
                  {"pageindex", "1"},
                  {"pagesize", "9999"}};
    return postCourse(classPath, "GetClassListFilterByTeacherCode", std::move(fields),
                      itemReply(courseEnvelope, std::move(success)), std::move(faulure));
}

KAVOEngine::Task KAVOEngine::gainClassListOfTeacher(
    const OptionalText& schoolId, const OptionalText& teacherCode, const OptionalText& keyword,
    const OptionalText& classStatus, const OptionalText& pageIndex, const OptionalText& pageSize,
    const OptionalText& direc, ItemSuccess success, Failure failure) {
    if (!requireArguments({{"schoolId != nil", schoolId},
                           {"teacherCode != nil", teacherCode},
                           {"keyword != nil", keyword},
                           {"classStatus != nil", classStatus},
                           {"pageIndex != nil", pageIndex},
                           {"pageSize != nil", pageSize}},
                          failure)) {
        return nullptr;
    }
    Fields fields{{"schoolId", *schoolId},          {"teacherCode", *teacherCode}, {"keyword", *keyword},
                  {"classStatus", *classStatus},    {"pageIndex", *pageIndex},     {"pageSize", *pageSize},
                  {"direc", direc.value_or("desc")}};
    return postCourse(classPath, "GetClassListFilterByTeacherCode", std::move(fields),
                      itemReply(courseEnvelope, std::move(success)), std::move(failure));
}

KAVOEngine::Task KAVOEngine::getClassDetailByClassCode(const OptionalText& classCode,
                                                       const OptionalText& schoolId, ItemSuccess success,
                                                       Failure failure) {
    if (!requireArguments({{"schoolId != nil", schoolId}, {"classCode != nil", classCode}}, failure))
        return nullptr;
    return postCourse(classPath, "GetClassDetailByClassCode",
                      {{"SchoolId", *schoolId}, {"ClassCode", *classCode}},
                      itemReply(courseEnvelope, std::move(success)), std::move(failure));
}

KAVOEngine::Task KAVOEngine::getWTFClassListBySchoolId(
    const OptionalText& schoolId, const std::string& grade, const std::string& areaCode,
    const std::string& quarter, const std::string& period, const std::string& beginHour,
    const std::string& beginMin, const std::string& endHour, const std::string& endMin,
    const std::string& pageIndex, const std::string& pageSize, ItemSuccess success, Failure failure) {
    if (!requireArguments({{"schoolId != nil", schoolId}}, failure)) return nullptr;
    Fields fields{{"schoolId", *schoolId},  {"grade", grade},      {"areaCode", areaCode},
                  {"Quarter", quarter},     {"period", period},    {"beginHour", beginHour},
                  {"beginMin", beginMin},   {"endHour", endHour},  {"endMin", endMin},
                  {"pageIndex", pageIndex}, {"pageSize", pageSize}};
    return postCourse(classPath, "GetWTFClassList", std::move(fields),
                      itemReply(courseEnvelope, std::move(success)), std::move(failure));
}

KAVOEngine::Task KAVOEngine::getAreaListBySchoolId(const OptionalText& schoolId, ItemSuccess success,
                                                   Failure failure) {
    if (!requireArguments({{"schoolId != nil", schoolId}}, failure)) return nullptr;
    // Every area of the school in one page.
    Fields fields{{"SchoolId", *schoolId}, {"PageIndex", "1"}, {"PageSize", "10000"}};
    return postCourse(areaPath, "GetAreaListBySchoolId", std::move(fields),
                      itemReply(courseEnvelope, std::move(success)), std::move(failure));
}
