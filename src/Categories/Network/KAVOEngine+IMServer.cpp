/*
 * Keeps a constant operation for each IM endpoint and a thin method that passes it to run along
 * with the caller's values and callbacks, then returns the resulting Task. The operation holds the
 * path, the form keys and the text reported for a missing argument; the method holds none of
 * these. Values carry no keys: they line up by position with the fields that are not fixed. A
 * field added, dropped or moved in an operation therefore needs the same change in its method's
 * value list, and the compiler does not notice two values that have traded places.
 */
#include <utility>

#include "Categories/Network/KAVOEngine.h"
#include "Categories/Network/ServiceOperation.h"

// The IM/class server: classes, classmates and teachers, chat identities and tokens, sign-up
// intents and the current app version. Calls are unsigned, but for the class list.

namespace {

// In a required field the first text is the form key and the second is what gets reported when the
// value is missing. The two are independent, so rewording a report leaves the request as it was.
const auto intentClass = ServiceOperation::im(
    "studentintentclass/add.do",
    {required("classCodes", "classCodes != nil"), required("studentCode", "studentCode != nil")});
// The report spells schoolID while the form key is schoolId. Only the key goes to the server, so
// keep its case when editing either text.
const auto currentClassMembers = ServiceOperation::im(
    "class/getmember.do",
    {required("classCode", "classCode != nil"), required("schoolId", "schoolID != nil")});
const auto classmates = ServiceOperation::im(
    "student/getmyclassmate.do", {required("studentCode", "studentCode != nil"), optional("classCode")});
// The paging fields stand before the optional class code, and the value list has to follow that
// order rather than the order of the method's parameters.
const auto classmatePage =
    ServiceOperation::im("student/getmyclassmateforpage.do",
                         {required("studentCode", "studentCode != nil"), required("pageNo", "pageNo != nil"),
                          required("pageSize", "pageSize != nil"), optional("classCode")});
// The teacher calls report their missing arguments by name alone.
const auto teachers = ServiceOperation::im("teacher/getmyteacher.do",
                                           {required("studentCode", "studentCode"), optional("classCode")});
const auto teacherPage = ServiceOperation::im(
    "teacher/getmyteacherforpage.do", {required("studentCode", "studentCode"), required("pageNo", "pageNo"),
                                       required("pageSize", "pageSize"), optional("classCode")});
const auto welcomeMessage = ServiceOperation::im("message/sendwelcomemsg.do", {required("userId", "userId")});
// The one signed call of this server, with the course signature (no method, no appid).
const auto myClasses = ServiceOperation::signedIM(
    "class/getmyclass.do",
    {required("studentCode", "studentCode != nil"), optional("order"), optional("status")});
// This app's code and platform at the server; no mobile number is ever sent.
const auto rongCloudToken =
    ServiceOperation::im("student/gettoken.do", {required("userId", "userId"), fixed("mobile", ""),
                                                 fixed("appCode", "kavo_student"), fixed("osType", "1")});
// With its single field optional, this operation has no required argument to report as missing;
// classInfo below is built the same way.
const auto studentSync = ServiceOperation::im("student/sync.do", {optional("userId")});
const auto classInfo = ServiceOperation::im("class/getclassinfo.do", {optional("classCode")});
// The caller supplies two values and the third field is fixed. With appCode "kavo_student" and
// osType "1", the form holds those two and appVersionResultType "1".
const auto appVersion =
    ServiceOperation::im("appversion/getversion.do",
                         {optional("appCode"), optional("osType"), fixed("appVersionResultType", "1")})
        .forAnyone();
// Takes the same two keys as currentClassMembers but goes to another path, so the two are not
// interchangeable even though their value lists look alike.
const auto crowdMembers = ServiceOperation::im(
    "class/getallmember.do",
    {required("classCode", "classCode != nil"), required("schoolId", "schoolId != nil")});
// The form key and the reported name differ entirely: the value goes out as rongyunId, while a
// missing one is reported as RCIMCode, the name the method's caller knows.
const auto chatIdentity =
    ServiceOperation::im("message/getinfobyid.do", {required("rongyunId", "RCIMCode != nil")});

}  // namespace

KAVOEngine::Task KAVOEngine::sendStudentIntentClass(const OptionalText& classCodes,
                                                    const OptionalText& studentCode, ItemSuccess success,
                                                    Failure failure) {
    return run(intentClass, {classCodes, studentCode}, std::move(success), std::move(failure));
}

