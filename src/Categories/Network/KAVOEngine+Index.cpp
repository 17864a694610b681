#include <utility>

#include "Categories/Network/KAVOEngine.h"

// The course service's study lists and statistics: resources, videos and tests gathered from a
// student's classes and subscriptions, the files of one class, a class's counters, the student's
// subjects, a video's hosting details and the study hub's newest items. The time-stamp forms
// send one field more than their plain twins and name the method "...WithTimeStamp".

namespace {

constexpr char indexPath[] = "/Index";

// The subjects call is the one course call whose message travels under "message".
constexpr ReplyEnvelope subjectEnvelope{"State", "message", nullptr, "Data"};

// The filters that the resource, video and test lists send alike, in their plain and time-stamped
// forms; each list adds its own read or viewed flag.
Fields studyListFields(const std::string& schoolID, const std::string& studentCode, const std::string& userID,
                       const std::string& fileName, const std::string& subject,
                       const std::string& orderByDatedes, const std::string& pageIndex,
                       const std::string& pageSize) {
    return {{"schoolid", schoolID},   {"studentcode", studentCode}, {"userId", userID},
            {"filename", fileName},   {"subject", subject},         {"orderbydatedes", orderByDatedes},
            {"pageindex", pageIndex}, {"pagesize", pageSize}};
}

}  // namespace

KAVOEngine::Task KAVOEngine::gainStudentResourceListFromClassAndSubscriptionWithStudentCode(
    const OptionalText& studentCode, const OptionalText& schoolID, const OptionalText& userID,
    const OptionalText& resourceType, const OptionalText& fileName, const OptionalText& subject,
    const OptionalText& isRead, const OptionalText& orderByDatedes, const OptionalText& pageIndex,
    const OptionalText& pageSize, ListSuccess success, Failure failure) {
    if (!requireArguments({{"student_code != nil", studentCode},
                           {"school_id != nil", schoolID},
                           {"user_id != nil", userID},
                           {"resource_type != nil", resourceType},
                           {"file_name != nil", fileName},
                           {"subject != nil", subject},
                           {"is_read != nil", isRead},
                           {"order_by_datedes != nil", orderByDatedes},
                           {"page_index != nil", pageIndex},
                           {"page_size != nil", pageSize}},
                          failure)) {
        return nullptr;
    }
    Fields fields = studyListFields(*schoolID, *studentCode, *userID, *fileName, *subject, *orderByDatedes,
                                    *pageIndex, *pageSize);
    fields["resourcetype"] = *resourceType;
    fields["isread"] = *isRead;
    return postCourse(indexPath, "GetStudentResourceListFromClassAndSubscription", std::move(fields),
                      listReply(courseEnvelope, std::move(success)), std::move(failure));
}

KAVOEngine::Task KAVOEngine::gainStudentResourceListFromClassAndSubscriptionWithTimeStamp(
    const OptionalText& studentCode, const OptionalText& schoolID, const OptionalText& userID,
    const OptionalText& resourceType, const OptionalText& fileName, const OptionalText& subject,
    const OptionalText& isRead, const OptionalText& orderByDatedes, const OptionalText& pageIndex,
    const OptionalText& pageSize, const OptionalText& timeStamp, ListSuccess success, Failure failure) {
    if (!requireArguments({{"student_code != nil", studentCode},
                           {"school_id != nil", schoolID},
                           {"user_id != nil", userID},
                           {"resource_type != nil", resourceType},
                           {"file_name != nil", fileName},
                           {"subject != nil", subject},
                           {"is_read != nil", isRead},
                           {"order_by_datedes != nil", orderByDatedes},
                           {"page_index != nil", pageIndex},
                           {"page_size != nil", pageSize},
                           {"time_stamp != nil", timeStamp}},
                          failure)) {
        return nullptr;
    }
    Fields fields = studyListFields(*schoolID, *studentCode, *userID, *fileName, *subject, *orderByDatedes,
                                    *pageIndex, *pageSize);
    fields["resourcetype"] = *resourceType;
    fields["isread"] = *isRead;
    fields["timestamp"] = *timeStamp;
    return postCourse(indexPath, "GetStudentResourceListFromClassAndSubscriptionWithTimeStamp",
                      std::move(fields), listReply(courseEnvelope, std::move(success)), std::move(failure));
}

