#include <utility>

#include "Categories/Network/KAVOEngine.h"
#include "Categories/Network/Sign.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Http/FormEncoding.h"

// What a user does with an item and what the app records about reading and watching: comments,
// favourites, praise, feedback, and the logs of read resources, viewed files, class video views
// and finished class tests. Key case differs from call to call and is the server's.

namespace {

constexpr char indexPath[] = "/Index";
constexpr char resourcePath[] = "/Resource";
constexpr char subscribPath[] = "/Subscrib";
constexpr char classVideoPath[] = "/ClassVideo";

}  // namespace

KAVOEngine::Task KAVOEngine::postCourseLogged(const std::string& path, const std::string& method,
                                              Fields fields, HttpSessionManager::JsonSuccess onReply,
                                              Failure failure) {
    fields["method"] = method;
    fields["appid"] = courseApplicationId;
    Fields form = Sign::creatParametersSignDictionary(fields);
    logLine(method + " " + formURLEncodedBody(form));
    return postForm(serviceURL("course") + path, form, std::move(onReply), std::move(failure));
}

KAVOEngine::Task KAVOEngine::gainCommentListWithSourceID(
    const OptionalText& sourceID, const OptionalText& sourceType, const OptionalText& sourceAttr,
    const OptionalText& parentID, const OptionalText& pageIndex, const OptionalText& pageSize,
    ListSuccess success, Failure failure) {
    if (!requireArguments({{"source_id != nil", sourceID},
                           {"source_type != nil", sourceType},
                           {"source_attr != nil", sourceAttr},
                           {"parent_id != nil", parentID},
                           {"page_index != nil", pageIndex},
                           {"page_size != nil", pageSize}},
                          failure)) {
        return nullptr;
    }
    Fields fields{{"sourceid", *sourceID}, {"sourcetype", *sourceType}, {"sourceattr", *sourceAttr},
                  {"parentId", *parentID}, {"pageindex", *pageIndex},   {"pagesize", *pageSize}};
    return postCourse(indexPath, "GetCommentList", std::move(fields),
                      listReply(courseEnvelope, std::move(success)), std::move(failure));
}

KAVOEngine::Task KAVOEngine::addCommentWithUserID(
    const OptionalText& userID, const OptionalText& schoolID, const OptionalText& parentID,
    const OptionalText& sourceID, const OptionalText& userCode, const OptionalText& userName,
    const OptionalText& userType, const OptionalText& sourceType, const OptionalText& sourceAttribute,
    const OptionalText& comment, ItemSuccess success, Failure faulure) {
    if (!requireArguments({{"user_id != nil", userID},
                           {"school_id != nil", schoolID},
                           {"parent_id != nil", parentID},
                           {"source_id != nil", sourceID},
                           {"user_code != nil", userCode},
                           {"user_name != nil", userName},
                           {"user_type != nil", userType},
                           {"source_type != nil", sourceType},
                           {"source_attribute != nil", sourceAttribute},
                           {"comment != nil", comment}},
                          faulure)) {
        return nullptr;
    }
    Fields fields{{"sourceAttribute", *sourceAttribute},
                  {"sourceId", *sourceID},
                  {"sourceType", *sourceType},
                  {"comment", *comment},
                  {"parentId", *parentID},
                  {"userId", *userID},
                  {"username", *userName},
                  {"schoolId", *schoolID},
                  {"usertype", *userType},
                  {"usercode", *userCode}};
    return postCourse(indexPath, "AddComment", std::move(fields),
                      itemReply(courseEnvelope, std::move(success)), std::move(faulure));
}

KAVOEngine::Task KAVOEngine::gainFileStoreListWithUserID(
    const OptionalText& userID, const OptionalText& fileType, const OptionalText& name,
    const OptionalText& pageSize, const OptionalText& pageIndex, ListSuccess success, Failure failure) {
    if (!requireArguments({{"user_id != nil", userID},
                           {"file_type != nil", fileType},
                           {"name != nil", name},
                           {"page_size != nil", pageSize},
                           {"page_index != nil", pageIndex}},
                          failure)) {
        return nullptr;
    }
    Fields fields{{"userId", *userID},
                  {"fileType", *fileType},
                  {"name", *name},
                  {"pageSize", *pageSize},
                  {"pageIndex", *pageIndex}};
    return postCourseLogged(indexPath, "GetFileStoreListByUserId", std::move(fields),
                            listReply(courseEnvelope, std::move(success)), std::move(failure));
}

