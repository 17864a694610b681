/*
 * Describes each server call as a constant row and sends it through run. A row holds the service
 * path, the server's method name and its form keys, mostly paired with a condition text for a nil
 * argument; the matching engine method supplies the values in the same order and moves its
 * callbacks along. Position alone links a value to its key, and nearly all arguments share one
 * type, so a row and its method must be changed together. The two listings take a ListSuccess, the
 * other calls an ItemSuccess.
 */
#include <utility>

#include "Categories/Network/KAVOEngine.h"
#include "Categories/Network/ServiceOperation.h"

// What a user does with an item and what the app records about reading and watching: comments,
// favourites, praise, feedback, and the logs of read resources, viewed files, class video views
// and finished class tests. Key case differs from call to call and is the server's.

namespace {

// Keys mix "sourceid" with "parentId", and the page index comes before the page size; the
// favourites listing has these two the other way round.
const auto commentList = ServiceOperation::course(
    indexPath, "GetCommentList",
    {required("sourceid", "source_id != nil"), required("sourcetype", "source_type != nil"),
     required("sourceattr", "source_attr != nil"), required("parentId", "parent_id != nil"),
     required("pageindex", "page_index != nil"), required("pagesize", "page_size != nil")});
// Ten values, with the parent before the source. The comment listing has the source first, so its
// argument order cannot be reused here.
const auto addComment = ServiceOperation::course(
    indexPath, "AddComment",
    {required("userId", "user_id != nil"), required("schoolId", "school_id != nil"),
     required("parentId", "parent_id != nil"), required("sourceId", "source_id != nil"),
     required("usercode", "user_code != nil"), required("username", "user_name != nil"),
     required("usertype", "user_type != nil"), required("sourceType", "source_type != nil"),
     required("sourceAttribute", "source_attribute != nil"), required("comment", "comment != nil")});
const auto favouriteList = ServiceOperation::loggedCourse(
    indexPath, "GetFileStoreListByUserId",
    {required("userId", "user_id != nil"), required("fileType", "file_type != nil"),
     required("name", "name != nil"), required("pageSize", "page_size != nil"),
     required("pageIndex", "page_index != nil")});
const auto addFavourite =
    ServiceOperation::course(indexPath, "AddFileStore",
                             {required("userid", "user_id != nil"), required("code", "code != nil"),
                              required("from", "from != nil"), required("schoolid", "schoolid != nil"),
                              required("fileid", "fileid != nil"), required("filetype", "filetype != nil")});
// A favourite has no id of its own: it is named by item, kind, origin and user.
const auto deleteFavourite = ServiceOperation::course(
    indexPath, "DeleteFileStore",
    {required("id", "idString != nil"), required("filetype", "filetype != nil"),
     required("userid", "userid != nil"), required("attribute", "attribute != nil")});
// The client name is a checked argument here, so the caller must give it; feedback has it fixed in
// the row instead.
const auto addPraise = ServiceOperation::course(
    indexPath, "AddPraise",
    {required("userid", "user_id != nil"), required("schoolId", "school_id != nil"),
     required("sourceid", "source_id != nil"), required("usertype", "user_type != nil"),
     required("sourcefiletype", "source_file_type != nil"), required("attribute", "attribute != nil"),
     required("client", "client != nil")});
// The keys and their order match those for deleting a favourite, so the method name is what tells
// the two requests apart.
const auto deletePraise = ServiceOperation::loggedCourse(
    indexPath, "DeletePraise",
    {required("id", "idString != nil"), required("filetype", "filetype != nil"),
     required("userid", "userid != nil"), required("attribute", "attribute != nil")});
// Three entries have no nil condition, and the fourth has its value written in, so the method
// passes three values for four keys.
const auto addFeedBack = ServiceOperation::course(
    indexPath, "AddFeedBack",
    {optional("userid"), optional("schoolId"), optional("content"), fixed("client", "iOSAPP")});
const auto resourceRead = ServiceOperation::loggedCourse(
    resourcePath, "AddResourceReadStatusLog",
    {required("resid", "resid != nil"), required("schoolId", "schoolId != nil"),
     required("studentcode", "studentcode != nil"), required("classCode", "classCode != nil"),
     required("fromSource", "fromSource != nil")});
// The one row here sent to subscribPath; its file goes under "subFileId".
const auto subscribedFileViewed =
    ServiceOperation::course(subscribPath, "AddSubScriberFileViewHistory",
                             {required("userId", "userId != nil"), required("userType", "userType != nil"),
                              required("subFileId", "subFileId != nil")});
// Carries the student's name, which the update row leaves out, under the all lower-case key
// "studentname".
const auto addViewHistory = ServiceOperation::course(
    classVideoPath, "AddViewHistory",
    {required("schoolId", "schoolId != nil"), required("classVideoId", "classVideoId != nil"),
     required("studentCode", "studentCode != nil"), required("fromSource", "fromSource != nil"),
     required("studentname", "studentname != nil")});
// The duration is third, ahead of the student code, so from there on the positions differ from the
// row above: "fromSource" is fifth here and fourth there. The record to change is named by
// "viewHistoryId".
const auto updateViewHistory = ServiceOperation::course(
    classVideoPath, "UpdateViewHistory",
    {required("schoolId", "schoolId != nil"), required("classVideoId", "classVideoId != nil"),
     required("viewDuration", "viewDuration != nil"), required("studentCode", "studentCode != nil"),
     required("fromSource", "fromSource != nil"), required("viewHistoryId", "viewHistoryId != nil")});
// Four keys start with a capital and "schoolId" does not; "UserID" also ends in one.
const auto classExamDone = ServiceOperation::course(
    indexPath, "AddClassExamHistory",
    {required("UserID", "userId != nil"), required("schoolId", "schoolId != nil"),
     required("ClassCode", "classCode != nil"), required("StudentCode", "studentCode != nil"),
     required("ExamId", "examId != nil")});

}  // namespace

