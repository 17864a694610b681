/*
 * Each call checks its arguments, lets Sign build the request address and form parameters, adds an
 * id field and posts through postExam. The four reads differ only in method name, id key and
 * condition text, so they share run and have a constant ExamOperation each. Submitting answers
 * carries batch data and needs another reply shape, so it calls postExam itself.
 */
#include <utility>

#include "Categories/Network/KAVOEngine.h"
#include "Categories/Network/ServiceOperation.h"
#include "Categories/Network/Sign.h"

// The exam service: a test's paper, the student's own paper, submitted answers, the report and
// the analyses of a finished test. The service takes "Method" and "Sign" in the query and the
// student's details as JSON text in the form.

namespace {

constexpr char userInfoCondition[] = "user_info != nil";

// Both papers are asked for by testID, but it goes out as "Paper_id" here and as "Test_id" in the
// next row.
constexpr ExamOperation paper{"Exam_Paper", "Paper_id", "testID != nil"};
constexpr ExamOperation myPaper{"Exam_myPaper", "Test_id", "testID != nil"};
constexpr ExamOperation report{"Exam_report", "myExamId", "myExamID != nil"};
constexpr ExamOperation analyses{"Exam_analyses", "myExamId", "myExamID != nil"};

}  // namespace

KAVOEngine::Task KAVOEngine::postExam(const std::string& method, const Value& userInfo,
                                      const std::optional<Value>& batchData, const Fields& idField,
                                      ReplyHandler onReply, Failure failure) {
    auto request = Sign::creatMyParametersSignDictionary(method, userInfo, batchData);
    // Only the parameters are moved out, so request.URL stays usable for the post below.
    Fields form = std::move(request.parameters);
    // The id joins after signing, so Sign never receives it. A map insert leaves an existing key
    // alone, so a parameter from Sign would win over an id field of the same name.
    form.insert(idField.begin(), idField.end());
    return postForm(request.URL, form, std::move(onReply), std::move(failure));
}

KAVOEngine::Task KAVOEngine::run(const ExamOperation& operation, const Value& userInfo,
                                 const OptionalText& id, ItemSuccess success, Failure failure) {
    // Null user information and a missing id both stop the call here; `*id` below relies on that.
    if (!requireArguments({{userInfoCondition, !userInfo.isNull()}, {operation.idCondition, id}}, failure))
        return nullptr;
    return postExam(operation.method, userInfo, std::nullopt, {{operation.idKey, *id}},
                    itemReply(examEnvelope, std::move(success)), std::move(failure));
}

KAVOEngine::Task KAVOEngine::gainExamPaperWithUserInfo(const Value& userInfo, const OptionalText& testID,
                                                       ItemSuccess success, Failure failure) {
    return run(paper, userInfo, testID, std::move(success), std::move(failure));
}

KAVOEngine::Task KAVOEngine::gainExamMyPaperWithUserInfo(const Value& userInfo, const OptionalText& testID,
                                                         ItemSuccess success, Failure failure) {
    return run(myPaper, userInfo, testID, std::move(success), std::move(failure));
}

KAVOEngine::Task KAVOEngine::examSaveAnswerWithUserInfo(const Value& userInfo, const OptionalText& examID,
                                                        const Value& batchData, ItemSuccess success,
                                                        Failure failure) {
    // All three are checked before `*examID` is read and before anything is signed.
    if (!requireArguments({{userInfoCondition, !userInfo.isNull()},
                           {"examID != nil", examID},
                           {"batchData != nil", !batchData.isNull()}},
                          failure)) {
        return nullptr;
    }
    // The submitting screen reads "State" from the payload, so the whole reply travels as the
    // payload, but only when it carries "Data".
    auto onReply = [success = std::move(success)](int status, const Value& reply) {
        if (!success) return;
        // The code and message are still read through the envelope; only the payload is replaced.
        // A reply without "Data" passes on its code and message with a null payload.
        auto contents = readEnvelope(reply, examEnvelope);
        success(status, contents.resultCode, contents.message, reply.contains("Data") ? reply : Value());
    };
    // batchData fills the optional that the reads leave empty, and the id key for this method is
    // "Exam_id".
    return postExam("Exam_saveAnswer", userInfo, batchData, {{"Exam_id", *examID}}, std::move(onReply),
                    std::move(failure));
}

KAVOEngine::Task KAVOEngine::gainExamReportWithUserInfo(const Value& userInfo, const OptionalText& myExamID,
                                                        ItemSuccess success, Failure failure) {
    return run(report, userInfo, myExamID, std::move(success), std::move(failure));
}

KAVOEngine::Task KAVOEngine::gainExamAnalysesWithUserInfo(const Value& userInfo, const OptionalText& myExamID,
                                                          ItemSuccess success, Failure failure) {
    return run(analyses, userInfo, myExamID, std::move(success), std::move(failure));
}
