#include <utility>

#include "Categories/Network/KAVOEngine.h"
#include "Categories/Network/Sign.h"

// The exam service: a test's paper, the student's own paper, submitted answers, the report and
// the analyses of a finished test. The service takes "Method" and "Sign" in the query and the
// student's details as JSON text in the form.

KAVOEngine::Task KAVOEngine::postExam(const std::string& method, const Value& userInfo,
                                      const std::optional<Value>& batchData, const Fields& idField,
                                      HttpSessionManager::JsonSuccess onReply, Failure failure) {
    auto request = Sign::creatMyParametersSignDictionary(method, userInfo, batchData);
    Fields form = std::move(request.parameters);
    form.insert(idField.begin(), idField.end());
    return postForm(request.URL, form, std::move(onReply), std::move(failure));
}

KAVOEngine::Task KAVOEngine::gainExamPaperWithUserInfo(const Value& userInfo, const OptionalText& testID,
                                                       ItemSuccess success, Failure failure) {
    if (!requireArguments({{"user_info != nil", !userInfo.isNull()}, {"testID != nil", testID}}, failure))
        return nullptr;
    return postExam("Exam_Paper", userInfo, std::nullopt, {{"Paper_id", *testID}},
                    itemReply(examEnvelope, std::move(success)), std::move(failure));
}

KAVOEngine::Task KAVOEngine::gainExamMyPaperWithUserInfo(const Value& userInfo, const OptionalText& testID,
                                                         ItemSuccess success, Failure failure) {
    if (!requireArguments({{"user_info != nil", !userInfo.isNull()}, {"testID != nil", testID}}, failure))
        return nullptr;
    return postExam("Exam_myPaper", userInfo, std::nullopt, {{"Test_id", *testID}},
                    itemReply(examEnvelope, std::move(success)), std::move(failure));
}

KAVOEngine::Task KAVOEngine::examSaveAnswerWithUserInfo(const Value& userInfo, const OptionalText& examID,
                                                        const Value& batchData, ItemSuccess success,
                                                        Failure failure) {
    if (!requireArguments({{"user_info != nil", !userInfo.isNull()},
                           {"examID != nil", examID},
                           {"batchData != nil", !batchData.isNull()}},
                          failure)) {
        return nullptr;
    }
    // The submitting screen reads "State" from the payload, so the whole reply travels as the
    // payload, but only when it carries "Data".
    auto onReply = [success = std::move(success)](int status, const Value& reply) {
        if (!success) return;
        auto contents = readEnvelope(reply, examEnvelope);
        success(status, contents.resultCode, contents.message, reply.contains("Data") ? reply : Value());
    };
    return postExam("Exam_saveAnswer", userInfo, batchData, {{"Exam_id", *examID}}, std::move(onReply),
                    std::move(failure));
}

KAVOEngine::Task KAVOEngine::gainExamReportWithUserInfo(const Value& userInfo, const OptionalText& myExamID,
                                                        ItemSuccess success, Failure failure) {
    if (!requireArguments({{"user_info != nil", !userInfo.isNull()}, {"myExamID != nil", myExamID}}, failure))
        return nullptr;
    return postExam("Exam_report", userInfo, std::nullopt, {{"myExamId", *myExamID}},
                    itemReply(examEnvelope, std::move(success)), std::move(failure));
}

KAVOEngine::Task KAVOEngine::gainExamAnalysesWithUserInfo(const Value& userInfo, const OptionalText& myExamID,
                                                          ItemSuccess success, Failure failure) {
    if (!requireArguments({{"user_info != nil", !userInfo.isNull()}, {"myExamID != nil", myExamID}}, failure))
        return nullptr;
    return postExam("Exam_analyses", userInfo, std::nullopt, {{"myExamId", *myExamID}},
                    itemReply(examEnvelope, std::move(success)), std::move(failure));
}
