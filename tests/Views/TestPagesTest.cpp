/*
 * Loads the bundled question and report pages into a web view and plays the app's side of the
 * bridge for them. A test passes the page its data through open, reads the result back as label
 * texts and buttons, and presses buttons with tap, which waits for the page's saves to arrive in
 * the saved list. The handlers are registered before the page loads, since the page fetches its
 * data through them. Time comes from a manual clock, so the seconds in each save can be stated
 * exactly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "Platform/Foundation/Json.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/WebViewBridge/WebViewBridge.h"
#include "Utils/TestPages.h"
#include "support/ManualClockFixture.h"

using namespace std::chrono_literals;

namespace {

// A paper of two single-choice questions, as the start pop-up hands it to the test page.
std::string twoQuestionPaper() {
    // Builds one question worth 5 points with "B" as its right answer. Each option is wrapped in
    // its own dictionary under "option_desc".
    auto question = [](int id, const char* text, Value::Array options) {
        Value::Array optionModels;
        for (const Value& option : options)
            optionModels.push_back(Value::Dictionary{{"option_desc", option}});
        return Value::Dictionary{
            {"paper_id", 77},
            {"score", 5},
            {"question_id", id},
            {"question_type", "1"},
            {"question", Value::Dictionary{{"subject_content", text},
                                           {"options", optionModels},
                                           {"answer", Value::Dictionary{{"answer", "B"}}}}}};
    };
    // The paper travels as JSON text, so the page has to parse it out of "testData".
    return toJsonString(
        Value::Dictionary{{"exam_id", "ME801"},
                          {"list", Value::Array{Value::Dictionary{
                                       {"part_name", "单选题"},
                                       {"paperQuestions", Value::Array{question(1, "1+1=", {"1", "2", "3"}),
                                                                       question(2, "2+2=", {"4", "5"})}}}}}});
}

// One of the bundle's test pages in a web view, with the app's end of the bridge answering
// "getData" and recording what the page saves.
class TestPagesTest : public ManualClockTest {
protected:
    // Starts a page and returns once its first label is there, so callers can read lines and
    // buttons straight away. The data is copied into the handler, which lives on after this call
    // has returned.
    void open(const std::string& page, const Value& pageData) {
        bridge = WebViewBridge::bridgeForWebView(webView);
        bridge->registerHandler(
            "getData", [pageData](const Value&, const WebViewBridge::Reply& reply) { reply(pageData); });
        bridge->registerHandler("saveData", [this](const Value& message, const WebViewBridge::Reply&) {
            saved.push_back(message);
        });
        bridge->callHandler("initJS");
        webView->loadRequest(*TestPages::requestFor(page));
        RunLoop::main().runUntil([&] { return !lines().empty(); });
    }

    // Gives the label texts in view order and leaves out buttons. Before a page is hosted the list
    // is empty, which is what open waits on.
    std::vector<std::string> lines() const {
        std::vector<std::string> texts;
        if (!webView->hostedPage()) return texts;
        for (const auto& view : webView->subviews()) {
            for (const auto& shown : view->subviews()) {
                if (auto label = std::dynamic_pointer_cast<UILabel>(shown)) texts.push_back(label->text());
            }
        }
        return texts;
    }
    // Finds the first button with this title, or null when the page shows none. Tests use the null
    // to check that a button is absent.
    std::shared_ptr<UIButton> button(const std::string& title) const {
        for (const auto& view : webView->subviews()) {
            for (const auto& shown : view->subviews()) {
                auto found = std::dynamic_pointer_cast<UIButton>(shown);
                if (found && found->currentTitle() == title) return found;
            }
        }
        return nullptr;
    }
    // Taps a button of the page and waits for what it saves.
    void tap(const std::string& title, size_t savesAfter) {
        auto pressed = button(title);
        ASSERT_TRUE(pressed) << title;
        pressed->sendActionsForControlEvents(UIControlEventTouchUpInside);
        RunLoop::main().runUntil([&] { return saved.size() >= savesAfter; });
        ASSERT_EQ(saved.size(), savesAfter) << title;
    }

    UIWebViewPtr webView = std::make_shared<UIWebView>(CGRectMake(0, 0, 320, 568));
    std::shared_ptr<WebViewBridge> bridge;
    std::vector<Value> saved;
};

TEST_F(TestPagesTest, TheQuestionPageSavesEachChoiceWithTheTimeSpentWhileRunning) {
    open(TestPages::kQuestionPage, Value::Dictionary{{"testData", twoQuestionPaper()}, {"answers", "[]"}});
    EXPECT_EQ(lines(), (std::vector<std::string>{"1/2 单选题", "1+1=", "A. 1", "B. 2", "C. 3"}));
    EXPECT_TRUE(button("C") && button("下一题") && button("交卷"));

    RunLoop::main().advance(5s);
    bridge->callHandler("pause");
    // Gives the page a turn of the run loop before the clock moves again, so that the 60 seconds
    // fall inside the pause. The same is done after "run".
    RunLoop::main().runOnce();
    RunLoop::main().advance(60s);
    bridge->callHandler("run");
    RunLoop::main().runOnce();
    RunLoop::main().advance(2s);
    tap("B", 1);
    Value first = saved[0]["postData"];
    EXPECT_EQ(first["answer"], Value("B"));
    EXPECT_EQ(first["question_id"], Value(1));
    // 5 seconds before the pause and 2 after it.
    EXPECT_EQ(first["state_time"], Value(7)) << "paused time does not count";
    EXPECT_EQ(first["right_answer"], Value("B"));
    EXPECT_EQ(first["exam_id"], Value("ME801"));
    EXPECT_EQ(saved[0]["isSubmit"], Value(0));
    EXPECT_TRUE(button("B")->isSelected());

    RunLoop::main().advance(3s);
    // Leaving a question saves it again although its answer has not changed. Its time goes on from
    // the earlier save, 7 + 3 = 10, rather than starting over.
    tap("下一题", 2);
    EXPECT_EQ(saved[1]["postData"]["state_time"], Value(10)) << "the answered question, saved on leaving";
    EXPECT_EQ(lines().at(0), "2/2 单选题");
    EXPECT_FALSE(button("下一题")) << "the last question";

    RunLoop::main().advance(4s);
    // Handing in saves the question on screen with isSubmit 1, even with nothing picked. Its 4
    // seconds run from when it was shown and take nothing from the first question.
    tap("交卷", 3);
    EXPECT_EQ(saved[2]["isSubmit"], Value(1));
    EXPECT_EQ(saved[2]["postData"]["answer"], Value("")) << "not answered";
    EXPECT_EQ(saved[2]["postData"]["state_time"], Value(4));
}

TEST_F(TestPagesTest, TheQuestionPageTakesUpTheAnswersStoredBefore) {
    // A time spent past the clock's range counts as none, as a missing one does.
    const std::pair<const char*, int64_t> spent[] = {
        {"30", 32}, {"9223372036854775807", 2}, {"-9223372036854775808", 2}};
    // The stored time is where counting resumes: 30 + 2 gives 32. The two extreme values start
    // from 0, so the same 2 seconds give 2.
    for (const auto& [stored, saving] : spent) {
        SCOPED_TRACE(stored);
        // Each round needs a new web view and an empty list, because tap counts saves from the
        // start of the list.
        webView = std::make_shared<UIWebView>(CGRectMake(0, 0, 320, 568));
        saved.clear();
        // The id and the time are stored as texts while the paper holds the id as a number, and
        // the page still has to match them.
        Value answers =
            Value::Array{Value::Dictionary{{"question_id", "1"}, {"answer", "C"}, {"state_time", stored}}};
        open(TestPages::kQuestionPage,
             Value::Dictionary{{"testData", twoQuestionPaper()}, {"answers", toJsonString(answers)}});
        ASSERT_TRUE(button("C"));
        EXPECT_TRUE(button("C")->isSelected());
        RunLoop::main().advance(2s);
        tap("下一题", 1);
        EXPECT_EQ(saved[0]["postData"]["state_time"], Value(saving));
    }
}

TEST_F(TestPagesTest, TheReportPageShowsTheStudentTheScoreAndALinePerQuestion) {
    // The third entry is no dictionary, so it gets no line and the report ends at number 2.
    Value analyses =
        Value::Array{Value::Dictionary{{"answer", "A"}, {"right_answer", "A"}},
                     Value::Dictionary{{"answer", "C"}, {"right_answer", "B"}}, Value("not a question")};
    // The report and the answers are both pretty-printed JSON texts, so the page has to cope with
    // line breaks inside them.
    open(TestPages::kReportPage,
         Value::Dictionary{
             {"testReport", toPrettyJsonString(Value::Dictionary{{"name", "英语期中测试"}, {"score", 92}})},
             {"testData", toPrettyJsonString(analyses)},
             {"userName", "王小卡"}});
    EXPECT_EQ(lines(),
              (std::vector<std::string>{"王小卡", "英语期中测试", "得分：92", "1. 你的答案：A 正确答案：A",
                                        "2. 你的答案：C 正确答案：B"}));
}

}  // namespace
