/*
 * Drives the exam-taking screen and the exam report screen as a student would, by tapping views
 * and by sending bridge messages in the page's place. Scripted server replies stand at the far
 * end, and the checks look at page calls, stored records, recorded requests and the navigation
 * stack. A test usually scripts its replies, pushes a screen, which also creates the page object,
 * and then works through that object. Since replies and animations finish later, steps wait for a
 * visible or stored result before the next check. The report tests build on the same fixture and
 * add their own scripted steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Controllers/Testing/ExamReportViewController.h"
#include "Controllers/Testing/ExamViewController.h"
#include "Controllers/Testing/TestingViewController.h"
#include "Models/Items/ViewInteractiveModel.h"
#include "Models/Records/ExamListRecord.h"
#include "Models/Records/UserAnswerRecord.h"
#include "Platform/Foundation/Json.h"
#include "Platform/UIKit/ListActions.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/UINavigationController.h"
#include "support/BridgePage.h"
#include "demo-school/DemoSchoolTests.h"
#include "support/HomeFixture.h"
#include "demo-school/SchoolServices.h"

namespace {

// The tests compare page->calls() with these names, so a resumed page shows up there as "run".
const std::vector<std::string> kPageFunctions = {"initJS", "pause", "run"};

// The test page and the report page pushed over a list screen, each played by a page object
// through the bridge, against the fake school.
class ExamScreenTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        signIn(AccountKind{.type = 1, .schoolId = 12, .code = "S2016001"});
        app = installDelegate(std::make_shared<UIViewController>());
    }

    // Looked up afresh on each call, so a test sees whichever navigation controller is on top at
    // that moment.
    UINavigationControllerPtr navigation() const {
        return app->navigationControllerStack->topNavigationController();
    }

    // UserName differs from UserCode, which lets the report test tell which of the two reaches the
    // page.
    static Value userInfo() {
        return Value::Dictionary{{"ClassNo", Value::Array{"C1601"}},
                                 {"UserCode", "S2016001"},
                                 {"UserId", kUserId},
                                 {"UserName", "王小卡"}};
    }

    // Pushes a screen for `model` and plays its page from its first load on.
    template <class Screen>
    std::shared_ptr<Screen> push(const KAVOViewModelPtr& model) {
        app->services->pushViewModel(model, true);
        auto screen = std::dynamic_pointer_cast<Screen>(navigation()->topViewController());
        // The cast gives null when another kind of screen came up, and page is then not replaced.
        if (!screen) return nullptr;
        // The page object is built around the screen's web view, so the view is loaded before
        // webView() is asked for.
        screen->loadViewIfNeeded();
        // Replaces the page of an earlier push, so a test that opens several screens in a loop
        // starts each with its own record of calls.
        page = std::make_unique<BridgePage>(screen->webView(), kPageFunctions);
        // Two means the root plus the pushed screen. The stack must therefore hold one controller
        // beforehand, which is why looping tests pop at the end of each round.
        runUntil([&] { return navigation()->viewControllers().size() == 2; });
        return screen;
    }

    // `count` is the number of questions, given as text, from which the screen works out how many
    // are left. The exam id E801 and the source id 3801 differ on purpose of the checks: a test
    // can see which one ends up in a request or a record.
    std::shared_ptr<ExamViewController> openTest(const std::string& testType, const std::string& count) {
        // A new object for each opening, shared with the screen through the params, so isRead
        // starts unset and the test can read what the screen writes to it.
        counters = std::make_shared<ViewInteractiveModel>();
        Value params = Value::Dictionary{
            {"userName", "王小卡"},
            {"examID", "E801"},
            {"userInfo", userInfo()},
            {"Data", "{\"exam_id\":\"ME801\"}"},
            {"Count", count},
            {"rewrite",
             Value::Dictionary{
                 {"SourceId", "3801"}, {"UserType", 1}, {"TestType", testType}, {"ClassCode", "C1601"}}},
            {"title", "函数单元测试"},
            {"interactiveModel", Value(std::static_pointer_cast<Object>(counters))}};
        auto screen = push<ExamViewController>(create<ExamViewModel>(app->services, params));
        // Returns once the page has had its first call, so tests begin with a started page.
        page->waitForCalls(1);
        return screen;
    }

    // test_id goes out blank; the first test checks that the stored answer carries the screen's
    // exam id instead.
    static Value answer(int question, const std::string& choice, int64_t seconds) {
        return Value::Dictionary{{"question_id", question}, {"answer", choice}, {"state_time", seconds},
                                 {"exam_id", "ME801"},      {"paper_id", 77},   {"question_type", "1"},
                                 {"right_answer", "A"},     {"score", 5},       {"test_id", ""}};
    }

    // The page saves an answer and waits until it is stored.
    void pageSaves(const Value& postData, int isSubmit = 0) {
        page->send("saveData", Value::Dictionary{{"postData", postData}, {"isSubmit", isSubmit}});
        // Matching on the answer as well as the question makes a changed answer wait for its own
        // write: after B, saving C is not satisfied by the old row. An identical answer already
        // stored satisfies it at once.
        Predicate stored =
            Predicate::predicateWithFormat("(question_id = %@) AND (answer = %@)",
                                           postData["question_id"].string(), postData["answer"].string());
        runUntil([&] { return UserAnswerRecord::countOfEntitiesWithPredicate(stored) == 1; });
    }

    static std::shared_ptr<UIView> shown(const std::string& text) {
        return ScreenInspector::findViewWithText(text);
    }

    // Returns copies in the order the server lists them. Tests read the first with at(0), which
    // throws when nothing was sent, so a missing request fails the test.
    std::vector<RecordedRequest> requestsOf(const std::string& operation) const {
        std::vector<RecordedRequest> found;
        for (const auto& request : server.requests()) {
            if (request.operation() == operation) found.push_back(request);
        }
        return found;
    }

    std::shared_ptr<AppDelegate> app;
    std::unique_ptr<BridgePage> page;
    // Set by openTest only; tests that open a screen another way must not read it.
    std::shared_ptr<ViewInteractiveModel> counters;
};

TEST_F(ExamScreenTest, ThePageGetsItsPaperAndKeepsOneAnswerPerQuestion) {
    auto screen = openTest("class", "3");
    ASSERT_TRUE(screen);
    EXPECT_EQ(page->calls(), std::vector<std::string>{"initJS"})
        << "once, to the page loaded with the bridge";
    EXPECT_EQ(page->loads(), 1u);
    // The web view is asked to load twice, yet the page object counts one load and gets initJS
    // once.
    EXPECT_EQ(screen->webView()->loadedRequests().size(), 2u);

    auto first = page->call("getData");
    ASSERT_TRUE(first);
    // Both fields are JSON held in strings, so they are compared as text here and parsed further
    // down.
    EXPECT_EQ((*first)["answers"], Value("[]"));
    EXPECT_EQ((*first)["testData"], Value("{\"exam_id\":\"ME801\"}"));
    EXPECT_EQ(page->call("getUseTime"), Value("0"));

    pageSaves(answer(1, "B", 20));
    pageSaves(answer(1, "C", 25));
    auto stored = parseJson((*page->call("getData"))["answers"].string());
    ASSERT_TRUE(stored && stored->count() == 1) << "one row per question";
    EXPECT_EQ((*stored)[0]["answer"], Value("C"));
    EXPECT_EQ((*stored)[0]["test_id"], Value("E801"));
    // The second answer's 25 seconds stand alone; adding the replaced answer's 20 would give 45.
    EXPECT_EQ(page->call("getUseTime"), Value("25"));
    EXPECT_FALSE(shown("确定交卷")) << "no hand-in asked";
}

TEST_F(ExamScreenTest, HandingInWithQuestionsLeftAsksFirstAndCancellingSendsNothing) {
    auto screen = openTest("class", "10");
    for (int question = 1; question <= 6; ++question) pageSaves(answer(question, "A", 5));
    // The answer that asks for the hand-in counts too: 10 questions less 7 answered leaves the 3
    // in the prompt.
    pageSaves(answer(7, "A", 5), 1);
    runUntil([] { return shown("还有3道题未完成，确定交卷吗？") != nullptr; });
    ASSERT_TRUE(shown("确定交卷"));

    ASSERT_TRUE(ScreenInspector::tapText("继续答题"));
    // Waiting for the pop-up to go gives the cancel time to take effect before the checks that
    // nothing was sent.
    runUntil([] { return !shown("继续答题"); });
    EXPECT_TRUE(requestsOf("Exam_saveAnswer").empty());
    EXPECT_EQ(navigation()->topViewController(), screen);
    EXPECT_EQ(page->calls(), std::vector<std::string>{"initJS"}) << "the page is not told";
}

TEST_F(ExamScreenTest, PausingStopsThePageUntilThePausePopUpHasGone) {
    auto screen = openTest("class", "3");
    ASSERT_TRUE(ScreenInspector::tapText("暂停"));
    runUntil([&] { return page->calls().size() == 2; });
    EXPECT_EQ(page->calls(), (std::vector<std::string>{"initJS", "pause"}));
    ASSERT_TRUE(shown("继续"));

    ASSERT_TRUE(ScreenInspector::tapText("继续"));
    // Must follow the tap directly, since a wait in between could let "run" arrive and raise the
    // count to 3.
    EXPECT_EQ(page->calls().size(), 2u) << "not while the pop-up fades";
    ASSERT_TRUE(page->waitForCalls(3));
    EXPECT_EQ(page->calls().back(), "run");
    EXPECT_FALSE(shown("继续")) << "gone before the page runs";
}

TEST_F(ExamScreenTest, AClassHandInSaysSoClosesThePageAndMarksTheListsOwnRowDone) {
    // One unread row under the exam's own id and one under its source id, so that marking the
    // wrong one shows.
    save([](Context& context) {
        for (const char* examId : {"E801", "3801"}) {
            auto row = ExamListRecord::createEntity(context);
            row->myId = kUserId;
            row->examId = examId;
            row->isRead = "0";
        }
    });
    // Data is present though it holds nothing. The next test leaves the key out and expects a
    // failure, so its presence matters, not its content.
    server.reply(SchoolServices::kExamPath, "Exam_saveAnswer",
                 ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Error", ""}, {"Data", Value()}}));
    server.reply("/Index", "AddClassExamHistory",
                 ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Error", ""}, {"Data", Value()}}));
    openTest("class", "1");
    // The only question is answered, so the prompt gives the time instead of a number left; 61
    // seconds are rounded up to 2 minutes.
    pageSaves(answer(1, "A", 61), 1);
    runUntil([] { return shown("本次测试共用时2分钟，确定交卷？") != nullptr; });

    ASSERT_TRUE(ScreenInspector::tapText("确定交卷"));
    runUntil([&] { return navigation()->viewControllers().size() == 1; });
    EXPECT_TRUE(shown("测试提交成功!")) << "still seen over the list";
    EXPECT_EQ(counters->isRead, 1);
    EXPECT_EQ(requestsOf("AddClassExamHistory").at(0).field("ExamId"), "3801") << "the source id goes out";
    // The row may change after the screen has closed. Waiting for it first also keeps the next
    // check from passing merely because it ran too early.
    runUntil([] { return ExamListRecord::findFirstByAttribute("examId", "E801")->isRead == "1"; });
    EXPECT_EQ(ExamListRecord::findFirstByAttribute("examId", "3801")->isRead, "0") << "not the source's row";
}

TEST_F(ExamScreenTest, AFailedHandInKeepsThePage) {
    // Each case fills in one of bottomToast and overlay, the place where its message appears, and
    // the loop waits for that one. historyAnswers chooses between a good reply and a 500 for the
    // history call.
    struct Case {
        const char* name;
        Value saveReply;
        bool historyAnswers;
        std::string bottomToast;
        std::string overlay;
    };
    // The first case fails at the save despite State 1, because Data is absent; the second saves
    // well and fails at the history call that follows.
    const std::vector<Case> cases = {
        {"saved without Data", Value::Dictionary{{"State", 1}, {"Error", "保存失败"}}, true, "保存失败", ""},
        {"history call fails", Value::Dictionary{{"State", 1}, {"Error", ""}, {"Data", Value()}}, false, "",
         "网络连接失败"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The shared instance outlives a case, so a message left from the last one could otherwise
        // end the wait early.
        KAVOHudUtils::shareInstance().reset();
        server.reply(SchoolServices::kExamPath, "Exam_saveAnswer", ScriptedReply::json(c.saveReply));
        server.reply("/Index", "AddClassExamHistory",
                     c.historyAnswers
                         ? ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Data", Value()}})
                         : ScriptedReply::raw(500, "text/plain", "down"));
        auto screen = openTest("class", "1");
        pageSaves(answer(1, "A", 5), 1);
        runUntil([] { return shown("确定交卷") != nullptr; });
        ASSERT_TRUE(ScreenInspector::tapText("确定交卷"));
        if (!c.bottomToast.empty()) runUntil([&] { return shown(c.bottomToast) != nullptr; });
        if (!c.overlay.empty()) runUntil([&] { return shownMessage() == c.overlay; });
        EXPECT_EQ(navigation()->topViewController(), screen) << "the page stays";
        EXPECT_EQ(counters->isRead, std::nullopt);
        // Back to the root alone; otherwise the next push would make three controllers and its
        // wait for two would not be met.
        navigation()->popViewControllerAnimated(false);
        runUntil([&] { return navigation()->viewControllers().size() == 1; });
    }
}

TEST_F(ExamScreenTest, ATestTakenFromTheListShowsDoneThereOnReturn) {
    // The same two ids as in openTest, here coming from the server's list, with SourceId as a
    // number that the final check expects as text.
    Value row = Value::Dictionary{{"ExamId", "E801"},
                                  {"Id", 801},
                                  {"ExamName", "函数单元测试"},
                                  {"Attribute", "class"},
                                  {"ClassCode", "C1601"},
                                  {"Subject", "数学"},
                                  {"CreateTime", "2016-03-01 08:00:00"},
                                  {"BeginDate", "2016-03-01 08:00:00"},
                                  {"EndDate", "2099-01-01 00:00:00"},
                                  {"IsRead", "0"},
                                  {"SourceId", 3801}};
    DemoSchool::seedExamService(server, {row});
    server.reply(
        "/Index", "GetExamListByStudentFromClassAndSubscriptionWithTimeStamp",
        ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Error", ""}, {"Data", Value::Array{row}}}));
    auto list = std::make_shared<TestingViewController>(create<TestingViewModel>(app->services));
    // The list becomes the root, so a finished hand-in comes back to it. No page object is made
    // here; the test works by taps on visible text.
    navigation()->setViewControllers({list}, false);
    runUntil([] { return ScreenInspector::findViewWithText("函数单元测试") != nullptr; });
    ASSERT_TRUE(ScreenInspector::pickRowShowing("函数单元测试"));
    runUntil([] { return shown("共有3道题，分别有：") != nullptr; });

    ASSERT_TRUE(ScreenInspector::tapText("开始测试"));
    runUntil([] { return shown("1/3 单选题") != nullptr; });
    ASSERT_TRUE(ScreenInspector::tapText("A"));
    // The answer must be stored before handing in, as the prompt counts stored answers: 3
    // questions less 1 leaves 2.
    runUntil([] { return UserAnswerRecord::countOfEntities() == 1; });
    ASSERT_TRUE(ScreenInspector::tapText("交卷"));
    runUntil([] { return shown("还有2道题未完成，确定交卷吗？") != nullptr; });
    ASSERT_TRUE(ScreenInspector::tapText("确定交卷"));
    // Waits for the question text to vanish as well, so the description taken next shows the list
    // without the closing test screen.
    runUntil([&] { return navigation()->topViewController() == list && !shown("1/3 单选题"); });

    auto screen = ScreenInspector::screenDescription();
    EXPECT_TRUE(screen.contains("image \"pinggu\"")) << "done, its report not out yet\n" << screen.text();
    EXPECT_FALSE(screen.contains("image \"xie\"")) << screen.text();
    EXPECT_EQ(requestsOf("AddClassExamHistory").at(0).field("ExamId"), "3801");
}

class ExamReportScreenTest : public ExamScreenTest {
protected:
    // Does not wait for a page call, unlike openTest: one test checks the loading view straight
    // after the push, and in the failing cases no call comes.
    std::shared_ptr<ExamReportViewController> openReport() {
        Value params =
            Value::Dictionary{{"examName", "英语期中测试"}, {"examID", "E804"}, {"userInfo", userInfo()}};
        return push<ExamReportViewController>(create<ExamReportViewModel>(app->services, params));
    }
    // The Error text is sent even with State 1, so a successful step must be judged by its state
    // and not by an absent message.
    static ScriptedReply stepReply(const Value& data, int state = 1) {
        return ScriptedReply::json(
            Value::Dictionary{{"State", state}, {"Error", "没有报告"}, {"Data", data}});
    }
    void answerStep(const char* method, const Value& data) {
        server.reply(SchoolServices::kExamPath, method, stepReply(data));
    }
    static bool loadingShown(const std::shared_ptr<ExamReportViewController>& screen) {
        return screen->view()->viewWithTag(KAVOHudUtils::kLoadingTag) != nullptr;
    }
};

TEST_F(ExamReportScreenTest, TheReportChainFeedsThePageOnlyOnceItHasSucceeded) {
    // Replies are scripted before the screen opens because opening it starts the chain. The
    // exam_id returned here, ME804, is what the two later requests must carry as myExamId, while
    // this first one carries E804.
    answerStep("Exam_myPaper", Value::Dictionary{{"exam_id", "ME804"}});
    answerStep("Exam_analyses", Value::Array{Value::Dictionary{{"answer", "A"}}});
    answerStep("Exam_report", Value::Dictionary{{"score", 92}});
    auto screen = openReport();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(loadingShown(screen));
    ASSERT_TRUE(page->waitForCalls(1));
    EXPECT_EQ(page->calls(), std::vector<std::string>{"initJS"});
    EXPECT_FALSE(loadingShown(screen));
    EXPECT_EQ(screen->viewModel()->title.get(), "英语期中测试");

    EXPECT_EQ(requestsOf("Exam_myPaper").at(0).field("Test_id"), "E804");
    EXPECT_EQ(requestsOf("Exam_analyses").at(0).field("myExamId"), "ME804") << "the student's own paper";
    EXPECT_EQ(requestsOf("Exam_report").at(0).field("myExamId"), "ME804");
    auto data = page->call("getData");
    ASSERT_TRUE(data);
    EXPECT_EQ((*data)["userName"], Value("王小卡")) << "the student, not the login name";
    // Parsed before comparing, so the layout of the text does not matter.
    EXPECT_EQ(parseJson((*data)["testReport"].string()), Value(Value::Dictionary{{"score", 92}}));
    EXPECT_NE((*data)["testData"].string().find('\n'), std::string::npos) << "indented text";
}

TEST_F(ExamReportScreenTest, AFailedStepStopsTheChainAndOnlyLogsWhy) {
    // `sent` is the exact list of exam-service operations in order, which shows where the chain
    // stopped; `logged` must equal a whole log line.
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, ScriptedReply>> replies;
        std::vector<std::string> sent;
        std::string logged;
    };
    // The first case is refused at step one by State 0, so nothing else goes out. In the second,
    // an empty analyses list still counts as success and the chain breaks at the third step.
    const std::vector<Case> cases = {
        {"paper refused", {{"Exam_myPaper", stepReply(Value(), 0)}}, {"Exam_myPaper"}, "没有报告"},
        {"report unreachable",
         {{"Exam_myPaper", stepReply(Value::Dictionary{{"exam_id", "ME804"}})},
          {"Exam_analyses", stepReply(Value::Array{})},
          {"Exam_report", ScriptedReply::raw(500, "text/plain", "down")}},
         {"Exam_myPaper", "Exam_analyses", "Exam_report"},
         "调用接口失败"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests and log lines pile up across cases, and leftovers would spoil the exact
        // comparison or supply a message from the case before.
        server.clearRequests();
        logLines.clear();
        for (const auto& [method, reply] : c.replies) server.reply(SchoolServices::kExamPath, method, reply);
        auto screen = openReport();
        // With no page call to wait for, the loading view's removal marks the end of the chain.
        runUntil([&] { return !loadingShown(screen); });
        std::vector<std::string> sent;
        for (const auto& request : server.requests()) {
            // Requests to other paths are left out, so only the chain's own steps are compared.
            if (request.path == SchoolServices::kExamPath) sent.push_back(request.operation());
        }
        EXPECT_EQ(sent, c.sent);
        EXPECT_NE(std::find(logLines.begin(), logLines.end(), c.logged), logLines.end());
        // No answer is expected, so the short limit keeps this check from waiting long.
        EXPECT_FALSE(page->call("getData", Value(), std::chrono::milliseconds(100)))
            << "no data for the page";
        EXPECT_TRUE(page->calls().empty());
        navigation()->popViewControllerAnimated(false);
        runUntil([&] { return navigation()->viewControllers().size() == 1; });
    }
}

}  // namespace
