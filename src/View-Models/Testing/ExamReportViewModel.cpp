/*
 * Gathers the report page's data through three service calls run in sequence. The student's paper
 * yields the exam_id that the other two calls need, and the analyses are carried as text into the
 * report step, so intermediate results travel as arguments and not as members. Each call is
 * wrapped by stepAnswered and stepFailed, which send a refusal or transport failure through stop
 * to the caller's done. If the view model is gone when an answer arrives, the chain ends without
 * calling done.
 */
#include "View-Models/Testing/ExamReportViewModel.h"

#include "Categories/Network/KAVOEngine.h"
#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/Log.h"
#include "Utils/TestPages.h"

namespace {

constexpr const char* kCallFailed = "调用接口失败";

using Done = std::function<void(const std::optional<Value>&)>;
using Next = std::function<void(const Value& payload)>;

// Ends the chain for a reason the page is not told.
void stop(const std::string& reason, const Done& done) {
    logLine(reason);
    done(std::nullopt);
}

// One step's answer: a payload goes on to `next`; anything else ends the chain with its reason.
KAVOEngine::ItemSuccess stepAnswered(const std::weak_ptr<Object>& owner, Done done, Next next) {
    // The expiry test has to come before next: the first two steps lock the owner again and use
    // the result without checking it.
    return [owner, done, next](int, int resultCode, const Value& message, const Value& payload) {
        if (owner.expired()) return;
        // Only result code 1 continues the chain; the service's message goes to the log, and the
        // caller just learns that there is no data.
        if (resultCode != 1) return stop(message.string(), done);
        next(payload);
    };
}

KAVOEngine::Failure stepFailed(const std::weak_ptr<Object>& owner, Done done) {
    return [owner, done](int, const HttpError&) {
        if (!owner.expired()) stop(kCallFailed, done);
    };
}

// The analyses and the report are JSON objects or arrays; anything else cannot be shown.
bool showable(const Value& payload) {
    return payload.isDictionary() || payload.isArray();
}

}  // namespace

void ExamReportViewModel::initialize() {
    KAVOWebViewModel::initialize();
    title.set(params()["examName"].string());
    testId = params()["examID"].string();
    userInfo = params()["userInfo"];
    request = TestPages::requestFor(TestPages::kReportPage);
}

void ExamReportViewModel::requestReport(Done done) {
    std::weak_ptr<Object> owner = shared_from_this();
    KAVOEngine::shareManager().gainExamMyPaperWithUserInfo(
        userInfo, testId,
        stepAnswered(owner, done,
                     [owner, done](const Value& myPaper) {
                         auto self = std::static_pointer_cast<ExamReportViewModel>(owner.lock());
                         std::string myExamId = myPaper["exam_id"].string();
                         // Both later calls are made with this id, so an empty one ends the chain
                         // before they are sent.
                         if (myExamId.empty()) return stop("The student's paper has no exam_id", done);
                         self->requestAnalyses(myExamId, done);
                     }),
        stepFailed(owner, done));
}

void ExamReportViewModel::requestAnalyses(const std::string& myExamId, Done done) {
    std::weak_ptr<Object> owner = shared_from_this();
    KAVOEngine::shareManager().gainExamAnalysesWithUserInfo(
        userInfo, myExamId,
        stepAnswered(owner, done,
                     [owner, done, myExamId](const Value& analyses) {
                         auto self = std::static_pointer_cast<ExamReportViewModel>(owner.lock());
                         // A bare text or number as payload stops here, before the report is asked
                         // for.
                         if (!showable(analyses)) return stop("The analyses cannot be shown", done);
                         // The analyses become JSON text at this point and pass through the last
                         // step unchanged.
                         self->requestReportOf(myExamId, toPrettyJsonString(analyses), done);
                     }),
        stepFailed(owner, done));
}

void ExamReportViewModel::requestReportOf(const std::string& myExamId, const std::string& testData,
                                          Done done) {
    std::weak_ptr<Object> owner = shared_from_this();
    // Taking the name before the call lets the last step's lambda do without the view model;
    // stepAnswered still checks that the owner lives.
    std::string userName = userInfo["UserName"].string();
    KAVOEngine::shareManager().gainExamReportWithUserInfo(
        userInfo, myExamId,
        stepAnswered(owner, done,
                     [done, testData, userName](const Value& report) {
                         if (!showable(report)) return stop("The report cannot be shown", done);
                         // Both results are placed in the dictionary as JSON text, not as nested
                         // objects.
                         done(Value::Dictionary{{"testReport", toPrettyJsonString(report)},
                                                {"testData", testData},
                                                {"userName", userName}});
                     }),
        stepFailed(owner, done));
}
