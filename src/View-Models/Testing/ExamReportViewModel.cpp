#include "View-Models/Testing/ExamReportViewModel.h"

#include "Categories/Network/KAVOEngine.h"
#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/Log.h"
#include "Utils/TestPages.h"

namespace {

constexpr const char* kCallFailed = "调用接口失败";

using Done = std::function<void(const std::optional<Value>&)>;
using Next = std::function<void(const Value& payload)>;

// One step's answer: a payload goes on to `next`; anything else ends the chain with its reason.
KAVOEngine::ItemSuccess stepAnswered(const std::weak_ptr<Object>& owner, Done done, Next next) {
    return [owner, done, next](int, int resultCode, const Value& message, const Value& payload) {
        if (owner.expired()) return;
        if (resultCode != 1) {
            logLine(message.string());
            done(std::nullopt);
            return;
        }
        next(payload);
    };
}

KAVOEngine::Failure stepFailed(const std::weak_ptr<Object>& owner, Done done) {
    return [owner, done](int, const HttpError&) {
        if (owner.expired()) return;
        logLine(kCallFailed);
        done(std::nullopt);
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
    auto& engine = KAVOEngine::shareManager();
    Value student = userInfo;
    std::string userName = userInfo["UserName"].string();
    auto stop = [done](const std::string& reason) {
        logLine(reason);
        done(std::nullopt);
    };
    Next report = [owner, done, stop, student, userName, &engine](const Value& myPaper) {
        std::string myExamId = myPaper["exam_id"].string();
        if (myExamId.empty()) return stop("The student's paper has no exam_id");
        engine.gainExamAnalysesWithUserInfo(
            student, myExamId,
            stepAnswered(owner, done,
                         [owner, done, stop, student, userName, myExamId, &engine](const Value& analyses) {
                             if (!showable(analyses)) return stop("The analyses cannot be shown");
                             std::string testData = toPrettyJsonString(analyses);
                             engine.gainExamReportWithUserInfo(
                                 student, myExamId,
                                 stepAnswered(owner, done,
                                              [done, stop, testData, userName](const Value& report) {
                                                  if (!showable(report))
                                                      return stop("The report cannot be shown");
                                                  done(Value::Dictionary{
                                                      {"testReport", toPrettyJsonString(report)},
                                                      {"testData", testData},
                                                      {"userName", userName}});
                                              }),
                                 stepFailed(owner, done));
                         }),
            stepFailed(owner, done));
    };
    engine.gainExamMyPaperWithUserInfo(student, testId, stepAnswered(owner, done, report),
                                       stepFailed(owner, done));
}