KAVOEngine::Task KAVOEngine::gainCommentListWithSourceID(
    const OptionalText& sourceID, const OptionalText& sourceType, const OptionalText& sourceAttr,
    const OptionalText& parentID, const OptionalText& pageIndex, const OptionalText& pageSize,
    ListSuccess success, Failure failure) {
    // For example, parentID is the fourth value and falls under the fourth key, "parentId", whose
    // condition text is "parent_id != nil".
    return run(commentList, {sourceID, sourceType, sourceAttr, parentID, pageIndex, pageSize},
               std::move(success), std::move(failure));
}

KAVOEngine::Task KAVOEngine::addCommentWithUserID(
    const OptionalText& userID, const OptionalText& schoolID, const OptionalText& parentID,
    const OptionalText& sourceID, const OptionalText& userCode, const OptionalText& userName,
    const OptionalText& userType, const OptionalText& sourceType, const OptionalText& sourceAttribute,
    const OptionalText& comment, ItemSuccess success, Failure faulure) {
    // The arguments all have the same type, so the compiler cannot catch a swap: with parentID and
    // sourceID exchanged, a reply to comment 7 on item 40 would be sent as one to comment 40 on
    // item 7.
    return run(addComment,
               {userID, schoolID, parentID, sourceID, userCode, userName, userType, sourceType,
                sourceAttribute, comment},
               std::move(success), std::move(faulure));
}

KAVOEngine::Task KAVOEngine::gainFileStoreListWithUserID(
    const OptionalText& userID, const OptionalText& fileType, const OptionalText& name,
    const OptionalText& pageSize, const OptionalText& pageIndex, ListSuccess success, Failure failure) {
    // Paging is size, then index. Passed in the order used for comments, a request for page 2 of
    // 20 items would ask for page 20 of 2 items.
    return run(favouriteList, {userID, fileType, name, pageSize, pageIndex}, std::move(success),
               std::move(failure));
}

KAVOEngine::Task KAVOEngine::addFileStoreWithUserID(const OptionalText& userID, const OptionalText& code,
                                                    const OptionalText& from, const OptionalText& schoolid,
                                                    const OptionalText& fileid, const OptionalText& filetype,
                                                    ItemSuccess success, Failure faulure) {
    // `code` and `from` stand second and third, ahead of school and file; a key added at the end
    // of the row needs its value last in this list.
    return run(addFavourite, {userID, code, from, schoolid, fileid, filetype}, std::move(success),
               std::move(faulure));
}

