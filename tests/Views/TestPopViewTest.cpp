/*
 * Follows the start pop-up from fetching a paper, through the outline it shows, to the start
 * callback, and then checks the parameters built for the test page. A scripted server answers the
 * requests, and tests wait with runUntil before they read labels or tap. Starting is recorded in
 * an optional that stays empty until the callback runs, so a start that must not happen can be
 * checked as well. The outline is also tested alone, with papers of unusual shape.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Items/ViewInteractiveModel.h"
#include "Platform/Foundation/Json.h"
#include "View-Models/ExamListFixture.h"
#include "View-Models/Testing/TestOpening.h"
#include "Views/TestPopView.h"

namespace {

class TestPopViewTest : public ExamListFixture {
protected:
    static constexpr const char* kExamPath = "/exam/ApiMobile";

    // One part has its count as text and the other as a number, so both forms are read. Their sum,
    // 15 + 5, agrees with the paper's own total of 20.
    static Value paper() {
        return Value::Dictionary{
            {"exam_id", "EX-9"},
            {"paper", Value::Dictionary{
                          {"question_num", "20"},
                          {"list_composition",
                           Value::Array{Value::Dictionary{{"part_name", "单选题"}, {"question_num", "15"}},
                                        Value::Dictionary{{"part_name", "判断题"}, {"question_num", 5}}}}}}};
    }
    // Wraps the payload in the envelope of a successful answer: State 1, no error text and the
    // content under "Data".
    void answerPaper(const char* method, const Value& payload) {
        server.reply(kExamPath, method,
                     ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Error", ""}, {"Data", payload}}));
    }

    struct Started {
        std::string json, examID, count;
    };
    // Makes a pop-up whose first callback does nothing and whose second stores its three arguments
    // in the fixture.
    std::shared_ptr<TestPopView> makePop(const Value& parameters) {
        return std::make_shared<TestPopView>(
            [] {},
            [this](const std::string& json, const std::string& id, const std::string& count) {
                started = Started{json, id, count};
            },
            parameters);
    }

    std::optional<Started> started;
};

}  // namespace

TEST_F(TestPopViewTest, ThePaperOutlineCountsEveryPartAndStartsOnlyOnceLoaded) {
    answerPaper("Exam_myPaper", paper());
    auto test = openedTestOf(Value(ObjectPtr(JsonModel::modelOfClass<ExamListModel>(examRow(42)))));
    ASSERT_TRUE(test);
    auto pop = makePop(testPopParameters(*test, userInformation({"C1601"})));
    // Tapped before the answer can have arrived, so the tap must be ignored and not remembered:
    // the start further down needs a tap of its own.
    pop->scantronClick();
    EXPECT_FALSE(started) << "no start before the paper has loaded";

    // The button flag turns true once the paper is in, so labels and start data can be read from
    // here on.
    runUntil([&] { return pop->enabelNextButton; });
    EXPECT_EQ(requestsOf("Exam_myPaper").at(0).field("Test_id"), "42");
    EXPECT_EQ(pop->allCountLabel->text(), "共有20道题，分别有：");
    EXPECT_EQ(pop->detailLabel->text(), "15道单选题\n5道判断题");
    pop->scantronClick();
    ASSERT_TRUE(started);
    EXPECT_EQ(started->count, "20");
    // The id comes from the fetched paper, not from the row with id 42 that opened the test.
    EXPECT_EQ(started->examID, "EX-9");
    EXPECT_NE(started->json.find("\n"), std::string::npos) << "pretty-printed";
    // Parsing the text back shows that the whole paper is handed on, with nothing dropped by the
    // formatting.
    EXPECT_EQ(parseJson(started->json), paper());
}

TEST_F(TestPopViewTest, OnePartAsAnObjectAndCountsThatAreNoNumbers) {
    // A single part may come as a bare dictionary instead of a list, and is then read as a list of
    // one.
    Value single = Value::Dictionary{
        {"paper", Value::Dictionary{{"question_num", 3},
                                    {"list_composition",
                                     Value::Dictionary{{"part_name", "填空题"}, {"question_num", "3"}}}}}};
    auto outline = TestPopView::outlineOfPaper(single);
    EXPECT_EQ(outline.detail, "3道填空题");
    EXPECT_EQ(outline.pageCount, "3");
    // The text "many" is no number and the entry 7 is no dictionary. Both add nothing, so the
    // total is 0 and not an error.
    Value odd = Value::Dictionary{
        {"paper", Value::Dictionary{
                      {"list_composition", Value::Array{Value::Dictionary{{"question_num", "many"}}, 7}}}}};
    EXPECT_EQ(TestPopView::outlineOfPaper(odd).pageCount, "0");
}

TEST_F(TestPopViewTest, PartCountsBeyondTheLargestNumberAddUpToTheLargestNumber) {
    struct Case {
        const char* name;
        Value first;
        Value second;
        const char* pageCount;
    };
    // The sum stops at the ends of the 64-bit range instead of wrapping: the largest number plus 1
    // stays the largest, and twice the smallest stays the smallest. Largest plus smallest fits, so
    // it gives the exact -1.
    const Case cases[] = {
        {"two of the largest", INT64_MAX, INT64_MAX, "9223372036854775807"},
        {"as decimal texts", "9223372036854775807", "1", "9223372036854775807"},
        {"two of the smallest", INT64_MIN, INT64_MIN, "-9223372036854775808"},
        {"largest and smallest", INT64_MAX, INT64_MIN, "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The paper has no total of its own here, so the page count has to come from adding up the
        // parts.
        Value paper = Value::Dictionary{
            {"paper",
             Value::Dictionary{
                 {"list_composition",
                  Value::Array{Value::Dictionary{{"part_name", "单选题"}, {"question_num", c.first}},
                               Value::Dictionary{{"part_name", "判断题"}, {"question_num", c.second}}}}}}};
        EXPECT_EQ(TestPopView::outlineOfPaper(paper).pageCount, c.pageCount);
    }
}

TEST_F(TestPopViewTest, AnUnboundAccountFetchesByPaperIdAndAFailureSaysWhy) {
    signInAs({5, 0, "GUEST"});
    server.reply(kExamPath, "Exam_Paper",
                 ScriptedReply::json(Value::Dictionary{{"State", 0}, {"Error", "试卷不存在"}}));
    // The file carries two ids, 701 and 2701, and the request must use the first.
    auto file = JsonModel::modelOfClass<DataWithNoBindModel>(
        Value::Dictionary{{"FileId", 701}, {"SubScriberFileId", 2701}, {"FileName", "受力分析小测"}});
    auto test = openedTestOf(Value(ObjectPtr(file)));
    ASSERT_TRUE(test);
    Value info = userInformation({});
    EXPECT_EQ(info["UserCode"].string(), "") << "no student code for an unbound account";
    auto pop = makePop(testPopParameters(*test, info));
    // Waits for the label as well as the request, because the error text appears after the server
    // has answered.
    runUntil([&] { return !requestsOf("Exam_Paper").empty() && !pop->allCountLabel->text().empty(); });
    EXPECT_EQ(requestsOf("Exam_Paper").at(0).field("Paper_id"), "701");
    EXPECT_EQ(pop->allCountLabel->text(), "试卷不存在");
    // A failed load leaves the start blocked, so this tap does nothing.
    pop->scantronClick();
    EXPECT_FALSE(started);
}

TEST_F(TestPopViewTest, TheTestPageGetsItsEightParameters) {
    auto exam = JsonModel::modelOfClass<ExamListModel>(examRow(42));
    exam->classcode = "C1601";
    auto test = openedTestOf(Value(ObjectPtr(exam)));
    ASSERT_TRUE(test);
    auto counters = std::make_shared<ViewInteractiveModel>();
    Value info = userInformation({"C1601", "C1602"});
    Value page = testPageParameters(*test, info, "{}", "20", counters);
    // The size check catches a parameter that is added or dropped, including one that is not read
    // below.
    EXPECT_EQ(page.dictionary().size(), 8u);
    EXPECT_EQ(page["examID"].string(), "42");
    EXPECT_EQ(page["Data"].string(), "{}");
    EXPECT_EQ(page["Count"].string(), "20");
    EXPECT_EQ(page["title"].string(), "测试42");
    // The user information lists both classes, while the rewrite part further down names the one
    // class the exam belongs to.
    EXPECT_EQ(page["userInfo"]["ClassNo"], (Value::Array{"C1601", "C1602"}));
    EXPECT_EQ(page["userInfo"]["UserCode"].string(), "S2016001");
    // The source id is a different number from the exam id 42, so the two must not be swapped.
    EXPECT_EQ(page["rewrite"]["SourceId"].string(), "5042");
    EXPECT_EQ(page["rewrite"]["TestType"].string(), "class");
    EXPECT_EQ(page["rewrite"]["ClassCode"].string(), "C1601");
    EXPECT_EQ(page["rewrite"]["UserType"].integer(), 1);
    // Compares pointers, so the page has to receive this very counter object and not a copy.
    EXPECT_EQ(page["interactiveModel"].object(), counters);
}
