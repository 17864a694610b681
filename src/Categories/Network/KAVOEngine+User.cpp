/*
 * Sends the course service's requests about users, lessons, classes and areas, each through a
 * constant operation and a method that orders the values for it. Values meet their fields by
 * position, skipping the fixed ones, so an operation and its method have to be changed together.
 * All the methods take an item callback, the class and area lists among them. Whole lists are
 * fetched by fixing the first page and a large page size, while the paged forms leave both to the
 * caller.
 */
#include <utility>

#include "Categories/Network/KAVOEngine.h"
#include "Categories/Network/ServiceOperation.h"

// The course service's users, lesson calendar, classes and areas. None of these hands on an item
// count, even where the reply carries one. The two teacher class lists reach the same method with
// differently spelled keys.

namespace {

// Paths such as userPath and classPath select the service, and the second text names the method
// called on it; a method name has to stay with its own path.
const auto userType =
    ServiceOperation::course(userPath, "GetUserTypeByUserId", {required("userid", "user_id != nil")});
// Only students bind a code here, so the user type is always that of a student.
const auto bindStudent = ServiceOperation::course(
    userPath, "BindStudentCodeByStudentName",
    {required("studentName", "student_name != nil"), required("studentcode", "student_code != nil"),
     required("userId", "user_id != nil"), required("email", "email != nil"), fixed("usertype", "1")});
const auto lessons = ServiceOperation::course(
    calendarPath, "GetStudentLessonEntityList",
    {required("schoolId", "school_id != nil"), required("studentCode", "student_code != nil")});
// Every class of the teacher in one page.
const auto teacherClasses =
    ServiceOperation::course(classPath, "GetClassListFilterByTeacherCode",
                             {required("teachercode", "teacherCode != nil"), optional("classstatus"),
                              optional("schoolid"), fixed("pageindex", "1"), fixed("pagesize", "9999")});
// Names the same server method as teacherClasses, but with schoolId, teacherCode and classStatus
// in mixed case, and it requires the school and the status that the other leaves optional. Only
// the sort direction may be absent here.
const auto teacherClassPage = ServiceOperation::course(
    classPath, "GetClassListFilterByTeacherCode",
    {required("schoolId", "schoolId != nil"), required("teacherCode", "teacherCode != nil"),
     required("keyword", "keyword != nil"), required("classStatus", "classStatus != nil"),
     required("pageIndex", "pageIndex != nil"), required("pageSize", "pageSize != nil"),
     optional("direc", "desc")});
// Both keys begin with a capital, unlike those of the teacher lists above; the area list does the
// same with SchoolId.
const auto classDetail = ServiceOperation::course(
    classPath, "GetClassDetailByClassCode",
    {required("SchoolId", "schoolId != nil"), required("ClassCode", "classCode != nil")});
// Only the school is required. Quarter alone begins with a capital, and the start and end times
// travel as separate hour and minute fields.
const auto wtfClasses = ServiceOperation::course(
    classPath, "GetWTFClassList",
    {required("schoolId", "schoolId != nil"), optional("grade"), optional("areaCode"), optional("Quarter"),
     optional("period"), optional("beginHour"), optional("beginMin"), optional("endHour"), optional("endMin"),
     optional("pageIndex"), optional("pageSize")});
// Every area of the school in one page.
const auto areas = ServiceOperation::course(
    areaPath, "GetAreaListBySchoolId",
    {required("SchoolId", "schoolId != nil"), fixed("PageIndex", "1"), fixed("PageSize", "10000")});

}  // namespace

KAVOEngine::Task KAVOEngine::gainUserTypeWithUserId(const OptionalText& userId, ItemSuccess success,
                                                    Failure failure) {
    return run(userType, {userId}, std::move(success), std::move(failure));
}

// Passes four values for five fields, since the user type is fixed. All four have to be present,
// the email included.
KAVOEngine::Task KAVOEngine::bindStudentCodeByStudentName(const OptionalText& studentName,
                                                          const OptionalText& studentCode,
                                                          const OptionalText& userID,
                                                          const OptionalText& email, ItemSuccess success,
                                                          Failure failure) {
    return run(bindStudent, {studentName, studentCode, userID, email}, std::move(success),
               std::move(failure));
}

KAVOEngine::Task KAVOEngine::gainStudentLessonEntityListWithSchoolID(const OptionalText& schoolId,
                                                                     const OptionalText& studentCode,
                                                                     ItemSuccess success, Failure failure) {
    return run(lessons, {schoolId, studentCode}, std::move(success), std::move(failure));
}

// The status and the school are plain strings matched to optional fields, so a missing teacher
// code is the only absence that can be reported.
KAVOEngine::Task KAVOEngine::gainClassListFilterByTeacherCode(const OptionalText& teacherCode,
                                                              const std::string& status,
                                                              const std::string& schoolId,
                                                              ItemSuccess success, Failure faulure) {
    return run(teacherClasses, {teacherCode, status, schoolId}, std::move(success), std::move(faulure));
}

// direc may be absent even though it is passed with the required values; it still has to hold the
// seventh place in the list.
KAVOEngine::Task KAVOEngine::gainClassListOfTeacher(
    const OptionalText& schoolId, const OptionalText& teacherCode, const OptionalText& keyword,
    const OptionalText& classStatus, const OptionalText& pageIndex, const OptionalText& pageSize,
    const OptionalText& direc, ItemSuccess success, Failure failure) {
    return run(teacherClassPage, {schoolId, teacherCode, keyword, classStatus, pageIndex, pageSize, direc},
               std::move(success), std::move(failure));
}

// The class code is the first parameter but the second value, because the form begins with the
// school. Both are optional texts, so a swap would compile and ask for a class under the school's
// key.
KAVOEngine::Task KAVOEngine::getClassDetailByClassCode(const OptionalText& classCode,
                                                       const OptionalText& schoolId, ItemSuccess success,
                                                       Failure failure) {
    return run(classDetail, {schoolId, classCode}, std::move(success), std::move(failure));
}

// The ten filters are strings of one type in a row, so their order is the only thing that keeps
// them apart. A class from 9:30 to 11:00 is given as beginHour "9", beginMin "30", endHour "11",
// endMin "00". The page index and size come from the caller here, unlike in the area list below.
KAVOEngine::Task KAVOEngine::getWTFClassListBySchoolId(
    const OptionalText& schoolId, const std::string& grade, const std::string& areaCode,
    const std::string& quarter, const std::string& period, const std::string& beginHour,
    const std::string& beginMin, const std::string& endHour, const std::string& endMin,
    const std::string& pageIndex, const std::string& pageSize, ItemSuccess success, Failure failure) {
    return run(wtfClasses,
               {schoolId, grade, areaCode, quarter, period, beginHour, beginMin, endHour, endMin, pageIndex,
                pageSize},
               std::move(success), std::move(failure));
}

// Needs only the school, as page 1 and a size of 10000 are fixed in the operation; areas beyond
// that number cannot be asked for here.
KAVOEngine::Task KAVOEngine::getAreaListBySchoolId(const OptionalText& schoolId, ItemSuccess success,
                                                   Failure failure) {
    return run(areas, {schoolId}, std::move(success), std::move(failure));
}