KAVOEngine::Task KAVOEngine::gainCurrentClassMember(const OptionalText& classCode,
                                                    const OptionalText& schoolID, ItemSuccess success,
                                                    Failure failure) {
    return run(currentClassMembers, {classCode, schoolID}, std::move(success), std::move(failure));
}

KAVOEngine::Task KAVOEngine::gainMyClassmateList(const OptionalText& studentCode,
                                                 const std::string& classCode, ItemSuccess success,
                                                 Failure failure) {
    return run(classmates, {studentCode, classCode}, std::move(success), std::move(failure));
}

// classCode is the second parameter but the last value. Called with "S1", "C7", "2", "20", it
// sends studentCode S1, pageNo 2, pageSize 20 and classCode C7; passing the values in parameter
// order would put C7 under pageNo.
KAVOEngine::Task KAVOEngine::gainMyClassmateListForpage(const OptionalText& studentCode,
                                                        const std::string& classCode,
                                                        const OptionalText& pageNo,
                                                        const OptionalText& pageSize, ItemSuccess success,
                                                        Failure failure) {
    return run(classmatePage, {studentCode, pageNo, pageSize, classCode}, std::move(success),
               std::move(failure));
}

KAVOEngine::Task KAVOEngine::gainMyTeacherList(const OptionalText& studentCode, const std::string& classCode,
                                               ItemSuccess success, Failure failure) {
    return run(teachers, {studentCode, classCode}, std::move(success), std::move(failure));
}

// Reorders its arguments as the paged classmate list does, because teacherPage also declares
// classCode after the two paging fields.
KAVOEngine::Task KAVOEngine::gainMyTeacherListForpage(const OptionalText& studentCode,
                                                      const std::string& classCode,
                                                      const OptionalText& pageNo,
                                                      const OptionalText& pageSize, ItemSuccess success,
                                                      Failure failure) {
    return run(teacherPage, {studentCode, pageNo, pageSize, classCode}, std::move(success),
               std::move(failure));
}

KAVOEngine::Task KAVOEngine::sendWelcomeMsgWithUserId(const OptionalText& userId, ItemSuccess success,
                                                      Failure failure) {
    return run(welcomeMessage, {userId}, std::move(success), std::move(failure));
}

// The parameters run status, then order, but myClasses declares order first. Both are optional
// texts of the same type, so swapping them here would compile and send each under the other's key.
KAVOEngine::Task KAVOEngine::gainClassListFilterByStudentCode(const OptionalText& studentCode,
                                                              const OptionalText& status,
                                                              const OptionalText& order, ItemSuccess success,
                                                              Failure faulure) {
    return run(myClasses, {studentCode, order, status}, std::move(success), std::move(faulure));
}

// Passes one value although the operation has four fields, since fixed fields take no place in the
// value list. Adding a value here without a matching open field would break the pairing.
KAVOEngine::Task KAVOEngine::gainRongCloudToken(const OptionalText& userId, ItemSuccess success,
                                                Failure failure) {
    return run(rongCloudToken, {userId}, std::move(success), std::move(failure));
}

KAVOEngine::Task KAVOEngine::syncStudents(const std::string& userId, ItemSuccess success, Failure failure) {
    return run(studentSync, {userId}, std::move(success), std::move(failure));
}

KAVOEngine::Task KAVOEngine::gainClassInfo(const std::string& classCode, ItemSuccess success,
                                           Failure failure) {
    return run(classInfo, {classCode}, std::move(success), std::move(failure));
}

KAVOEngine::Task KAVOEngine::gainAppVersionWithAppCode(const std::string& appCode, const std::string& osType,
                                                       ItemSuccess success, Failure failure) {
    return run(appVersion, {appCode, osType}, std::move(success), std::move(failure));
}

KAVOEngine::Task KAVOEngine::getCrowdMemberWithClassCode(const OptionalText& classCode,
                                                         const OptionalText& schoolId, ItemSuccess success,
                                                         Failure failure) {
    return run(crowdMembers, {classCode, schoolId}, std::move(success), std::move(failure));
}

KAVOEngine::Task KAVOEngine::gainRCIMInfo(const OptionalText& RCIMCode, ItemSuccess success,
                                          Failure failure) {
    return run(chatIdentity, {RCIMCode}, std::move(success), std::move(failure));
}
