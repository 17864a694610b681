/*
 * Brings two kinds of list item to one description of a test and builds the parameters that pages
 * are opened with. openedTestOf produces the OpenedTest, which the three parameter builders
 * combine with user information such as userInformation returns. The dictionary keys are a
 * contract with the receivers: ExamViewModel and ExamReportViewModel read them by name in
 * initialize. The account is asked for on each call, and a missing one gives empty texts and type
 * 0.
 */
#include "View-Models/Testing/TestOpening.h"

#include "Categories/OptionalFieldText.h"
#include "Models/CurrentAccount.h"
#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Items/ExamListModel.h"
#include "Models/Items/ViewInteractiveModel.h"
#include "Models/Records/AccountRecord.h"
#include "Models/SessionKeychain.h"

namespace {

AccountRecord::Ptr testTakerAccount() {
    return CurrentAccount::record();
}

}  // namespace

// Both branches fill OpenedTest by position, so a change to the order of its members has to be
// made in each.
std::optional<OpenedTest> openedTestOf(const Value& item) {
    if (auto exam = item.objectAs<ExamListModel>()) {
        // The exam keeps its read state as text, so it is converted to a number here; the file
        // below already has one.
        return OpenedTest{exam->endDate,
                          Value(exam->isRead.value_or("")).integer(),
                          exam->examId.value_or(""),
                          exam->sourceId.value_or(""),
                          exam->attribute.value_or(""),
                          exam->classcode.value_or(""),
                          exam->examName.value_or("")};
    }
    if (auto file = item.objectAs<DataWithNoBindModel>()) {
        // A channel file has no class code, and its fixed type differs from "class", which later
        // sends the hand-in to the channel history call.
        return OpenedTest{file->endDate,
                          file->isView.value_or(0),
                          fieldDecimal(file->fileId),
                          fieldDecimal(file->subScriberFileId),
                          "subscription",
                          "",
                          file->fileName.value_or("")};
    }
    // An item of neither kind is no test, and the caller has to handle the empty result.
    return std::nullopt;
}

Value userInformation(const std::vector<std::string>& classNo) {
    auto account = testTakerAccount();
    Value::Array codes(classNo.begin(), classNo.end());
    // An unbound account is treated like a missing one for the user code only; its student name is
    // still passed on.
    bool unbound = !account || account->type == AccountRecord::unboundType;
    return Value::Dictionary{{"ClassNo", codes},
                             {"UserCode", unbound ? "" : account->code},
                             {"UserId", SessionKeychain::userId().value_or("")},
                             {"UserName", account ? account->studentName : ""}};
}

Value testPopParameters(const OpenedTest& test, const Value& userInfo) {
    auto account = testTakerAccount();
    return Value::Dictionary{
        {"examID", test.examId}, {"userInfo", userInfo}, {"userType", account ? account->type : 0}};
}

Value testPageParameters(const OpenedTest& test, const Value& userInfo, const std::string& paper,
                         const std::string& count, const std::shared_ptr<ViewInteractiveModel>& counters) {
    // The values under "rewrite" are not used to show the test: ExamViewModel reads SourceId,
    // TestType and ClassCode from it when logging the hand-in. "Count" stays text and is converted
    // there when the open questions are counted. The counters are cast to Object so that a Value
    // can carry them, and objectAs restores their type.
    auto account = testTakerAccount();
    return Value::Dictionary{{"userName", account ? account->studentName : ""},
                             {"examID", test.examId},
                             {"userInfo", userInfo},
                             {"Data", paper},
                             {"Count", count},
                             {"rewrite", Value::Dictionary{{"SourceId", test.sourceId},
                                                           {"UserType", account ? account->type : 0},
                                                           {"TestType", test.testType},
                                                           {"ClassCode", test.classCode}}},
                             {"title", test.title},
                             {"interactiveModel", Value(std::static_pointer_cast<Object>(counters))}};
}

Value reportParameters(const OpenedTest& test, const Value& userInfo) {
    // These are the three names ExamReportViewModel reads, with the test's title passed as
    // "examName".
    return Value::Dictionary{{"examName", test.title}, {"examID", test.examId}, {"userInfo", userInfo}};
}