// The user is third here, though it is first when a favourite is added.
KAVOEngine::Task KAVOEngine::deleteFileStoreWithID(const OptionalText& idString, const OptionalText& filetype,
                                                   const OptionalText& userid, const OptionalText& attribute,
                                                   ItemSuccess success, Failure faulure) {
    return run(deleteFavourite, {idString, filetype, userid, attribute}, std::move(success),
               std::move(faulure));
}

KAVOEngine::Task KAVOEngine::addPraiseWithUserID(const OptionalText& userID, const OptionalText& schoolID,
                                                 const OptionalText& sourceID, const OptionalText& userType,
                                                 const OptionalText& sourceFileType,
                                                 const OptionalText& attribute, const OptionalText& client,
                                                 ItemSuccess success, Failure faulure) {
    return run(addPraise, {userID, schoolID, sourceID, userType, sourceFileType, attribute, client},
               std::move(success), std::move(faulure));
}

// Takes the same argument types in the same order as deleteFileStoreWithID, so calling one in
// place of the other compiles and sends the wrong kind of deletion.
KAVOEngine::Task KAVOEngine::deletePraiseWithID(const OptionalText& idString, const OptionalText& filetype,
                                                const OptionalText& userid, const OptionalText& attribute,
                                                ItemSuccess success, Failure faulure) {
    return run(deletePraise, {idString, filetype, userid, attribute}, std::move(success), std::move(faulure));
}

// Takes plain strings, so nil cannot be passed, and an empty string counts as a given value. The
// fixed "client" entry comes last, so the three values line up with the first three keys.
KAVOEngine::Task KAVOEngine::addFeedBackWithUser_id(const std::string& userId, const std::string& schoolId,
                                                    const std::string& content, ItemSuccess success,
                                                    Failure failure) {
    return run(addFeedBack, {userId, schoolId, content}, std::move(success), std::move(failure));
}

KAVOEngine::Task KAVOEngine::addResourceReadStatusLogWithResid(
    const OptionalText& resid, const OptionalText& schoolId, const OptionalText& studentcode,
    const OptionalText& classCode, const OptionalText& fromSource, ItemSuccess success, Failure faulure) {
    return run(resourceRead, {resid, schoolId, studentcode, classCode, fromSource}, std::move(success),
               std::move(faulure));
}

KAVOEngine::Task KAVOEngine::addSubScriberFileViewHistoryWithuserId(const OptionalText& userId,
                                                                    const OptionalText& userType,
                                                                    const OptionalText& subFileId,
                                                                    ItemSuccess success, Failure faulure) {
    return run(subscribedFileViewed, {userId, userType, subFileId}, std::move(success), std::move(faulure));
}

// The name goes last, after fromSource; the duration and the record id belong to the update call
// only.
KAVOEngine::Task KAVOEngine::addViewHistoryWithschoolId(
    const OptionalText& schoolId, const OptionalText& classVideoId, const OptionalText& studentCode,
    const OptionalText& fromSource, const OptionalText& studentname, ItemSuccess success, Failure faulure) {
    return run(addViewHistory, {schoolId, classVideoId, studentCode, fromSource, studentname},
               std::move(success), std::move(faulure));
}

// Needs the view history id as its last value, besides the school, video, student code and source
// that the add call takes too.
KAVOEngine::Task KAVOEngine::updateViewHistoryWithschoolId(
    const OptionalText& schoolId, const OptionalText& classVideoId, const OptionalText& viewDuration,
    const OptionalText& studentCode, const OptionalText& fromSource, const OptionalText& viewHistoryId,
    ItemSuccess success, Failure faulure) {
    return run(updateViewHistory,
               {schoolId, classVideoId, viewDuration, studentCode, fromSource, viewHistoryId},
               std::move(success), std::move(faulure));
}

// User and student are separate values: userId is first and sent as "UserID", studentCode is
// fourth and sent as "StudentCode".
KAVOEngine::Task KAVOEngine::addClassExamHistoryWithuserId(
    const OptionalText& userId, const OptionalText& schoolId, const OptionalText& classCode,
    const OptionalText& studentCode, const OptionalText& examId, ItemSuccess success, Failure faulure) {
    return run(classExamDone, {userId, schoolId, classCode, studentCode, examId}, std::move(success),
               std::move(faulure));
}
