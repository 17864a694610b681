/*
 * Sends the course service's list and statistics requests by pairing constant field lists with the
 * values its methods put in order. Values are matched to fields by position alone, and many
 * methods take their parameters in another order than the form, so the braces inside each run call
 * are where the order is set right. Field order also decides which missing argument is reported
 * first. The plain and time-stamped forms mostly share one field list, so an edit to a shared list
 * affects two operations and two methods. The operations are built during static initialization,
 * so they should not be used from another source file's static initializer.
 */
#include <utility>
#include <vector>

#include "Categories/Network/KAVOEngine.h"
#include "Categories/Network/ServiceOperation.h"

// The course service's study lists and statistics: resources, videos and tests gathered from a
// student's classes and subscriptions, the files of one class, a class's counters, the student's
// subjects, a video's hosting details and the study hub's newest items. The time-stamp forms
// send one field more than their plain twins and name the method "...WithTimeStamp".

namespace {

// The subjects call is the one course call whose message travels under "message".
constexpr ReplyEnvelope subjectEnvelope{"State", "message", nullptr, "Data"};

// Takes the list by value, so the shared list of the plain form stays as it was and only the copy
// grows. The stamp is appended last, which is why the time-stamped methods pass timeStamp as their
// final value. Given the ten resource fields it returns eleven, with timestamp at the end.
std::vector<FormField> withTimeStamp(std::vector<FormField> fields) {
    fields.push_back(required("timestamp", "time_stamp != nil"));
    return fields;
}

// Shared by resourceList and resourceListSince, so a field inserted here has to be added to the
// value lists of both methods. It must stay above those two operations, because objects at
// namespace scope in one source file are initialized in the order they are defined.
const std::vector<FormField> resourceListFields{
    required("studentcode", "student_code != nil"), required("schoolid", "school_id != nil"),
    required("userId", "user_id != nil"),           required("resourcetype", "resource_type != nil"),
    required("filename", "file_name != nil"),       required("subject", "subject != nil"),
    required("isread", "is_read != nil"),           required("orderbydatedes", "order_by_datedes != nil"),
    required("pageindex", "page_index != nil"),     required("pagesize", "page_size != nil")};

// Used only by the plain video list; the time-stamped one spells out its own fields because its
// order differs. A new video field therefore has to be added in both places. Unlike the resource
// list it has no resource type, and the seen flag goes out as isview rather than isread.
const std::vector<FormField> videoListFields{required("studentcode", "student_code != nil"),
                                             required("schoolid", "school_id != nil"),
                                             required("userId", "user_id != nil"),
                                             required("filename", "file_name != nil"),
                                             required("subject", "subject != nil"),
                                             required("isview", "is_view != nil"),
                                             required("orderbydatedes", "order_by_datedes != nil"),
                                             required("pageindex", "page_index != nil"),
                                             required("pagesize", "page_size != nil")};

// Has the same keys as the video list except for isread in place of isview, and is shared by both
// exam operations. The reported texts mix styles such as studentCode and file_name, so take the
// form keys from the first text, not from the second.
const std::vector<FormField> examListFields{required("studentcode", "studentCode != nil"),
                                            required("schoolid", "schoolID != nil"),
                                            required("userId", "userID != nil"),
                                            required("filename", "file_name != nil"),
                                            required("subject", "subject != nil"),
                                            required("isread", "is_read != nil"),
                                            required("orderbydatedes", "order_by_datedes != nil"),
                                            required("pageindex", "pageIndex != nil"),
                                            required("pagesize", "pageSize != nil")};

const auto resourceList =
    ServiceOperation::course(indexPath, "GetStudentResourceListFromClassAndSubscription", resourceListFields);
// Built from a copy of the plain list, so the first ten values are the same in both resource
// methods and only the eleventh, the time stamp, is new.
const auto resourceListSince =
    ServiceOperation::course(indexPath, "GetStudentResourceListFromClassAndSubscriptionWithTimeStamp",
                             withTimeStamp(resourceListFields));
const auto videoList =
    ServiceOperation::course(indexPath, "GetStudentVideoListFromClassAndSubscription", videoListFields);
// The user id is checked before the school id here.
const auto videoListSince = ServiceOperation::course(
    indexPath, "GetStudentVideoListFromClassAndSubscriptionWithTimeStamp",
    withTimeStamp({required("studentcode", "student_code != nil"), required("userId", "user_id != nil"),
                   required("schoolid", "school_id != nil"), required("filename", "file_name != nil"),
                   required("subject", "subject != nil"), required("isview", "is_view != nil"),
                   required("orderbydatedes", "order_by_datedes != nil"),
                   required("pageindex", "page_index != nil"), required("pagesize", "page_size != nil")}));
const auto examList =
    ServiceOperation::course(indexPath, "GetExamListByStudentFromClassAndSubscription", examListFields);
// The nine shared exam fields come first and the stamp is the tenth, so both exam methods can keep
// the same leading values.
const auto examListSince = ServiceOperation::course(
    indexPath, "GetExamListByStudentFromClassAndSubscriptionWithTimeStamp", withTimeStamp(examListFields));
// "schoolId" with a capital I here, unlike the second form below.
const auto myClassData = ServiceOperation::course(
    indexPath, "GetClassStuffListByStudent",
    {required("studentcode", "studentCode != nil"), required("schoolId", "schoolId != nil"),
     required("classcode", "classCode != nil"), required("userId", "userId != nil"),
     required("filetype", "filetype != nil"), required("filename", "filename != nil"),
     required("pageindex", "pageIndex != nil"), required("pagesize", "pageSize != nil"),
     required("subject", "subject != nil"), required("orderbydatedes", "orderbydatedes != nil"),
     required("isview", "isview != nil")});
// Calls the same server method as myClassData with a different field order and a different
// spelling of the school key. The values of one method cannot be handed to the other operation:
// the second value is a class code here and a school id there.
const auto classStuffList = ServiceOperation::course(
    indexPath, "GetClassStuffListByStudent",
    {required("studentcode", "student_code != nil"), required("classcode", "classCode != nil"),
     required("userId", "user_id != nil"), required("schoolid", "school_id != nil"),
     required("filetype", "file_type != nil"), required("filename", "file_name != nil"),
     required("subject", "subject != nil"), required("isview", "is_view != nil"),
     required("orderbydatedes", "isOrderByDatedes != nil"), required("pageindex", "page_index != nil"),
     required("pagesize", "page_size != nil")});
// The reported texts are spelled exactly like the form keys here, unlike in most of the lists
// above, but they remain separate strings.
const auto classStatistics = ServiceOperation::course(
    indexPath, "GetClassStatisticsEntityByStudent",
    {required("studentcode", "studentcode != nil"), required("schoolid", "schoolid != nil"),
     required("classcode", "classcode != nil")});
// The envelope given as the last argument tells which keys of the reply to read. It belongs to
// this operation alone; the other operations here are built without naming one.
const auto subjects =
    ServiceOperation::course(indexPath, "GetSubjectByStudent",
                             {required("studentcode", "studentcode != nil"),
                              required("userid", "userid != nil"), required("schoolid", "schoolid != nil")},
                             subjectEnvelope);
// Only the video id is needed: no student, school or user goes along with this request.
const auto videoDetail = ServiceOperation::course(indexPath, "GetVideoDetailInfoByVideoId",
                                                  {required("videoId", "video_id != nil")});
// An account without a bound student has no student code to send.
const auto latestStatistics = ServiceOperation::course(
    indexPath, "GetLatestResourceVideoExamStatistics",
    {required("userId", "userId != nil"), required("resourcestartdate", "resourceStartDate != nil"),
     required("resourceenddate", "ResourceEndDate != nil"),
     required("videostartdate", "videoStartDate != nil"), required("videoenddate", "videoEndDate != nil"),
     required("examstartdate", "examStartDate != nil"), required("examenddate", "examEndDate != nil"),
     optional("schoolid"), optional("studentcode")});

}  // namespace