KAVOEngine::Task KAVOEngine::gainStudentVideoListFromClassAndSubscriptionWithStudentCode(
    const OptionalText& studentCode, const OptionalText& schoolID, const OptionalText& userID,
    const OptionalText& fileName, const OptionalText& subject, const OptionalText& isView,
    const OptionalText& orderByDatedes, const OptionalText& pageIndex, const OptionalText& pageSize,
    ListSuccess success, Failure failure) {
    if (!requireArguments({{"student_code != nil", studentCode},
                           {"school_id != nil", schoolID},
                           {"user_id != nil", userID},
                           {"file_name != nil", fileName},
                           {"subject != nil", subject},
                           {"is_view != nil", isView},
                           {"order_by_datedes != nil", orderByDatedes},
                           {"page_index != nil", pageIndex},
                           {"page_size != nil", pageSize}},
                          failure)) {
        return nullptr;
    }
    Fields fields = studyListFields(*schoolID, *studentCode, *userID, *fileName, *subject, *orderByDatedes,
                                    *pageIndex, *pageSize);
    fields["isview"] = *isView;
    return postCourse(indexPath, "GetStudentVideoListFromClassAndSubscription", std::move(fields),
                      listReply(courseEnvelope, std::move(success)), std::move(failure));
}

KAVOEngine::Task KAVOEngine::gainStudentVideoListFromClassAndSubscriptionWithTimeStamp(
    const OptionalText& studentCode, const OptionalText& schoolID, const OptionalText& userID,
    const OptionalText& fileName, const OptionalText& subject, const OptionalText& isView,
    const OptionalText& orderByDatedes, const OptionalText& pageIndex, const OptionalText& pageSize,
    const OptionalText& timeStamp, ListSuccess success, Failure failure) {
    if (!requireArguments({{"student_code != nil", studentCode},
                           {"user_id != nil", userID},
                           {"school_id != nil", schoolID},
                           {"file_name != nil", fileName},
                           {"subject != nil", subject},
                           {"is_view != nil", isView},
                           {"order_by_datedes != nil", orderByDatedes},
                           {"page_index != nil", pageIndex},
                           {"page_size != nil", pageSize},
                           {"time_stamp != nil", timeStamp}},
                          failure)) {
        return nullptr;
    }
    Fields fields = studyListFields(*schoolID, *studentCode, *userID, *fileName, *subject, *orderByDatedes,
                                    *pageIndex, *pageSize);
    fields["isview"] = *isView;
    fields["timestamp"] = *timeStamp;
    return postCourse(indexPath, "GetStudentVideoListFromClassAndSubscriptionWithTimeStamp",
                      std::move(fields), listReply(courseEnvelope, std::move(success)), std::move(failure));
}

KAVOEngine::Task KAVOEngine::gainExamListByStudentFromClassAndSubscriptionWithSchoolID(
    const OptionalText& schoolID, const OptionalText& studentCode, const OptionalText& userID,
    const OptionalText& pageIndex, const OptionalText& pageSize, const OptionalText& fileName,
    const OptionalText& subject, const OptionalText& isRead, const OptionalText& orderByDatedes,
    ListSuccess success, Failure failure) {
    if (!requireArguments({{"studentCode != nil", studentCode},
                           {"schoolID != nil", schoolID},
                           {"userID != nil", userID},
                           {"file_name != nil", fileName},
                           {"subject != nil", subject},
                           {"is_read != nil", isRead},
                           {"order_by_datedes != nil", orderByDatedes},
                           {"pageIndex != nil", pageIndex},
                           {"pageSize != nil", pageSize}},
                          failure)) {
        return nullptr;
    }
    Fields fields = studyListFields(*schoolID, *studentCode, *userID, *fileName, *subject, *orderByDatedes,
                                    *pageIndex, *pageSize);
    fields["isread"] = *isRead;
    return postCourse(indexPath, "GetExamListByStudentFromClassAndSubscription", std::move(fields),
                      listReply(courseEnvelope, std::move(success)), std::move(failure));
}

