#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Categories/Network/Fields.h"
#include "Categories/Network/ReplyEnvelope.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Http/HttpSessionManager.h"

struct ExamOperation;
struct ServiceOperation;

// The one client through which the app talks to the school's services. Each operation checks
// its required arguments, builds and signs its form, POSTs it to its service and unpacks the
// reply's envelope; it interprets no result code, caches nothing and retries nothing.
//
// Exactly one of an operation's two callbacks runs, once, on a later turn of the main loop, or
// none: every request belongs to the AccountSession current when it is made (nobody's before a
// sign-in), and an answer that comes once that session has ended is dropped, so that it writes
// nothing and shows nothing for an account no longer signed in. A call missing a required
// argument sends nothing, logs "Invalid parameter not satisfying: ..." and ends in the failure
// callback with status 0. Operations return the started request, or nullptr when nothing was
// sent. Call them on the main thread.
//
//   KAVOEngine::shareManager().gainRongCloudToken(userId,
//       [](int httpStatus, int resultCode, const Value& message, const Value& payload) { ... },
//       [](int httpStatus, const HttpError& error) { ... });
class KAVOEngine : protected HttpSessionManager {
public:
    // `resultCode` reads as an int; it also tells whether the reply held a readable code at all.
    using ItemSuccess = std::function<void(int httpStatus, ResultCode resultCode, const Value& message,
                                           const Value& payload)>;
    // `count` is the server's item count for the whole query.
    using ListSuccess = std::function<void(int httpStatus, ResultCode resultCode, const Value& message,
                                           int count, const Value& payload)>;
    using StatusSuccess = std::function<void(int httpStatus, ResultCode resultCode, const Value& message)>;
    using NumberSuccess = std::function<void(int httpStatus, int number)>;
    // `httpStatus` is 0 when no response arrived (or nothing was sent).
    using Failure = std::function<void(int httpStatus, const HttpError& error)>;
    using Task = std::shared_ptr<HttpTask>;

    // Made on first use with 30-second time-outs; lives until the process ends.
    static KAVOEngine& shareManager();

    using HttpSessionManager::acceptableContentTypes;
    using HttpSessionManager::setTimeoutInterval;
    using HttpSessionManager::timeoutInterval;

    // `request` sent as it is; whatever arrives is handed on as HttpSessionManager hands it, while
    // the session it was sent in stands.
    Task dataTaskWithRequest(HttpRequest request, std::function<void(HttpResponse response)> completion);