// The parameters already stand in field order, so the list repeats them unchanged. All ten are
// required, which means that a caller with no filter for the file name or subject still has to
// pass a text rather than leave the argument absent.
KAVOEngine::Task KAVOEngine::gainStudentResourceListFromClassAndSubscriptionWithStudentCode(
    const OptionalText& studentCode, const OptionalText& schoolID, const OptionalText& userID,
    const OptionalText& resourceType, const OptionalText& fileName, const OptionalText& subject,
    const OptionalText& isRead, const OptionalText& orderByDatedes, const OptionalText& pageIndex,
    const OptionalText& pageSize, ListSuccess success, Failure failure) {
    return run(resourceList,
               {studentCode, schoolID, userID, resourceType, fileName, subject, isRead, orderByDatedes,
                pageIndex, pageSize},
               std::move(success), std::move(failure));
}

// Has the same leading ten values as the plain form; timeStamp comes last because withTimeStamp
// appends its field at the end.
KAVOEngine::Task KAVOEngine::gainStudentResourceListFromClassAndSubscriptionWithTimeStamp(
    const OptionalText& studentCode, const OptionalText& schoolID, const OptionalText& userID,
    const OptionalText& resourceType, const OptionalText& fileName, const OptionalText& subject,
    const OptionalText& isRead, const OptionalText& orderByDatedes, const OptionalText& pageIndex,
    const OptionalText& pageSize, const OptionalText& timeStamp, ListSuccess success, Failure failure) {
    return run(resourceListSince,
               {studentCode, schoolID, userID, resourceType, fileName, subject, isRead, orderByDatedes,
                pageIndex, pageSize, timeStamp},
               std::move(success), std::move(failure));
}

