/*
 * Checks how the engine signs five exam calls: the URL query must hold Method and then Sign, and
 * Sign must follow the method and the user id but not the class. A default success reply answers
 * every call, queryOf runs one call and returns the query the server recorded, and the test
 * compares that with expectedExamSign, which works the signature out separately.
 */
#include "SchoolOperationTable.h"

namespace {

class ExamRequestTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        server.setDefaultReply(
            ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Error", ""}, {"Data", 1}}));
    }

    static Value student(const char* userId, const char* classNo) {
        return Value::Dictionary{
            {"ClassNo", classNo}, {"UserCode", "S01"}, {"UserId", userId}, {"UserName", "李雷"}};
    }

    // The query of the one request a call sends, in the order of the URL.
    RecordedRequest::Pairs queryOf(const std::function<KAVOEngine::Task(EngineOutcome&)>& call) {
        // Earlier calls of the same test are dropped here, so the count of one below speaks for
        // this call alone.
        server.clearRequests();
        EngineOutcome outcome;
        call(outcome);
        EXPECT_TRUE(outcome.wait());
        EXPECT_EQ(outcome.shape, "item");
        auto requests = server.requests();
        // This function returns a value, so the ASSERT macros cannot be used in it. Returning an
        // empty list keeps requests[0] from being read when nothing arrived.
        if (requests.size() != 1) {
            ADD_FAILURE() << requests.size() << " requests";
            return {};
        }
        // Method and Sign belong to the query alone; a copy of either in the form fails.
        for (const auto& [key, value] : requests[0].form) {
            EXPECT_NE(key, "Method");
            EXPECT_NE(key, "Sign");
        }
        return requests[0].query;
    }
};

}  // namespace

TEST_F(ExamRequestTest, QueryCarriesMethodAndASignOfMethodAndUserIdOnly) {
    const struct Case {
        const char* method;
        const char* userId;
        std::function<KAVOEngine::Task(KAVOEngine&, const Value&, EngineOutcome&)> call;
    } cases[] = {
        {"Exam_Paper", "42",
         [](KAVOEngine& e, const Value& u, EngineOutcome& o) {
             return e.gainExamPaperWithUserInfo(u, "P1", o.item(), o.failure());
         }},
        {"Exam_myPaper", "42",
         [](KAVOEngine& e, const Value& u, EngineOutcome& o) {
             return e.gainExamMyPaperWithUserInfo(u, "P1", o.item(), o.failure());
         }},
        {"Exam_saveAnswer", "Stu_9",
         [](KAVOEngine& e, const Value& u, EngineOutcome& o) {
             return e.examSaveAnswerWithUserInfo(u, "E1", Value::Array{}, o.item(), o.failure());
         }},
        {"Exam_report", "42",
         [](KAVOEngine& e, const Value& u, EngineOutcome& o) {
             return e.gainExamReportWithUserInfo(u, "M1", o.item(), o.failure());
         }},
        {"Exam_analyses", "7",
         [](KAVOEngine& e, const Value& u, EngineOutcome& o) {
             return e.gainExamAnalysesWithUserInfo(u, "M1", o.item(), o.failure());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        // The text is lower-cased before hashing, so Exam_saveAnswer for Stu_9 signs
        // "exam_saveanswer", the lower-cased exam key and "stu_9", joined without separators.
        std::string sign = expectedExamSign(c.method, c.userId);
        RecordedRequest::Pairs expected = {{"Method", c.method}, {"Sign", sign}};
        EXPECT_EQ(queryOf([&](EngineOutcome& o) { return c.call(engine, student(c.userId, "3"), o); }),
                  expected);
        // Another class leaves the Sign as it is; another user changes it.
        EXPECT_EQ(queryOf([&](EngineOutcome& o) { return c.call(engine, student(c.userId, "4"), o); }),
                  expected);
        auto other = queryOf([&](EngineOutcome& o) { return c.call(engine, student("43", "3"), o); });
        // Guards the index below; a failure here also ends the remaining cases.
        ASSERT_EQ(other.size(), 2u);
        EXPECT_NE(other[1].second, sign);
        EXPECT_EQ(other[1].second, expectedExamSign(c.method, "43"));
    }
    // Shows that the helper itself reacts to the method, without which the comparisons above would
    // prove less.
    EXPECT_NE(expectedExamSign("Exam_Paper", "42"), expectedExamSign("Exam_myPaper", "42"));
}