    // ---- Course service: study lists and statistics ("/Index"). Empty texts mean "no filter"
    // and are not sent.
    Task gainStudentResourceListFromClassAndSubscriptionWithStudentCode(
        const OptionalText& studentCode, const OptionalText& schoolID, const OptionalText& userID,
        const OptionalText& resourceType, const OptionalText& fileName, const OptionalText& subject,
        const OptionalText& isRead, const OptionalText& orderByDatedes, const OptionalText& pageIndex,
        const OptionalText& pageSize, ListSuccess success, Failure failure);
    // `timeStamp` is the time of the list's last cached request, as local date text.
    Task gainStudentResourceListFromClassAndSubscriptionWithTimeStamp(
        const OptionalText& studentCode, const OptionalText& schoolID, const OptionalText& userID,
        const OptionalText& resourceType, const OptionalText& fileName, const OptionalText& subject,
        const OptionalText& isRead, const OptionalText& orderByDatedes, const OptionalText& pageIndex,
        const OptionalText& pageSize, const OptionalText& timeStamp, ListSuccess success, Failure failure);
    Task gainStudentVideoListFromClassAndSubscriptionWithStudentCode(
        const OptionalText& studentCode, const OptionalText& schoolID, const OptionalText& userID,
        const OptionalText& fileName, const OptionalText& subject, const OptionalText& isView,
        const OptionalText& orderByDatedes, const OptionalText& pageIndex, const OptionalText& pageSize,
        ListSuccess success, Failure failure);
    Task gainStudentVideoListFromClassAndSubscriptionWithTimeStamp(
        const OptionalText& studentCode, const OptionalText& schoolID, const OptionalText& userID,
        const OptionalText& fileName, const OptionalText& subject, const OptionalText& isView,
        const OptionalText& orderByDatedes, const OptionalText& pageIndex, const OptionalText& pageSize,
        const OptionalText& timeStamp, ListSuccess success, Failure failure);
    Task gainExamListByStudentFromClassAndSubscriptionWithSchoolID(
        const OptionalText& schoolID, const OptionalText& studentCode, const OptionalText& userID,
        const OptionalText& pageIndex, const OptionalText& pageSize, const OptionalText& fileName,
        const OptionalText& subject, const OptionalText& isRead, const OptionalText& orderByDatedes,
        ListSuccess success, Failure failure);
    Task gainExamListByStudentFromClassAndSubscriptionWithTimeStamp(
        const OptionalText& schoolID, const OptionalText& studentCode, const OptionalText& userID,
        const OptionalText& pageIndex, const OptionalText& pageSize, const OptionalText& fileName,
        const OptionalText& subject, const OptionalText& isRead, const OptionalText& orderByDatedes,
        const OptionalText& timeStamp, ListSuccess success, Failure failure);
    Task gainMyClassDataWithStudentCode(const OptionalText& studentCode, const OptionalText& schoolId,
                                        const OptionalText& classCode, const OptionalText& userId,
                                        const OptionalText& filetype, const OptionalText& filename,
                                        const OptionalText& pageIndex, const OptionalText& pageSize,
                                        const OptionalText& subject, const OptionalText& orderbydatedes,
                                        const OptionalText& isview, ListSuccess success, Failure faulure);
    Task gainClassStuffListWithStudentCode(const OptionalText& studentCode, const OptionalText& classCode,
                                           const OptionalText& userID, const OptionalText& schoolID,
                                           const OptionalText& fileType, const OptionalText& fileName,
                                           const OptionalText& subject, const OptionalText& view,
                                           const OptionalText& orderbydatedes, const OptionalText& pageIndex,
                                           const OptionalText& pageSize, ListSuccess success,
                                           Failure failure);
    // The payload is one dictionary of counters; the count is handed on like a list's.
    Task GetClassStatisticsEntityByStudentWithStudentCode(const OptionalText& studentCode,
                                                          const OptionalText& schoolid,
                                                          const OptionalText& classcode, ListSuccess success,
                                                          Failure faulure);
    // The message comes from the reply's "message", unlike every other course call.
    Task gainSubjectByStudentWithUserid(const OptionalText& userid, const OptionalText& schoolid,
                                        const OptionalText& studentcode, ItemSuccess success,
                                        Failure faulure);
    Task gainVideoDetailInfoWithVideoID(const OptionalText& videoID, ItemSuccess success, Failure failure);
    // Without a student code no "studentcode" is sent.
    Task gainLatestResourceVideoExamStatistics(
        const std::string& schoolId, const OptionalText& studentCode, const OptionalText& userId,
        const OptionalText& resourceStartDate, const OptionalText& recourceEndDate,
        const OptionalText& videoStartDate, const OptionalText& videoEndDate,
        const OptionalText& examStartDate, const OptionalText& examEndDate, ItemSuccess success,
        Failure failure);

