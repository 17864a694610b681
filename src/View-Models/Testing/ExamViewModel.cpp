/*
 * Keeps a student's answers to one test in the local store and hands them in. saveData replaces
 * the row of a question, and getData, getUseTime, handInConfirmation and postAnswers read the rows
 * back, so the store is the state they share, filtered by the user and test ids set in initialize.
 * postAnswers sends the batch, and only an accepted one goes on to logHandIn, which picks one of
 * two history calls by test type. A logged class test is then marked in the cached list.
 */
#include "View-Models/Testing/ExamViewModel.h"

#include <array>

#include "Categories/Network/KAVOEngine.h"
#include "Models/Records/AccountRecord.h"
#include "Models/Records/ExamListRecord.h"
#include "Models/Records/UserAnswerRecord.h"
#include "Models/SessionKeychain.h"
#include "Platform/CoreData/CoreDataStack.h"
#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/SaturatingMath.h"
#include "Utils/KAVOHudUtils.h"
#include "Utils/TestPages.h"
#include "View-Models/BaseClass/ReplyTexts.h"

namespace {

constexpr const char* kClassTest = "class";
constexpr const char* kChannelUserType = "5";

// The members of one answer, as the page sends them and as the batch carries them.
constexpr std::array<const char*, 10> kAnswerMembers = {
    "answer",        "enter_time",   "exam_id", "paper_id",   "question_id",
    "question_type", "right_answer", "score",   "state_time", "test_id"};

// Gives a reference to the column for a member name, so one loop over kAnswerMembers can read a
// row or fill it. An unmatched name falls through to test_id; a member added to the array
// therefore needs its own line here, or writing it would overwrite the test id.
std::string& fieldOf(UserAnswerRecord& row, const std::string& member) {
    if (member == "answer") return row.answer;
    if (member == "enter_time") return row.enter_time;
    if (member == "exam_id") return row.exam_id;
    if (member == "paper_id") return row.paper_id;
    if (member == "question_id") return row.question_id;
    if (member == "question_type") return row.question_type;
    if (member == "right_answer") return row.right_answer;
    if (member == "score") return row.score;
    if (member == "state_time") return row.state_time;
    return row.test_id;
}

// A number as its decimal text, a text as it is; anything else (null, missing) the empty text.
std::string answerText(const Value& value) {
    return value.isString() || value.isNumber() ? value.string() : "";
}

// Both conditions matter: the store keeps rows by user, and one user may have answers to several
// tests.
UserAnswerRecord::List answersOf(const std::string& userId, const std::string& testId) {
    return UserAnswerRecord::findAllOf(userId, Predicate::predicateWithFormat("test_id = %@", testId));
}

// Adds up the state_time of the rows, so rows of "30" and "45" give 75. The saturating addition
// keeps very large values from overflowing into a wrong sign.
int64_t answerSecondsOf(const UserAnswerRecord::List& rows) {
    int64_t seconds = 0;
    for (const auto& row : rows) seconds = saturatingAdd(seconds, Value(row->state_time).integer());
    return seconds;
}

}  // namespace

ExamViewModel::ExamViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params)
    : KAVOWebViewModel(creation, std::move(services), std::move(params)) {}

void ExamViewModel::initialize() {
    KAVOWebViewModel::initialize();
    const Value& given = params();
    // Without a signed-in user the id is "", and rows are then stored and looked up under that
    // empty id.
    userId_ = SessionKeychain::userId().value_or("");
    userName = given["userName"].string();
    examID = given["examID"].string();
    userInfo = given["userInfo"];
    data = given["Data"].string();
    pageCount = given["Count"].string();
    rewrite = given["rewrite"];
    title.set(given["title"].string());
    interactiveModel = given["interactiveModel"].objectAs<ViewInteractiveModel>();
    request = TestPages::requestFor(TestPages::kQuestionPage);
}

