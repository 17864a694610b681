#include <utility>

#include "Categories/Network/KAVOEngine.h"
#include "Categories/Network/Sign.h"

// The IM/class server: classes, classmates and teachers, chat identities and tokens, sign-up
// intents and the current app version. Calls are unsigned, but for the class list.

KAVOEngine::Task KAVOEngine::sendStudentIntentClass(const OptionalText& classCodes,
                                                    const OptionalText& studentCode, ItemSuccess success,
                                                    Failure failure) {
    if (!requireArguments({{"classCodes != nil", classCodes}, {"studentCode != nil", studentCode}}, failure))
        return nullptr;
    return postIM("studentintentclass/add.do", {{"classCodes", *classCodes}, {"studentCode", *studentCode}},
                  std::move(success), std::move(failure));
}

KAVOEngine::Task KAVOEngine::gainCurrentClassMember(const OptionalText& classCode,
                                                    const OptionalText& schoolID, ItemSuccess success,
                                                    Failure failure) {
    if (!requireArguments({{"classCode != nil", classCode}, {"schoolID != nil", schoolID}}, failure))
        return nullptr;
    return postIM("class/getmember.do", {{"classCode", *classCode}, {"schoolId", *schoolID}},
                  std::move(success), std::move(failure));
}

KAVOEngine::Task KAVOEngine::gainMyClassmateList(const OptionalText& studentCode,
                                                 const std::string& classCode, ItemSuccess success,
                                                 Failure failure) {
    if (!requireArguments({{"studentCode != nil", studentCode}}, failure)) return nullptr;
    return postIM("student/getmyclassmate.do", {{"studentCode", *studentCode}, {"classCode", classCode}},
                  std::move(success), std::move(failure));
}

KAVOEngine::Task KAVOEngine::gainMyClassmateListForpage(const OptionalText& studentCode,
                                                        const std::string& classCode,
                                                        const OptionalText& pageNo,
                                                        const OptionalText& pageSize, ItemSuccess success,
                                                        Failure failure) {
    if (!requireArguments(
            {{"studentCode != nil", studentCode}, {"pageNo != nil", pageNo}, {"pageSize != nil", pageSize}},
            failure)) {
        return nullptr;
    }
    Fields fields{{"studentCode", *studentCode},
                  {"classCode", classCode},
                  {"pageNo", *pageNo},
                  {"pageSize", *pageSize}};
    return postIM("student/getmyclassmateforpage.do", fields, std::move(success), std::move(failure));
}

KAVOEngine::Task KAVOEngine::gainMyTeacherList(const OptionalText& studentCode, const std::string& classCode,
                                               ItemSuccess success, Failure failure) {
    if (!requireArguments({{"studentCode", studentCode}}, failure)) return nullptr;
    return postIM("teacher/getmyteacher.do", {{"studentCode", *studentCode}, {"classCode", classCode}},
                  std::move(success), std::move(failure));
}

KAVOEngine::Task KAVOEngine::gainMyTeacherListForpage(const OptionalText& studentCode,
                                                      const std::string& classCode,
                                                      const OptionalText& pageNo,
                                                      const OptionalText& pageSize, ItemSuccess success,
                                                      Failure failure) {
    if (!requireArguments({{"studentCode", studentCode}, {"pageNo", pageNo}, {"pageSize", pageSize}},
                          failure))
        return nullptr;
    Fields fields{{"studentCode", *studentCode},
                  {"classCode", classCode},
                  {"pageNo", *pageNo},
                  {"pageSize", *pageSize}};
    return postIM("teacher/getmyteacherforpage.do", fields, std::move(success), std::move(failure));
}

KAVOEngine::Task KAVOEngine::sendWelcomeMsgWithUserId(const OptionalText& userId, ItemSuccess success,
                                                      Failure failure) {
    if (!requireArguments({{"userId", userId}}, failure)) return nullptr;
    return postIM("message/sendwelcomemsg.do", {{"userId", *userId}}, std::move(success), std::move(failure));
}

KAVOEngine::Task KAVOEngine::gainClassListFilterByStudentCode(const OptionalText& studentCode,
                                                              const OptionalText& status,
                                                              const OptionalText& order, ItemSuccess success,
                                                              Failure faulure) {
    if (!requireArguments({{"studentCode != nil", studentCode}}, faulure)) return nullptr;
    Fields fields{{"studentCode", *studentCode}};
    if (order) fields["order"] = *order;
    if (status) fields["status"] = *status;
    // The one signed call of this server, with the course signature (no method, no appid).
    return postIM("class/getmyclass.do", Sign::creatParametersSignDictionary(fields), std::move(success),
                  std::move(faulure));
}

KAVOEngine::Task KAVOEngine::gainRongCloudToken(const OptionalText& userId, ItemSuccess success,
                                                Failure failure) {
    if (!requireArguments({{"userId", userId}}, failure)) return nullptr;
    // This app's code and platform at the server; no mobile number is ever sent.
    Fields fields{{"userId", *userId}, {"mobile", ""}, {"appCode", "kavo_student"}, {"osType", "1"}};
    return postIM("student/gettoken.do", fields, std::move(success), std::move(failure));
}

KAVOEngine::Task KAVOEngine::syncStudents(const std::string& userId, ItemSuccess success, Failure failure) {
    return postIM("student/sync.do", {{"userId", userId}}, std::move(success), std::move(failure));
}

KAVOEngine::Task KAVOEngine::gainClassInfo(const std::string& classCode, ItemSuccess success,
                                           Failure failure) {
    return postIM("class/getclassinfo.do", {{"classCode", classCode}}, std::move(success),
                  std::move(failure));
}

KAVOEngine::Task KAVOEngine::gainAppVersionWithAppCode(const std::string& appCode, const std::string& osType,
                                                       ItemSuccess success, Failure failure) {
    Fields fields{{"appCode", appCode}, {"osType", osType}, {"appVersionResultType", "1"}};
    return postIM("appversion/getversion.do", fields, std::move(success), std::move(failure));
}

KAVOEngine::Task KAVOEngine::getCrowdMemberWithClassCode(const OptionalText& classCode,
                                                         const OptionalText& schoolId, ItemSuccess success,
                                                         Failure failure) {
    if (!requireArguments({{"classCode != nil", classCode}, {"schoolId != nil", schoolId}}, failure))
        return nullptr;
    return postIM("class/getallmember.do", {{"classCode", *classCode}, {"schoolId", *schoolId}},
                  std::move(success), std::move(failure));
}

KAVOEngine::Task KAVOEngine::gainRCIMInfo(const OptionalText& RCIMCode, ItemSuccess success,
                                          Failure failure) {
    if (!requireArguments({{"RCIMCode != nil", RCIMCode}}, failure)) return nullptr;
    return postIM("message/getinfobyid.do", {{"rongyunId", *RCIMCode}}, std::move(success),
                  std::move(failure));
}