    // ---- Course service: comments, favourites, praise, feedback and reading logs.
    Task gainCommentListWithSourceID(const OptionalText& sourceID, const OptionalText& sourceType,
                                     const OptionalText& sourceAttr, const OptionalText& parentID,
                                     const OptionalText& pageIndex, const OptionalText& pageSize,
                                     ListSuccess success, Failure failure);
    Task addCommentWithUserID(const OptionalText& userID, const OptionalText& schoolID,
                              const OptionalText& parentID, const OptionalText& sourceID,
                              const OptionalText& userCode, const OptionalText& userName,
                              const OptionalText& userType, const OptionalText& sourceType,
                              const OptionalText& sourceAttribute, const OptionalText& comment,
                              ItemSuccess success, Failure faulure);
    Task gainFileStoreListWithUserID(const OptionalText& userID, const OptionalText& fileType,
                                     const OptionalText& name, const OptionalText& pageSize,
                                     const OptionalText& pageIndex, ListSuccess success, Failure failure);
    Task addFileStoreWithUserID(const OptionalText& userID, const OptionalText& code,
                                const OptionalText& from, const OptionalText& schoolid,
                                const OptionalText& fileid, const OptionalText& filetype, ItemSuccess success,
                                Failure faulure);
    // `idString` is the item's own id, the "fileid" its favourite was added with.
    Task deleteFileStoreWithID(const OptionalText& idString, const OptionalText& filetype,
                               const OptionalText& userid, const OptionalText& attribute, ItemSuccess success,
                               Failure faulure);
    Task addPraiseWithUserID(const OptionalText& userID, const OptionalText& schoolID,
                             const OptionalText& sourceID, const OptionalText& userType,
                             const OptionalText& sourceFileType, const OptionalText& attribute,
                             const OptionalText& client, ItemSuccess success, Failure faulure);
    Task deletePraiseWithID(const OptionalText& idString, const OptionalText& filetype,
                            const OptionalText& userid, const OptionalText& attribute, ItemSuccess success,
                            Failure faulure);
    Task addFeedBackWithUser_id(const std::string& userId, const std::string& schoolId,
                                const std::string& content, ItemSuccess success, Failure failure);
    Task addResourceReadStatusLogWithResid(const OptionalText& resid, const OptionalText& schoolId,
                                           const OptionalText& studentcode, const OptionalText& classCode,
                                           const OptionalText& fromSource, ItemSuccess success,
                                           Failure faulure);
    Task addSubScriberFileViewHistoryWithuserId(const OptionalText& userId, const OptionalText& userType,
                                                const OptionalText& subFileId, ItemSuccess success,
                                                Failure faulure);
    // The payload is the id of the new view record.
    Task addViewHistoryWithschoolId(const OptionalText& schoolId, const OptionalText& classVideoId,
                                    const OptionalText& studentCode, const OptionalText& fromSource,
                                    const OptionalText& studentname, ItemSuccess success, Failure faulure);
    Task updateViewHistoryWithschoolId(const OptionalText& schoolId, const OptionalText& classVideoId,
                                       const OptionalText& viewDuration, const OptionalText& studentCode,
                                       const OptionalText& fromSource, const OptionalText& viewHistoryId,
                                       ItemSuccess success, Failure faulure);
    Task addClassExamHistoryWithuserId(const OptionalText& userId, const OptionalText& schoolId,
                                       const OptionalText& classCode, const OptionalText& studentCode,
                                       const OptionalText& examId, ItemSuccess success, Failure faulure);

    // ---- Course service: subscriptions ("/Subscrib").
    Task gainSubscriberFileListByUserId(const OptionalText& userId, const OptionalText& fileType,
                                        const OptionalText& isread, const OptionalText& showall,
                                        const OptionalText& filename, const OptionalText& subject,
                                        const OptionalText& orderByDateDes, const OptionalText& pageindex,
                                        const OptionalText& pagesize, ListSuccess success, Failure faulure);
    Task gainSubscribtionListWithUserID(const OptionalText& userID, ListSuccess success, Failure faulure);
    Task gainSubscribtionListByFuzzyQueryWithUserID(const OptionalText& userID, const OptionalText& flag,
                                                    const std::string& fuzzy, ItemSuccess success,
                                                    Failure faulure);
    // `flag` is the current state: 0 follows the account, anything else stops following it.
    Task attentionWithUserID(const OptionalText& userID, const OptionalText& subcribcode, int flag,
                             ItemSuccess success, Failure faulure);
    Task gainSubscriberFileListBySubscriberCode(const OptionalText& subScriberCode,
                                                const OptionalText& userId, const OptionalText& pageindex,
                                                ListSuccess success, Failure faulure);

    // ---- Course service: users, lesson calendar, classes and areas.
    // A null payload means the user has no bound student.
    Task gainUserTypeWithUserId(const OptionalText& userId, ItemSuccess success, Failure failure);
    Task bindStudentCodeByStudentName(const OptionalText& studentName, const OptionalText& studentCode,
                                      const OptionalText& userID, const OptionalText& email,
                                      ItemSuccess success, Failure failure);
    Task gainStudentLessonEntityListWithSchoolID(const OptionalText& schoolId,
                                                 const OptionalText& studentCode, ItemSuccess success,
                                                 Failure failure);
    // Every class of the teacher in one page.
    Task gainClassListFilterByTeacherCode(const OptionalText& teacherCode, const std::string& status,
                                          const std::string& schoolId, ItemSuccess success, Failure faulure);
    // `direc` is "desc" when not given.
    Task gainClassListOfTeacher(const OptionalText& schoolId, const OptionalText& teacherCode,
                                const OptionalText& keyword, const OptionalText& classStatus,
                                const OptionalText& pageIndex, const OptionalText& pageSize,
                                const OptionalText& direc, ItemSuccess success, Failure failure);
    // A null payload means no such class.
    Task getClassDetailByClassCode(const OptionalText& classCode, const OptionalText& schoolId,
                                   ItemSuccess success, Failure failure);
    Task getWTFClassListBySchoolId(const OptionalText& schoolId, const std::string& grade,
                                   const std::string& areaCode, const std::string& quarter,
                                   const std::string& period, const std::string& beginHour,
                                   const std::string& beginMin, const std::string& endHour,
                                   const std::string& endMin, const std::string& pageIndex,
                                   const std::string& pageSize, ItemSuccess success, Failure failure);
    Task getAreaListBySchoolId(const OptionalText& schoolId, ItemSuccess success, Failure failure);