// Passes the school id before the user id, as videoListFields declares them. The time-stamped form
// below needs the reverse, so this list cannot simply be copied there.
KAVOEngine::Task KAVOEngine::gainStudentVideoListFromClassAndSubscriptionWithStudentCode(
    const OptionalText& studentCode, const OptionalText& schoolID, const OptionalText& userID,
    const OptionalText& fileName, const OptionalText& subject, const OptionalText& isView,
    const OptionalText& orderByDatedes, const OptionalText& pageIndex, const OptionalText& pageSize,
    ListSuccess success, Failure failure) {
    return run(
        videoList,
        {studentCode, schoolID, userID, fileName, subject, isView, orderByDatedes, pageIndex, pageSize},
        std::move(success), std::move(failure));
}

// userID goes before schoolID in the value list although the parameters run the other way, since
// videoListSince declares its fields so. With school "S" and user "U", the second value is U and
// goes out as userId; in parameter order the school id would be sent as the user's.
KAVOEngine::Task KAVOEngine::gainStudentVideoListFromClassAndSubscriptionWithTimeStamp(
    const OptionalText& studentCode, const OptionalText& schoolID, const OptionalText& userID,
    const OptionalText& fileName, const OptionalText& subject, const OptionalText& isView,
    const OptionalText& orderByDatedes, const OptionalText& pageIndex, const OptionalText& pageSize,
    const OptionalText& timeStamp, ListSuccess success, Failure failure) {
    return run(videoListSince,
               {studentCode, userID, schoolID, fileName, subject, isView, orderByDatedes, pageIndex, pageSize,
                timeStamp},
               std::move(success), std::move(failure));
}

// The parameters start with the school and put paging in the middle, while the form starts with
// the student and puts paging last. The list does the whole reordering: the first two swap, and
// pageIndex and pageSize move behind orderByDatedes.
KAVOEngine::Task KAVOEngine::gainExamListByStudentFromClassAndSubscriptionWithSchoolID(
    const OptionalText& schoolID, const OptionalText& studentCode, const OptionalText& userID,
    const OptionalText& pageIndex, const OptionalText& pageSize, const OptionalText& fileName,
    const OptionalText& subject, const OptionalText& isRead, const OptionalText& orderByDatedes,
    ListSuccess success, Failure failure) {
    return run(
        examList,
        {studentCode, schoolID, userID, fileName, subject, isRead, orderByDatedes, pageIndex, pageSize},
        std::move(success), std::move(failure));
}

// Follows the reordering of the plain exam list and adds the stamp as the tenth value. A change to
// examListFields has to be carried into both methods.
KAVOEngine::Task KAVOEngine::gainExamListByStudentFromClassAndSubscriptionWithTimeStamp(
    const OptionalText& schoolID, const OptionalText& studentCode, const OptionalText& userID,
    const OptionalText& pageIndex, const OptionalText& pageSize, const OptionalText& fileName,
    const OptionalText& subject, const OptionalText& isRead, const OptionalText& orderByDatedes,
    const OptionalText& timeStamp, ListSuccess success, Failure failure) {
    return run(examListSince,
               {studentCode, schoolID, userID, fileName, subject, isRead, orderByDatedes, pageIndex, pageSize,
                timeStamp},
               std::move(success), std::move(failure));
}