KAVOEngine::Task KAVOEngine::gainExamListByStudentFromClassAndSubscriptionWithTimeStamp(
    const OptionalText& schoolID, const OptionalText& studentCode, const OptionalText& userID,
    const OptionalText& pageIndex, const OptionalText& pageSize, const OptionalText& fileName,
    const OptionalText& subject, const OptionalText& isRead, const OptionalText& orderByDatedes,
    const OptionalText& timeStamp, ListSuccess success, Failure failure) {
    if (!requireArguments({{"studentCode != nil", studentCode},
                           {"schoolID != nil", schoolID},
                           {"userID != nil", userID},
                           {"file_name != nil", fileName},
                           {"subject != nil", subject},
                           {"is_read != nil", isRead},
                           {"order_by_datedes != nil", orderByDatedes},
                           {"pageIndex != nil", pageIndex},
                           {"pageSize != nil", pageSize},
                           {"time_stamp != nil", timeStamp}},
                          failure)) {
        return nullptr;
    }
    Fields fields = studyListFields(*schoolID, *studentCode, *userID, *fileName, *subject, *orderByDatedes,
                                    *pageIndex, *pageSize);
    fields["isread"] = *isRead;
    fields["timestamp"] = *timeStamp;
    return postCourse(indexPath, "GetExamListByStudentFromClassAndSubscriptionWithTimeStamp",
                      std::move(fields), listReply(courseEnvelope, std::move(success)), std::move(failure));
}

KAVOEngine::Task KAVOEngine::gainMyClassDataWithStudentCode(
    const OptionalText& studentCode, const OptionalText& schoolId, const OptionalText& classCode,
    const OptionalText& userId, const OptionalText& filetype, const OptionalText& filename,
    const OptionalText& pageIndex, const OptionalText& pageSize, const OptionalText& subject,
    const OptionalText& orderbydatedes, const OptionalText& isview, ListSuccess success, Failure faulure) {
    if (!requireArguments({{"studentCode != nil", studentCode},
                           {"schoolId != nil", schoolId},
                           {"classCode != nil", classCode},
                           {"userId != nil", userId},
                           {"filetype != nil", filetype},
                           {"filename != nil", filename},
                           {"pageIndex != nil", pageIndex},
                           {"pageSize != nil", pageSize},
                           {"subject != nil", subject},
                           {"orderbydatedes != nil", orderbydatedes},
                           {"isview != nil", isview}},
                          faulure)) {
        return nullptr;
    }
    // "schoolId" with a capital I here, unlike the second form below.
    Fields fields{{"schoolId", *schoolId},   {"studentcode", *studentCode},
                  {"classcode", *classCode}, {"userId", *userId},
                  {"filetype", *filetype},   {"filename", *filename},
                  {"pageindex", *pageIndex}, {"pagesize", *pageSize},
                  {"subject", *subject},     {"orderbydatedes", *orderbydatedes},
                  {"isview", *isview}};
    return postCourse(indexPath, "GetClassStuffListByStudent", std::move(fields),
                      listReply(courseEnvelope, std::move(success)), std::move(faulure));
}

KAVOEngine::Task KAVOEngine::gainClassStuffListWithStudentCode(
    const OptionalText& studentCode, const OptionalText& classCode, const OptionalText& userID,
    const OptionalText& schoolID, const OptionalText& fileType, const OptionalText& fileName,
    const OptionalText& subject, const OptionalText& view, const OptionalText& orderbydatedes,
    const OptionalText& pageIndex, const OptionalText& pageSize, ListSuccess success, Failure failure) {
    if (!requireArguments({{"student_code != nil", studentCode},
                           {"classCode != nil", classCode},
                           {"user_id != nil", userID},
                           {"school_id != nil", schoolID},
                           {"file_type != nil", fileType},
                           {"file_name != nil", fileName},
                           {"subject != nil", subject},
                           {"is_view != nil", view},
                           {"isOrderByDatedes != nil", orderbydatedes},
                           {"page_index != nil", pageIndex},
                           {"page_size != nil", pageSize}},
                          failure)) {
        return nullptr;
    }
    Fields fields{{"schoolid", *schoolID},   {"classcode", *classCode}, {"studentcode", *studentCode},
                  {"userId", *userID},       {"filetype", *fileType},   {"filename", *fileName},
                  {"subject", *subject},     {"isview", *view},         {"orderbydatedes", *orderbydatedes},
                  {"pageindex", *pageIndex}, {"pagesize", *pageSize}};
    return postCourse(indexPath, "GetClassStuffListByStudent", std::move(fields),
                      listReply(courseEnvelope, std::move(success)), std::move(failure));
}