    // ---- Exam service. `userInfo` is the signed-in student ("ClassNo", "UserCode", "UserId",
    // "UserName"); a null value counts as missing.
    Task gainExamPaperWithUserInfo(const Value& userInfo, const OptionalText& testID, ItemSuccess success,
                                   Failure failure);
    Task gainExamMyPaperWithUserInfo(const Value& userInfo, const OptionalText& testID, ItemSuccess success,
                                     Failure failure);
    // The payload is the whole reply when it carries "Data", else null.
    Task examSaveAnswerWithUserInfo(const Value& userInfo, const OptionalText& examID, const Value& batchData,
                                    ItemSuccess success, Failure failure);
    Task gainExamReportWithUserInfo(const Value& userInfo, const OptionalText& myExamID, ItemSuccess success,
                                    Failure failure);
    Task gainExamAnalysesWithUserInfo(const Value& userInfo, const OptionalText& myExamID,
                                      ItemSuccess success, Failure failure);

    // ---- Avatar service.
    // Blocks up to 10 seconds. The reply decoded as JSON ("status" 1 and the new portrait URL as
    // "message" when stored); {"message": "网络连接失败", "status": 0} when no reply arrived; for
    // a status outside 200 to 299 the server's refusal, or else status 0 with the HTTP layer's
    // text; null when the reply is not JSON or its "status" 1 comes with no http(s) address.
    Value uploadImage(const std::string& userId, const std::string& pngData);
    // The same upload as a plain form; the result code comes from "Status", the payload is null.
    Task uploadHeaderImage(const std::string& userId, const std::string& file, ItemSuccess success,
                           Failure failure);
    // The one reader of a user's portrait URL: the reply body of the avatar service. Blocks up to 10
    // seconds; none when no reply arrived, it was not a success (2xx), or its body is empty or not
    // UTF-8.
    std::optional<std::string> getPortraitUrl(const std::string& userId);
    // The payload is the portrait URL text; result code 1 with "请求成功" only for HTTP 200.
    Task gainPortraitUrlFromUserID(const OptionalText& userId, ItemSuccess success, Failure failure);

    // ---- Area-search service.
    Task gainAreaByCodeWithCityID(const OptionalText& cityID, const OptionalText& areaCode,
                                  ItemSuccess success, Failure failure);

    // Account service.
    Task authenticatedClientWithUser(const OptionalText& user, const OptionalText& password,
                                     ItemSuccess success, Failure failure);
    // `number` is the reply read as an integer: a JSON number or decimal text, anything else 0.
    Task checkedUserWithUser(const OptionalText& user, NumberSuccess success, Failure failure);
    Task registeredClientWithUser(const OptionalText& user, const OptionalText& password,
                                  const OptionalText& smsCode, ItemSuccess success, Failure failure);
    Task verifyMobileSmsCodeWithMobile(const OptionalText& mobilePhoneNumber, const OptionalText& smsCode,
                                       StatusSuccess success, Failure failure);
    Task sendSmsCodeWithMobile(const OptionalText& mobilePhoneNumber, StatusSuccess success, Failure failure);
    Task resetClientPasswordWithUser(const OptionalText& user, const OptionalText& smsCode,
                                     const OptionalText& newPassword, ItemSuccess success, Failure failure);

