#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Categories/Network/Fields.h"
#include "Categories/Network/ReplyEnvelope.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Http/HttpSessionManager.h"

// The one client through which the app talks to the school's services. Each operation checks
// its required arguments, builds and signs its form, POSTs it to its service and unpacks the
// reply's envelope; it interprets no result code, caches nothing and retries nothing.
//
// Exactly one of an operation's two callbacks runs, once, on a later turn of the main loop. A
// call missing a required argument sends nothing, logs "Invalid parameter not satisfying: ..."
// and ends in the failure callback with status 0. Operations return the started request, or
// nullptr when nothing was sent. Call them on the main thread.
//
//   KAVOEngine::shareManager().gainRongCloudToken(userId,
//       [](int httpStatus, int resultCode, const Value& message, const Value& payload) { ... },
//       [](int httpStatus, const HttpError& error) { ... });
class KAVOEngine : public HttpSessionManager {
public:
    using ItemSuccess =
        std::function<void(int httpStatus, int resultCode, const Value& message, const Value& payload)>;
    // `count` is the server's item count for the whole query.
    using ListSuccess = std::function<void(int httpStatus, int resultCode, const Value& message, int count,
                                           const Value& payload)>;
    using StatusSuccess = std::function<void(int httpStatus, int resultCode, const Value& message)>;
    using NumberSuccess = std::function<void(int httpStatus, int number)>;
    // `httpStatus` is 0 when no response arrived (or nothing was sent).
    using Failure = std::function<void(int httpStatus, const HttpError& error)>;
    using Task = std::shared_ptr<HttpTask>;

    // Made on first use with 30-second time-outs; lives until the process ends.
    static KAVOEngine& shareManager();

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

    Task postForm(const std::string& url, const Fields& fields, ReplyHandler onReply, Failure failure);
    // Adds "method", "appid", a new "guid" and the account "sign" over `signedValues`.
    Task postAccount(const std::string& method, Fields fields, const std::vector<std::string>& signedValues,
                     ReplyHandler onReply, Failure failure);
    // Adds "method" and "appid", then signs with the course signature (empty fields are dropped).
    Task postCourse(const std::string& path, const std::string& method, Fields fields, ReplyHandler onReply,
                    Failure failure);
    // `path` follows "/imserver/"; the fields go as given.
    Task postIM(const std::string& path, const Fields& fields, ItemSuccess success, Failure failure);
};