KAVOEngine::Task KAVOEngine::addFileStoreWithUserID(const OptionalText& userID, const OptionalText& code,
                                                    const OptionalText& from, const OptionalText& schoolid,
                                                    const OptionalText& fileid, const OptionalText& filetype,
                                                    ItemSuccess success, Failure faulure) {
    if (!requireArguments({{"user_id != nil", userID},
                           {"code != nil", code},
                           {"from != nil", from},
                           {"schoolid != nil", schoolid},
                           {"fileid != nil", fileid},
                           {"filetype != nil", filetype}},
                          faulure)) {
        return nullptr;
    }
    Fields fields{{"userid", *userID},     {"code", *code},     {"from", *from},
                  {"schoolid", *schoolid}, {"fileid", *fileid}, {"filetype", *filetype}};
    return postCourse(indexPath, "AddFileStore", std::move(fields),
                      itemReply(courseEnvelope, std::move(success)), std::move(faulure));
}

KAVOEngine::Task KAVOEngine::deleteFileStoreWithID(const OptionalText& idString, const OptionalText& filetype,
                                                   const OptionalText& userid, const OptionalText& attribute,
                                                   ItemSuccess success, Failure faulure) {
    if (!requireArguments({{"idString != nil", idString},
                           {"filetype != nil", filetype},
                           {"userid != nil", userid},
                           {"attribute != nil", attribute}},
                          faulure)) {
        return nullptr;
    }
    // A favourite has no id of its own: it is named by item, kind, origin and user.
    Fields fields{{"userid", *userid}, {"id", *idString}, {"filetype", *filetype}, {"attribute", *attribute}};
    return postCourse(indexPath, "DeleteFileStore", std::move(fields),
                      itemReply(courseEnvelope, std::move(success)), std::move(faulure));
}

KAVOEngine::Task KAVOEngine::addPraiseWithUserID(const OptionalText& userID, const OptionalText& schoolID,
                                                 const OptionalText& sourceID, const OptionalText& userType,
                                                 const OptionalText& sourceFileType,
                                                 const OptionalText& attribute, const OptionalText& client,
                                                 ItemSuccess success, Failure faulure) {
    if (!requireArguments({{"user_id != nil", userID},
                           {"school_id != nil", schoolID},
                           {"source_id != nil", sourceID},
                           {"user_type != nil", userType},
                           {"source_file_type != nil", sourceFileType},
                           {"attribute != nil", attribute},
                           {"client != nil", client}},
                          faulure)) {
        return nullptr;
    }
    Fields fields{{"schoolId", *schoolID},
                  {"userid", *userID},
                  {"usertype", *userType},
                  {"sourceid", *sourceID},
                  {"sourcefiletype", *sourceFileType},
                  {"attribute", *attribute},
                  {"client", *client}};
    return postCourse(indexPath, "AddPraise", std::move(fields),
                      itemReply(courseEnvelope, std::move(success)), std::move(faulure));
}

KAVOEngine::Task KAVOEngine::deletePraiseWithID(const OptionalText& idString, const OptionalText& filetype,
                                                const OptionalText& userid, const OptionalText& attribute,
                                                ItemSuccess success, Failure faulure) {
    if (!requireArguments({{"idString != nil", idString},
                           {"filetype != nil", filetype},
                           {"userid != nil", userid},
                           {"attribute != nil", attribute}},
                          faulure)) {
        return nullptr;
    }
    Fields fields{{"id", *idString}, {"filetype", *filetype}, {"userid", *userid}, {"attribute", *attribute}};
    return postCourseLogged(indexPath, "DeletePraise", std::move(fields),
                            itemReply(courseEnvelope, std::move(success)), std::move(faulure));
}

KAVOEngine::Task KAVOEngine::addFeedBackWithUser_id(const std::string& userId, const std::string& schoolId,
                                                    const std::string& content, ItemSuccess success,
                                                    Failure failure) {
    Fields fields{{"userid", userId}, {"schoolId", schoolId}, {"content", content}, {"client", "iOSAPP"}};
    return postCourse(indexPath, "AddFeedBack", std::move(fields),
                      itemReply(courseEnvelope, std::move(success)), std::move(failure));
}