KAVOEngine::Task KAVOEngine::GetClassStatisticsEntityByStudentWithStudentCode(const OptionalText& studentCode,
                                                                              const OptionalText& schoolid,
                                                                              const OptionalText& classcode,
                                                                              ListSuccess success,
                                                                              Failure faulure) {
    if (!requireArguments({{"studentcode != nil", studentCode},
                           {"schoolid != nil", schoolid},
                           {"classcode != nil", classcode}},
                          faulure)) {
        return nullptr;
    }
    Fields fields{{"schoolid", *schoolid}, {"studentcode", *studentCode}, {"classcode", *classcode}};
    return postCourse(indexPath, "GetClassStatisticsEntityByStudent", std::move(fields),
                      listReply(courseEnvelope, std::move(success)), std::move(faulure));
}

KAVOEngine::Task KAVOEngine::gainSubjectByStudentWithUserid(const OptionalText& userid,
                                                            const OptionalText& schoolid,
                                                            const OptionalText& studentcode,
                                                            ItemSuccess success, Failure faulure) {
    if (!requireArguments(
            {{"studentcode != nil", studentcode}, {"userid != nil", userid}, {"schoolid != nil", schoolid}},
            faulure)) {
        return nullptr;
    }
    Fields fields{{"userid", *userid}, {"schoolid", *schoolid}, {"studentcode", *studentcode}};
    return postCourse(indexPath, "GetSubjectByStudent", std::move(fields),
                      itemReply(subjectEnvelope, std::move(success)), std::move(faulure));
}

KAVOEngine::Task KAVOEngine::gainVideoDetailInfoWithVideoID(const OptionalText& videoID, ItemSuccess success,
                                                            Failure failure) {
    if (!requireArguments({{"video_id != nil", videoID}}, failure)) return nullptr;
    return postCourse(indexPath, "GetVideoDetailInfoByVideoId", {{"videoId", *videoID}},
                      itemReply(courseEnvelope, std::move(success)), std::move(failure));
}

KAVOEngine::Task KAVOEngine::gainLatestResourceVideoExamStatistics(
    const std::string& schoolId, const OptionalText& studentCode, const OptionalText& userId,
    const OptionalText& resourceStartDate, const OptionalText& recourceEndDate,
    const OptionalText& videoStartDate, const OptionalText& videoEndDate, const OptionalText& examStartDate,
    const OptionalText& examEndDate, ItemSuccess success, Failure failure) {
    if (!requireArguments({{"userId != nil", userId},
                           {"resourceStartDate != nil", resourceStartDate},
                           {"ResourceEndDate != nil", recourceEndDate},
                           {"videoStartDate != nil", videoStartDate},
                           {"videoEndDate != nil", videoEndDate},
                           {"examStartDate != nil", examStartDate},
                           {"examEndDate != nil", examEndDate}},
                          failure)) {
        return nullptr;
    }
    Fields fields{{"userId", *userId},
                  {"schoolid", schoolId},
                  {"resourcestartdate", *resourceStartDate},
                  {"resourceenddate", *recourceEndDate},
                  {"videostartdate", *videoStartDate},
                  {"videoenddate", *videoEndDate},
                  {"examstartdate", *examStartDate},
                  {"examenddate", *examEndDate}};
    // An account without a bound student has no student code to send.
    if (studentCode) fields["studentcode"] = *studentCode;
    return postCourse(indexPath, "GetLatestResourceVideoExamStatistics", std::move(fields),
                      itemReply(courseEnvelope, std::move(success)), std::move(failure));
}