Value ExamViewModel::getData() const {
    Value::Array answers;
    for (const auto& row : answersOf(userId_, examID)) {
        Value::Dictionary entry;
        for (const char* member : kAnswerMembers) entry[member] = fieldOf(*row, member);
        answers.push_back(entry);
    }
    // The answers go out as JSON text inside the dictionary, in the same way as the paper, and not
    // as a nested array.
    return Value::Dictionary{{"testData", data}, {"answers", toJsonString(answers)}};
}

std::string ExamViewModel::getUseTime() const {
    return std::to_string(answerSecondsOf(answersOf(userId_, examID)));
}

void ExamViewModel::saveData(const Value& message, std::function<void(const HandInConfirmation&)> handIn) {
    logLine("------>");
    // An answer that is no object names no question: it is dropped like a missing one.
    if (!message["postData"].isDictionary()) return;
    Value answer = message["postData"];
    Value::Dictionary values;
    // Every member gets an entry, "" when the page sent none, so the lookups with at() below find
    // their keys.
    for (const char* member : kAnswerMembers) values[member] = answerText(answer[member]);
    // The view model's own test id replaces the one the page sent. Later reads filter by examID,
    // so a row stored under another id would not be found again.
    values["test_id"] = examID;
    std::weak_ptr<ExamViewModel> weak = std::static_pointer_cast<ExamViewModel>(shared_from_this());
    // The earlier answer goes and the new one comes in one save, so that a page closed meanwhile
    // never leaves the question without either. The store writes saves one at a time in the order
    // they were asked, so a question never has two rows and no answer waits on the page to live.
    CoreDataStack::saveWithBlock(
        [values, userId = userId_](Context& context) {
            // The search, the deletions and the new row all use the block's context, which keeps
            // them in the same save. The block works on copies of the values and the user id, so
            // it does not need the view model.
            auto earlier = UserAnswerRecord::findAllOf(
                userId,
                Predicate::predicateWithFormat("(test_id = %@) AND (question_id = %@)",
                                               values.at("test_id").string(),
                                               values.at("question_id").string()),
                context);
            for (const auto& row : earlier) row->deleteEntity(context);
            auto row = UserAnswerRecord::createEntity(context);
            for (const auto& [member, value] : values) fieldOf(*row, member) = value.string();
            // The user id is not among the answer members, so the loop above does not set it;
            // without this line the per-user searches would miss the row.
            row->user_id = userId;
        },
        [weak, message, handIn](bool, const std::string&) {
            // Asking from the completion, after the save, lets the confirmation count the answer
            // that has just been sent.
            auto self = weak.lock();
            if (!self) return;
            if (message["isSubmit"].integer() == 1 && handIn) handIn(self->handInConfirmation());
        });
}

ExamViewModel::HandInConfirmation ExamViewModel::handInConfirmation() const {
    auto rows = answersOf(userId_, examID);
    int64_t answered = 0;
    // A stored row with an empty answer still counts as open. With pageCount "10" and 7 rows, one
    // of them empty, answered is 6 and left is 4.
    for (const auto& row : rows) answered += row->answer.empty() ? 0 : 1;
    int64_t left = saturatingSubtract(Value(pageCount).integer(), answered);
    // Zero or a negative result, when more answers are stored than pageCount states, goes on to
    // the question about time.
    if (left > 0) return {true, "还有" + std::to_string(left) + "道题未完成，确定交卷吗？"};
    int64_t seconds = answerSecondsOf(rows);
    // Rounds up to whole minutes: 61 seconds give 1 + 1 = 2, 120 give 2 and 0 give 0. Using the
    // remainder avoids adding to a sum that may already be at the integer limit.
    int64_t minutes = seconds / 60 + (seconds % 60 != 0 ? 1 : 0);
    return {false, "本次测试共用时" + std::to_string(minutes) + "分钟，确定交卷？"};
}

