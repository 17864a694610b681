/*
 * Runs the exam page's view model against a scripted server and the local record store, from the
 * first saved answer to the hand-in. makePage builds the page, saveAnswer and handIn send it a
 * message and turn the loop until the effect can be seen, and the tests then read the stored
 * records or the recorded requests. Replies are scripted before the hand-in that needs them. Pages
 * made within one test share the store, so the tests that loop over confirmations give each case a
 * new exam id to keep the answers apart.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Models/Items/ViewInteractiveModel.h"
#include "Models/Records/UserAnswerRecord.h"
#include "Platform/Foundation/Json.h"
#include "View-Models/ExamListFixture.h"
#include "View-Models/Testing/ExamViewModel.h"

namespace {

class ExamViewModelTest : public ExamListFixture {
protected:
    static constexpr const char* kExamPath = "/exam/ApiMobile";

    // The exam id is a Value so that a test can give it as a number or as text. The source id is
    // fixed at 5042, apart from the exam ids used here. Each call also makes new counters, so a
    // test sees those of the page made last.
    std::shared_ptr<ExamViewModel> makePage(const Value& examID, const std::string& testType = "class",
                                            const std::string& count = "10") {
        counters = std::make_shared<ViewInteractiveModel>();
        return create<ExamViewModel>(services,
                                     Value::Dictionary{{"userName", "王小卡"},
                                                       {"examID", examID},
                                                       {"userInfo", Value::Dictionary{{"UserId", kUserId}}},
                                                       {"Data", "{\"paper\":{}}"},
                                                       {"Count", count},
                                                       {"rewrite", Value::Dictionary{{"SourceId", "5042"},
                                                                                     {"UserType", 1},
                                                                                     {"TestType", testType},
                                                                                     {"ClassCode", "C1601"}}},
                                                       {"title", "函数单元测试"},
                                                       {"interactiveModel", Value(ObjectPtr(counters))}});
    }

    // The message mixes numbers, text and a null, and its test_id is not the page's id, so a
    // stored row shows what the page model converts and what it replaces.
    static Value answer(int question, const std::string& choice, int64_t seconds) {
        return Value::Dictionary{{"question_id", question}, {"answer", choice}, {"state_time", seconds},
                                 {"exam_id", "X1"},         {"paper_id", 77},   {"question_type", "1"},
                                 {"right_answer", "A"},     {"score", Value()}, {"test_id", "page's own"}};
    }

    // Saves one answer and waits until it is stored; the hand-in confirmation, if one was asked for.
    std::optional<std::string> saveAnswer(ExamViewModel& page, const Value& postData, int isSubmit = 0) {
        std::optional<std::string> asked;
        page.saveData(Value::Dictionary{{"postData", postData}, {"isSubmit", isSubmit}},
                      [&asked](const ExamViewModel::HandInConfirmation& ask) { asked = ask.text; });
        // The answer text is part of the condition, so a changed answer counts as stored only when
        // the new text is there: after B, a save of C waits for the row with C.
        Predicate stored = Predicate::predicateWithFormat(
            "(user_id = %@) AND (test_id = %@) AND (question_id = %@) AND (answer = %@)", kUserId,
            page.examID, postData["question_id"].string(), postData["answer"].string());
        // A save that asks for the hand-in waits for the confirmation too. The callback writes to
        // a local variable, so the loop must not end before it has run.
        runUntil([&] {
            return (isSubmit != 1 || asked) && UserAnswerRecord::countOfEntitiesWithPredicate(stored) == 1;
        });
        return asked;
    }

    void answerSave(const Value& reply) {
        server.reply(kExamPath, "Exam_saveAnswer", ScriptedReply::json(reply));
    }
    // Both history calls get a reply whatever the test type is, so a test can check that the one
    // not meant for it stayed unused.
    void answerLogs() {
        for (auto [path, method] : {std::pair{"/Index", "AddClassExamHistory"},
                                    std::pair{"/Subscrib", "AddSubScriberFileViewHistory"}})
            server.reply(path, method,
                         ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Data", Value()}}));
    }
    // Hands in and waits for how it ended; whether the answers counted as saved on the way.
    std::optional<ExamViewModel::HandInOutcome> handIn(ExamViewModel& page, bool* saved = nullptr) {
        std::optional<ExamViewModel::HandInOutcome> outcome;
        page.postAnswers([&](const ExamViewModel::HandInOutcome& o) {
            // The callback can come more than once: Saved is a step on the way and is only noted,
            // so that the loop goes on to the outcome that ends the hand-in.
            if (o.kind == ExamViewModel::HandInOutcome::Saved) {
                if (saved) *saved = true;
                return;
            }
            outcome = o;
        });
        runUntil([&] { return outcome.has_value(); });
        // An empty save changes nothing itself; it is there so that writes begun by the hand-in
        // are settled before the test reads the store.
        save([](Context&) {});
        return outcome;
    }

    std::shared_ptr<ViewInteractiveModel> counters;
};

}  // namespace

TEST_F(ExamViewModelTest, AnswersAreKeptOnePerQuestionAndHandedBackToThePage) {
    auto page = makePage(3051);
    EXPECT_EQ(page->examID, "3051");
    EXPECT_EQ(page->title.get(), "函数单元测试");
    Value first = page->getData();
    EXPECT_EQ(first["answers"].string(), "[]");
    EXPECT_EQ(first["testData"].string(), "{\"paper\":{}}");
    EXPECT_EQ(page->getUseTime(), "0");

    saveAnswer(*page, answer(1, "B", 20));
    saveAnswer(*page, answer(1, "C", 25));
    saveAnswer(*page, answer(2, "A", 30));
    auto stored = parseJson(page->getData()["answers"].string());
    ASSERT_TRUE(stored && stored->isArray());
    ASSERT_EQ(stored->count(), 2u) << "one row per question";
    Value one = (*stored)[0]["question_id"].string() == "1" ? (*stored)[0] : (*stored)[1];
    EXPECT_EQ(one["answer"].string(), "C") << "the later answer";
    EXPECT_EQ(one["test_id"].string(), "3051") << "the page's own test id replaced";
    EXPECT_EQ(one["paper_id"], Value("77")) << "numbers are kept as text";
    EXPECT_EQ(one["score"], Value("")) << "a null is the empty text";
    EXPECT_EQ(one.dictionary().size(), 10u);
    // 25 seconds for question 1 and 30 for question 2; the 20 of the replaced answer no longer
    // count.
    EXPECT_EQ(page->getUseTime(), "55");

    auto sameAsText = makePage("3051");
    EXPECT_EQ(parseJson(sameAsText->getData()["answers"].string())->count(), 2u);
    SessionKeychain::setUserId("20999");
    // This page is still given kUserId in its userInfo, so the empty list shows that the
    // keychain's user decides whose answers are read.
    auto otherUser = makePage(3051);
    EXPECT_EQ(otherUser->getData()["answers"].string(), "[]") << "answers are per user";
}

TEST_F(ExamViewModelTest, AnAnswerChangedAsThePageClosesReplacesTheEarlierOneAndIsNeverLost) {
    auto page = makePage(3051);
    saveAnswer(*page, answer(1, "B", 20));
    save([](Context&) {});
    page->saveData(Value::Dictionary{{"postData", answer(1, "C", 25)}, {"isSubmit", 0}}, {});
    // Drops the test's own hold on the page right after the save was asked for; the write must
    // still finish without it.
    page.reset();
    save([](Context&) {});

    auto rows = UserAnswerRecord::findAllWithPredicate(Predicate::predicateWithFormat(
        "(user_id = %@) AND (test_id = %@) AND (question_id = %@)", kUserId, "3051", "1"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->answer, "C");
}

TEST_F(ExamViewModelTest, AnswersGivenJustBeforeThePageClosesAreAllStored) {
    auto page = makePage(3051);
    // The second and third answers are asked for while the first is still being written.
    page->saveData(Value::Dictionary{{"postData", answer(1, "B", 20)}, {"isSubmit", 0}}, {});
    page->saveData(Value::Dictionary{{"postData", answer(2, "C", 25)}, {"isSubmit", 0}}, {});
    page->saveData(Value::Dictionary{{"postData", answer(1, "D", 30)}, {"isSubmit", 0}}, {});
    page.reset();
    save([](Context&) {});

    auto rows = UserAnswerRecord::findAllWithPredicate(
        Predicate::predicateWithFormat("(user_id = %@) AND (test_id = %@)", kUserId, "3051"));
    std::map<std::string, std::string> answers;
    // Appended rather than assigned: a second row for question 1 would show as BD or DB instead of
    // hiding behind the last one read.
    for (const auto& row : rows) answers[row->question_id] += row->answer;
    EXPECT_EQ(answers, (std::map<std::string, std::string>{{"1", "D"}, {"2", "C"}}));
}

TEST_F(ExamViewModelTest, SavingWithoutAnAnswerDoesNothingAndAHandInAsksByWhatIsLeft) {
    auto page = makePage(3051);
    bool asked = false;
    // One message has no postData and the other has text where a dictionary is expected. Both ask
    // for the hand-in, and neither may lead to a confirmation or a row.
    for (const Value& message : {Value(Value::Dictionary{{"isSubmit", 1}}),
                                 Value(Value::Dictionary{{"postData", "A"}, {"isSubmit", 1}})})
        page->saveData(message, [&](const ExamViewModel::HandInConfirmation&) { asked = true; });
    // Saves run in order: once a later answer is stored, the ones before have been handled.
    saveAnswer(*page, answer(9, "A", 1));
    EXPECT_FALSE(asked);
    EXPECT_EQ(UserAnswerRecord::countOfEntities(), 1u);

    struct Case {
        const char* name;
        int answered;
        int empty;
        // Seconds for the first questions in order; questions past the end of the list get 0.
        std::vector<int64_t> seconds;
        std::string confirmation;
    };
    // The page's count is 10. With 7 answered, 10 - 7 = 3 are left and the text names them; with
    // none left it names the time in minutes, rounded up: 60 + 1 = 61 seconds give 2, 60 give 1
    // and 0 give 0.
    const std::vector<Case> cases = {
        {"7 of 10", 7, 0, {5}, "还有3道题未完成，确定交卷吗？"},
        {"an empty answer is not an answer", 9, 1, {5}, "还有1道题未完成，确定交卷吗？"},
        {"61 seconds", 10, 0, {60, 1}, "本次测试共用时2分钟，确定交卷？"},
        {"60 seconds", 10, 0, {60}, "本次测试共用时1分钟，确定交卷？"},
        {"no time", 10, 0, {0}, "本次测试共用时0分钟，确定交卷？"},
    };
    int test = 4000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto exam = makePage(++test);
        int question = 0;
        for (int i = 0; i < c.answered + c.empty; ++i) {
            int64_t seconds = static_cast<size_t>(i) < c.seconds.size() ? c.seconds[i] : 0;
            // Only the last answer asks for the hand-in, and it must be counted itself: in the
            // first case six are saved before it and the text counts seven.
            if (i + 1 < c.answered + c.empty) {
                saveAnswer(*exam, answer(++question, i < c.answered ? "A" : "", seconds));
            } else {
                EXPECT_EQ(saveAnswer(*exam, answer(++question, i < c.answered ? "A" : "", seconds), 1),
                          c.confirmation);
            }
        }
    }
}

TEST_F(ExamViewModelTest, AHandInAsksWithoutOverflowWhateverTheCountAndTimesAre) {
    struct Case {
        const char* name;
        const char* count;
        std::vector<int64_t> seconds;
        std::string confirmation;
    };
    // With the smallest 64-bit count, subtracting the one answer would run past the range; nothing
    // counts as left, so the text names the time, 5 seconds rounded up to 1 minute. In the second
    // case the sum stays at INT64_MAX, 9223372036854775807, and a sixtieth of that rounded up is
    // 153722867280912931.
    const std::vector<Case> cases = {
        {"the smallest count", "-9223372036854775808", {5}, "本次测试共用时1分钟，确定交卷？"},
        {"times past the largest",
         "2",
         {INT64_MAX, INT64_MAX},
         "本次测试共用时153722867280912931分钟，确定交卷？"},
    };
    int test = 4100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto exam = makePage(++test, "class", c.count);
        for (size_t i = 0; i + 1 < c.seconds.size(); ++i)
            saveAnswer(*exam, answer(static_cast<int>(i) + 1, "A", c.seconds[i]));
        EXPECT_EQ(saveAnswer(*exam, answer(static_cast<int>(c.seconds.size()), "A", c.seconds.back()), 1),
                  c.confirmation);
    }
}

TEST_F(ExamViewModelTest, AClassHandInSendsOneBatchLogsTheSourceAndMarksTheListsOwnRowDone) {
    storeExams({51, 42}, "C");  // test 42's source id is 5042; the row whose test id is 5042 must stay
    save([](Context& context) {
        auto other = ExamListRecord::createEntity(context);
        other->myId = kUserId;
        other->examId = "5042";
        other->isRead = "0";
    });
    // Data is present though empty, which is enough for the hand-in to count.
    answerSave(Value::Dictionary{{"State", 1}, {"Data", Value::Dictionary{}}});
    answerLogs();
    auto page = makePage(42);
    saveAnswer(*page, answer(1, "B", 20));
    saveAnswer(*page, answer(2, "A", 20));

    auto outcome = handIn(*page);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->kind, ExamViewModel::HandInOutcome::Handed);
    auto sent = requestsOf("Exam_saveAnswer").at(0);
    EXPECT_EQ(sent.field("Exam_id"), "42");
    auto batch = parseJson(sent.field("BatchData").value_or(""));
    ASSERT_TRUE(batch && batch->isArray());
    EXPECT_EQ(batch->count(), 2u);
    EXPECT_FALSE((*batch)[0].dictionary().count("user_id"));
    auto logged = requestsOf("AddClassExamHistory").at(0);
    EXPECT_EQ(logged.field("ExamId"), "5042") << "the source id goes out";
    EXPECT_EQ(logged.field("ClassCode"), "C1601");
    EXPECT_EQ(counters->isRead, 1);
    runUntil([] { return ExamListRecord::findFirstByAttribute("examId", "42")->isRead == "1"; });
    EXPECT_EQ(ExamListRecord::findFirstByAttribute("examId", "5042")->isRead, "0") << "another test";
    EXPECT_EQ(ExamListRecord::findFirstByAttribute("examId", "51")->isRead, "0");
}

TEST_F(ExamViewModelTest, AChannelHandInLogsAViewAsUserTypeFive) {
    answerSave(Value::Dictionary{{"State", 1}, {"Data", Value::Array{}}});
    answerLogs();
    auto page = makePage(701, "subscription");
    auto outcome = handIn(*page);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->kind, ExamViewModel::HandInOutcome::Handed);
    auto logged = requestsOf("AddSubScriberFileViewHistory").at(0);
    // The page was given UserType 1, so the 5 does not come from that parameter.
    EXPECT_EQ(logged.field("userType"), "5");
    EXPECT_EQ(parseJson(requestsOf("Exam_saveAnswer").at(0).field("BatchData").value_or(""))->count(), 0u)
        << "an empty batch is sent too";
    EXPECT_TRUE(requestsOf("AddClassExamHistory").empty());
}

TEST_F(ExamViewModelTest, AHandInIsRefusedWithoutStateOneAndData) {
    answerLogs();
    struct Case {
        const char* name;
        Value reply;
        std::string message;
    };
    // The first reply has state 1 but no Data. The state of the third is text that a lenient
    // number parse would read as 1, and it must not pass.
    const std::vector<Case> cases = {
        {"state 1 without data", Value::Dictionary{{"State", 1}, {"Error", "缺少数据"}}, "服务器异常"},
        {"state 0", Value::Dictionary{{"State", 0}, {"Error", "保存失败"}, {"Data", Value()}}, "保存失败"},
        {"state with more after the number",
         Value::Dictionary{{"State", "1 busy"}, {"Error", "系统繁忙"}, {"Data", Value()}}, "系统繁忙"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answerSave(c.reply);
        // The page made here lives until handIn has returned. makePage has also renewed the
        // counters, so the isRead check below belongs to this case alone.
        auto outcome = handIn(*makePage(42));
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->kind, ExamViewModel::HandInOutcome::SaveRefused);
        EXPECT_FALSE(outcome->message.empty());
        EXPECT_EQ(counters->isRead, std::nullopt);
    }
    EXPECT_TRUE(requestsOf("AddClassExamHistory").empty()) << "nothing logged";
}