KAVOEngine::Task KAVOEngine::addResourceReadStatusLogWithResid(
    const OptionalText& resid, const OptionalText& schoolId, const OptionalText& studentcode,
    const OptionalText& classCode, const OptionalText& fromSource, ItemSuccess success, Failure faulure) {
    if (!requireArguments({{"resid != nil", resid},
                           {"schoolId != nil", schoolId},
                           {"studentcode != nil", studentcode},
                           {"classCode != nil", classCode},
                           {"fromSource != nil", fromSource}},
                          faulure)) {
        return nullptr;
    }
    Fields fields{{"resid", *resid},
                  {"schoolId", *schoolId},
                  {"studentcode", *studentcode},
                  {"classCode", *classCode},
                  {"fromSource", *fromSource}};
    return postCourseLogged(resourcePath, "AddResourceReadStatusLog", std::move(fields),
                            itemReply(courseEnvelope, std::move(success)), std::move(faulure));
}

KAVOEngine::Task KAVOEngine::addSubScriberFileViewHistoryWithuserId(const OptionalText& userId,
                                                                    const OptionalText& userType,
                                                                    const OptionalText& subFileId,
                                                                    ItemSuccess success, Failure faulure) {
    if (!requireArguments(
            {{"userId != nil", userId}, {"userType != nil", userType}, {"subFileId != nil", subFileId}},
            faulure)) {
        return nullptr;
    }
    Fields fields{{"userId", *userId}, {"userType", *userType}, {"subFileId", *subFileId}};
    return postCourse(subscribPath, "AddSubScriberFileViewHistory", std::move(fields),
                      itemReply(courseEnvelope, std::move(success)), std::move(faulure));
}

KAVOEngine::Task KAVOEngine::addViewHistoryWithschoolId(
    const OptionalText& schoolId, const OptionalText& classVideoId, const OptionalText& studentCode,
    const OptionalText& fromSource, const OptionalText& studentname, ItemSuccess success, Failure faulure) {
    if (!requireArguments({{"schoolId != nil", schoolId},
                           {"classVideoId != nil", classVideoId},
                           {"studentCode != nil", studentCode},
                           {"fromSource != nil", fromSource},
                           {"studentname != nil", studentname}},
                          faulure)) {
        return nullptr;
    }
    Fields fields{{"schoolId", *schoolId},
                  {"classVideoId", *classVideoId},
                  {"studentCode", *studentCode},
                  {"fromSource", *fromSource},
                  {"studentname", *studentname}};
    return postCourse(classVideoPath, "AddViewHistory", std::move(fields),
                      itemReply(courseEnvelope, std::move(success)), std::move(faulure));
}

KAVOEngine::Task KAVOEngine::updateViewHistoryWithschoolId(
    const OptionalText& schoolId, const OptionalText& classVideoId, const OptionalText& viewDuration,
    const OptionalText& studentCode, const OptionalText& fromSource, const OptionalText& viewHistoryId,
    ItemSuccess success, Failure faulure) {
    if (!requireArguments({{"schoolId != nil", schoolId},
                           {"classVideoId != nil", classVideoId},
                           {"viewDuration != nil", viewDuration},
                           {"studentCode != nil", studentCode},
                           {"fromSource != nil", fromSource},
                           {"viewHistoryId != nil", viewHistoryId}},
                          faulure)) {
        return nullptr;
    }
    Fields fields{{"schoolId", *schoolId},         {"classVideoId", *classVideoId},
                  {"viewDuration", *viewDuration}, {"studentCode", *studentCode},
                  {"fromSource", *fromSource},     {"viewHistoryId", *viewHistoryId}};
    return postCourse(classVideoPath, "UpdateViewHistory", std::move(fields),
                      itemReply(courseEnvelope, std::move(success)), std::move(faulure));
}

KAVOEngine::Task KAVOEngine::addClassExamHistoryWithuserId(
    const OptionalText& userId, const OptionalText& schoolId, const OptionalText& classCode,
    const OptionalText& studentCode, const OptionalText& examId, ItemSuccess success, Failure faulure) {
    if (!requireArguments({{"userId != nil", userId},
                           {"schoolId != nil", schoolId},
                           {"classCode != nil", classCode},
                           {"studentCode != nil", studentCode},
                           {"examId != nil", examId}},
                          faulure)) {
        return nullptr;
    }
    Fields fields{{"UserID", *userId},
                  {"schoolId", *schoolId},
                  {"ClassCode", *classCode},
                  {"StudentCode", *studentCode},
                  {"ExamId", *examId}};
    return postCourse(indexPath, "AddClassExamHistory", std::move(fields),
                      itemReply(courseEnvelope, std::move(success)), std::move(faulure));
}