// The batch is read from the store when the call is made, so answers saved afterwards are not part
// of it. With no stored rows an empty batch is sent.
void ExamViewModel::postAnswers(std::function<void(const HandInOutcome&)> report) {
    Value::Array batch;
    for (const auto& row : answersOf(userId_, examID)) {
        Value::Dictionary entry;
        for (const char* member : kAnswerMembers) entry[member] = fieldOf(*row, member);
        batch.push_back(entry);
    }
    std::weak_ptr<ExamViewModel> weak = std::static_pointer_cast<ExamViewModel>(shared_from_this());
    KAVOEngine::shareManager().examSaveAnswerWithUserInfo(
        userInfo, examID, batch,
        [weak, report](int, int, const Value& message, const Value& reply) {
            auto self = weak.lock();
            if (!self) return;
            // A reply without "Data" is handed on as null: not a success.
            if (integerOf(reply["State"]) != 1) {
                // The State in the reply decides, not the result code. Nothing is logged after a
                // refusal, and the stored answers stay, so another hand-in can send them again.
                report({HandInOutcome::SaveRefused, refusalText(message)});
                return;
            }
            report({HandInOutcome::Saved, ""});
            // Logging waits for the answers to be accepted, so a refused batch makes no history
            // call. The same report callback then receives the second stage.
            self->logHandIn(report);
        },
        [weak, report](int, const HttpError& error) {
            if (!weak.expired()) report({HandInOutcome::SaveRefused, error.description});
        });
}

// Records the hand-in in the history service. Both possible calls share the two callbacks below,
// and a missing account record leaves the school id and code as empty texts.
void ExamViewModel::logHandIn(std::function<void(const HandInOutcome&)> report) {
    auto account = AccountRecord::findFirstByAttribute("userId", userId_);
    std::string sourceId = rewrite["SourceId"].string();
    bool classTest = rewrite["TestType"].string() == kClassTest;
    std::weak_ptr<ExamViewModel> weak = std::static_pointer_cast<ExamViewModel>(shared_from_this());
    auto logged = [weak, report, classTest](int, int resultCode, const Value& message, const Value&) {
        auto self = weak.lock();
        if (!self) return;
        if (resultCode != 1) {
            std::string refusal = refusalText(message);
            // The refusal is shown here and also passed to report, so a screen that displays the
            // outcome's message as a toast would show it twice.
            KAVOHudUtils::shareInstance().toggleMessage(refusal);
            report({HandInOutcome::LogRefused, refusal});
            return;
        }
        // The model is held through a shared pointer, so others holding the same object see the
        // change too.
        if (self->interactiveModel) self->interactiveModel->isRead = 1;
        report({HandInOutcome::Handed, ""});
        // Only a class test has its cached row updated; this runs after the log call has been
        // accepted.
        if (classTest) self->markDone();
    };
    // A transport failure leaves both the model's isRead and the cached row as they were, although
    // the answers have already been accepted.
    auto failed = [weak, report](int, const HttpError&) {
        if (weak.expired()) return;
        KAVOHudUtils::shareInstance().toggleMessage(ReplyTexts::kConnectionFailed);
        report({HandInOutcome::LogRefused, ReplyTexts::kConnectionFailed});
    };
    // A class test is logged with school, class and account code, anything else as a view of a
    // channel file. The "subscription" type set by openedTestOf takes the second branch.
    if (classTest) {
        KAVOEngine::shareManager().addClassExamHistoryWithuserId(
            userId_, account ? std::to_string(account->schoolId) : "", rewrite["ClassCode"].string(),
            account ? account->code : "", sourceId, logged, failed);
    } else {
        KAVOEngine::shareManager().addSubScriberFileViewHistoryWithuserId(userId_, kChannelUserType, sourceId,
                                                                          logged, failed);
    }
}

void ExamViewModel::markDone() {
    // The cached row is the list's test, found by the page's own test id: the source id names the
    // test at its source and may belong to another row.
    CoreDataStack::saveWithBlock([examId = examID, userId = userId_](Context& context) {
        auto row = ExamListRecord::findFirstOf(userId, Predicate::predicateWithFormat("examId = %@", examId),
                                               context);
        // The cache may hold no row for this test; then nothing is changed and none is created.
        // The column is text, unlike the number set on the interactive model.
        if (row) row->isRead = "1";
    });
}