// Here paging comes before the subject, the sort flag and the view flag, in the parameters and in
// the form alike. That differs from the other lists in this group, which end with paging or the
// time stamp.
KAVOEngine::Task KAVOEngine::gainMyClassDataWithStudentCode(
    const OptionalText& studentCode, const OptionalText& schoolId, const OptionalText& classCode,
    const OptionalText& userId, const OptionalText& filetype, const OptionalText& filename,
    const OptionalText& pageIndex, const OptionalText& pageSize, const OptionalText& subject,
    const OptionalText& orderbydatedes, const OptionalText& isview, ListSuccess success, Failure faulure) {
    return run(myClassData,
               {studentCode, schoolId, classCode, userId, filetype, filename, pageIndex, pageSize, subject,
                orderbydatedes, isview},
               std::move(success), std::move(faulure));
}

// The parameter named view fills the isview field, eighth in the form. The sort flag and the two
// paging values follow it, matching classStuffList and not myClassData.
KAVOEngine::Task KAVOEngine::gainClassStuffListWithStudentCode(
    const OptionalText& studentCode, const OptionalText& classCode, const OptionalText& userID,
    const OptionalText& schoolID, const OptionalText& fileType, const OptionalText& fileName,
    const OptionalText& subject, const OptionalText& view, const OptionalText& orderbydatedes,
    const OptionalText& pageIndex, const OptionalText& pageSize, ListSuccess success, Failure failure) {
    return run(classStuffList,
               {studentCode, classCode, userID, schoolID, fileType, fileName, subject, view, orderbydatedes,
                pageIndex, pageSize},
               std::move(success), std::move(failure));
}

// Takes a list callback, although the request names a single class.
KAVOEngine::Task KAVOEngine::GetClassStatisticsEntityByStudentWithStudentCode(const OptionalText& studentCode,
                                                                              const OptionalText& schoolid,
                                                                              const OptionalText& classcode,
                                                                              ListSuccess success,
                                                                              Failure faulure) {
    return run(classStatistics, {studentCode, schoolid, classcode}, std::move(success), std::move(faulure));
}

// The student code is the last parameter but the first value. For user "U", school "S" and student
// "T" the list is T, U, S, which goes out as studentcode T, userid U and schoolid S.
KAVOEngine::Task KAVOEngine::gainSubjectByStudentWithUserid(const OptionalText& userid,
                                                            const OptionalText& schoolid,
                                                            const OptionalText& studentcode,
                                                            ItemSuccess success, Failure faulure) {
    return run(subjects, {studentcode, userid, schoolid}, std::move(success), std::move(faulure));
}

KAVOEngine::Task KAVOEngine::gainVideoDetailInfoWithVideoID(const OptionalText& videoID, ItemSuccess success,
                                                            Failure failure) {
    return run(videoDetail, {videoID}, std::move(success), std::move(failure));
}

// Covers three date ranges, each passed as a start and an end, in the order resources, videos,
// exams. The school and the student come first as parameters but last as values, because their
// optional fields close the form. The student code may be absent without being reported; the user
// id and all six dates may not. The dates are plain texts here, so nothing in this method checks
// their format or that a start lies before its end.
KAVOEngine::Task KAVOEngine::gainLatestResourceVideoExamStatistics(
    const std::string& schoolId, const OptionalText& studentCode, const OptionalText& userId,
    const OptionalText& resourceStartDate, const OptionalText& recourceEndDate,
    const OptionalText& videoStartDate, const OptionalText& videoEndDate, const OptionalText& examStartDate,
    const OptionalText& examEndDate, ItemSuccess success, Failure failure) {
    return run(latestStatistics,
               {userId, resourceStartDate, recourceEndDate, videoStartDate, videoEndDate, examStartDate,
                examEndDate, schoolId, studentCode},
               std::move(success), std::move(failure));
}