    // IM/class server. An empty class code asks for all the student's classes.
    Task sendStudentIntentClass(const OptionalText& classCodes, const OptionalText& studentCode,
                                ItemSuccess success, Failure failure);
    Task gainCurrentClassMember(const OptionalText& classCode, const OptionalText& schoolID,
                                ItemSuccess success, Failure failure);
    Task gainMyClassmateList(const OptionalText& studentCode, const std::string& classCode,
                             ItemSuccess success, Failure failure);
    Task gainMyClassmateListForpage(const OptionalText& studentCode, const std::string& classCode,
                                    const OptionalText& pageNo, const OptionalText& pageSize,
                                    ItemSuccess success, Failure failure);
    Task gainMyTeacherList(const OptionalText& studentCode, const std::string& classCode, ItemSuccess success,
                           Failure failure);
    Task gainMyTeacherListForpage(const OptionalText& studentCode, const std::string& classCode,
                                  const OptionalText& pageNo, const OptionalText& pageSize,
                                  ItemSuccess success, Failure failure);
    Task sendWelcomeMsgWithUserId(const OptionalText& userId, ItemSuccess success, Failure failure);
    // `status` and `order` are sent only when given (and not empty).
    Task gainClassListFilterByStudentCode(const OptionalText& studentCode, const OptionalText& status,
                                          const OptionalText& order, ItemSuccess success, Failure faulure);
    Task gainRongCloudToken(const OptionalText& userId, ItemSuccess success, Failure failure);
    Task syncStudents(const std::string& userId, ItemSuccess success, Failure failure);
    Task gainClassInfo(const std::string& classCode, ItemSuccess success, Failure failure);
    Task gainAppVersionWithAppCode(const std::string& appCode, const std::string& osType, ItemSuccess success,
                                   Failure failure);
    Task getCrowdMemberWithClassCode(const OptionalText& classCode, const OptionalText& schoolId,
                                     ItemSuccess success, Failure failure);
    Task gainRCIMInfo(const OptionalText& RCIMCode, ItemSuccess success, Failure failure);

protected:
    // The core every operation is built on; protected so that tests can drive it directly.
    using ReplyHandler = HttpSessionManager::JsonSuccess;

    static constexpr char accountPath[] = "/apis/usersv2.ashx";
    static constexpr char accountApplicationId[] = "90116";
    static constexpr char courseApplicationId[] = "5004";

    // One required argument: the condition text reported when it is missing, and whether it is there.
    struct Requirement {
        Requirement(const char* condition, const OptionalText& value)
            : condition(condition), present(value) {}
        Requirement(const char* condition, bool present) : condition(condition), present(present) {}

        const char* condition;
        bool present;
    };

    KAVOEngine();

    // True when every requirement holds. Otherwise fails without sending, reporting
    // "Invalid parameter not satisfying: " and the first missing condition.
    static bool requireArguments(std::initializer_list<Requirement> requirements, const Failure& failure);
    // Logs `report` and posts `failure` with status 0 to the main loop; returns no task.
    static Task failWithoutSending(const std::string& report, const Failure& failure);

    // Adapters from a decoded reply to each callback shape.
    static ReplyHandler itemReply(const ReplyEnvelope& envelope, ItemSuccess success);
    static ReplyHandler listReply(const ReplyEnvelope& envelope, ListSuccess success);
    static ReplyHandler statusReply(const ReplyEnvelope& envelope, StatusSuccess success);

    // A service's base URL from the bundle ("account", "course", "imserver", "personal", "areaSearch").
    static std::string serviceURL(const std::string& service);

    // The answer is handed on only while the session current now stands, unless `forAnAccount` is false.
    Task postForm(const std::string& url, const Fields& fields, ReplyHandler onReply, Failure failure,
                  bool forAnAccount = true);
    // Adds "method", "appid", a new "guid" and the account "sign" over `signedValues`.
    Task postAccount(const std::string& method, Fields fields, const std::vector<std::string>& signedValues,
                     ReplyHandler onReply, Failure failure);
    // `fields` with "method" and "appid", signed with the course signature (empty fields are dropped).
    static Fields courseForm(const std::string& method, Fields fields);
    // Posts the course form to `path` of the course service.
    Task postCourse(const std::string& path, const std::string& method, Fields fields, ReplyHandler onReply,
                    Failure failure);

private:
    using Arguments = std::initializer_list<OptionalText>;

    // Fails without sending, reporting "Invalid parameter not satisfying: " and `condition`.
    static Task refuse(const char* condition, const Failure& failure);
    // Checks, builds, signs and posts any row, one argument per field that takes one; the
    // success callback's shape is the shape of the reply.
    Task run(const ServiceOperation& operation, Arguments arguments, ItemSuccess success, Failure failure);
    Task run(const ServiceOperation& operation, Arguments arguments, ListSuccess success, Failure failure);
    Task run(const ServiceOperation& operation, Arguments arguments, StatusSuccess success, Failure failure);
    Task send(const ServiceOperation& operation, Arguments arguments, ReplyHandler onReply, Failure failure);
    // The exam service: "Method" and "Sign" travel in the URL, the student and `idField` in the form.
    Task postExam(const std::string& method, const Value& userInfo, const std::optional<Value>& batchData,
                  const Fields& idField, ReplyHandler onReply, Failure failure);
    Task run(const ExamOperation& operation, const Value& userInfo, const OptionalText& id,
             ItemSuccess success, Failure failure);
};
