/*
 * Supplies the student's class tests as list rows and the exam service's scripted answers. The
 * rows' dates are given as hours from now and turned into text by the caller's function, so
 * running and ended tests stay so whenever they are made. The exam replies are separate from the
 * rows: one short paper stands for every test, and the saving, analysis and report answers are
 * fixed. Only the report is tied to a row, by its id and name.
 */
#include "support/DemoSchoolTests.h"

#include "support/DemoSchoolReplies.h"

namespace DemoSchool {

// `hoursAgo` must take negative numbers too, as a test that ends in the future is asked for as a
// negative number of hours ago.
std::vector<Value> classTests(const std::function<std::string(double hoursAgo)>& hoursAgo) {
    struct ClassOfTest {
        const char* code;
        const char* name;
        const char* subject;
    };
    const ClassOfTest maths{"C1601", "高一数学提高班", "数学"};
    const ClassOfTest physics{"C1602", "高一物理同步班", "物理"};
    const ClassOfTest english{"C1503", "初三英语冲刺班", "英语"};
    struct Test {
        const char* examId;
        const char* name;
        // Refers to one of the three classes above, so the rows must not outlive them; only copies
        // of the texts go into the list.
        const ClassOfTest& schoolClass;
        // Used for both the beginning and the creation time.
        double hoursAgo;
        double endsInHours;  // negative: already ended
        const char* isRead;
    };
    // Newest first, from 8 hours to 15 days ago, and returned in this order. Only E803 and E804
    // have ended; a new row should keep its place by age.
    const Test rows[] = {
        {"E801", "函数单元测试", maths, 8, 24 * 7, "0"},
        {"E802", "力学小测", physics, 24 * 3, 24 * 5, "1"},
        {"E803", "集合测验", maths, 24 * 4, -24, "0"},
        {"E804", "英语期中测试", english, 24 * 5, -48, "1"},
        {"E805", "指数函数练习", maths, 24 * 6, 24 * 10, "0"},
        {"E806", "牛顿定律单元测试", physics, 24 * 7, 24 * 10, "0"},
        {"E807", "英语词汇小测", english, 24 * 8, 24 * 10, "0"},
        {"E808", "对数运算测验", maths, 24 * 9, 24 * 10, "0"},
        {"E809", "运动学小测", physics, 24 * 10, 24 * 10, "0"},
        {"E810", "英语语法测验", english, 24 * 11, 24 * 10, "0"},
        {"E811", "三角函数测验", maths, 24 * 12, 24 * 10, "0"},
        {"E812", "摩擦力练习", physics, 24 * 13, 24 * 10, "0"},
        {"E813", "英语阅读测验", english, 24 * 14, 24 * 10, "0"},
        {"E814", "数列入门测验", maths, 24 * 15, 24 * 10, "0"},
    };
    std::vector<Value> list;
    // One below the first id, as it is raised before use: E801 gets 801 and E814 gets 814.
    int id = 800;
    for (const Test& t : rows) {
        // The end's sign is turned round: 24 * 7 hours ahead is asked for as -168 hours ago, and
        // E803's -24 as 24 hours ago. "Id" raises `id` and "SourceId" reads it afterwards, giving
        // 801 and 3801 for the first row. That relies on a braced list being evaluated from left
        // to right, so "Id" must stay before "SourceId".
        list.push_back(Value::Dictionary{{"Attribute", "class"},
                                         {"BeginDate", hoursAgo(t.hoursAgo)},
                                         {"ClassCode", t.schoolClass.code},
                                         {"ClassName", t.schoolClass.name},
                                         {"CommentedCount", 0},
                                         {"CreateTime", hoursAgo(t.hoursAgo)},
                                         {"EndDate", hoursAgo(-t.endsInHours)},
                                         {"ExamId", t.examId},
                                         {"ExamName", t.name},
                                         {"HasPraised", 0},
                                         {"HasStored", 0},
                                         {"Id", ++id},
                                         {"IsRead", t.isRead},
                                         {"PraisedCount", 0},
                                         {"SchoolId", 1},
                                         {"StoredCount", 0},
                                         {"Subject", t.schoolClass.subject},
                                         {"KeyColor", "3"},
                                         {"KeyWord", t.schoolClass.subject},
                                         {"SourceId", 3000 + id}});
    }
    return list;
}

namespace {

constexpr const char* kExamPath = "/exam/ApiMobile";

// Has the same keys as the course service's envelope but adds no "DataCount" for a list.
ScriptedReply examReply(const Value& data) {
    return ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Error", ""}, {"Data", data}});
}

// The same three questions for any test; only "exam_id" follows the request.
Value demoPaper(const std::string& testId) {
    // Every question is worth 5 and has "A" as its right answer, so a paper with all answers right
    // comes to 15.
    auto question = [](int id, const char* text) {
        return Value::Dictionary{{"id", id},
                                 {"question_content", text},
                                 {"right_answer", "A"},
                                 {"score", 5},
                                 {"options", Value::Array{Value::Dictionary{{"option_key", "A"}},
                                                          Value::Dictionary{{"option_key", "B"}}}}};
    };
    // The counts are written by hand, as text, and must agree with the questions under "list": 2
    // in the first part and 1 in the second make the 3 of the whole paper. The part names appear
    // in both places and must match as well.
    return Value::Dictionary{
        {"exam_id", testId},
        {"paper",
         Value::Dictionary{
             {"name", "单元测试卷"},
             {"question_num", "3"},
             {"list_composition",
              Value::Array{Value::Dictionary{{"part_name", "单选题"}, {"question_num", "2"}},
                           Value::Dictionary{{"part_name", "判断题"}, {"question_num", "1"}}}}}},
        {"list",
         Value::Array{Value::Dictionary{{"part_name", "单选题"},
                                        {"paperQuestions", Value::Array{question(1, "函数 y=2x 是增函数吗？"),
                                                                        question(2, "f(0) 等于多少？")}}},
                      Value::Dictionary{{"part_name", "判断题"},
                                        {"paperQuestions", Value::Array{question(3, "1 是质数。")}}}}}};
}

}  // namespace

void seedExamService(FakeSchoolServer& server) {
    // The two methods give the same paper and differ only in the field that carries its id.
    for (auto [method, idField] :
         {std::pair{"Exam_myPaper", "Test_id"}, std::pair{"Exam_Paper", "Paper_id"}}) {
        // A request without the field still gets the paper, with an empty "exam_id".
        server.reply(kExamPath, method, [idField](const RecordedRequest& request) {
            return examReply(demoPaper(request.field(idField).value_or("")));
        });
    }
    // A ready reply instead of a responder, so the answer is the same whatever was sent, and the
    // answers sent are not kept.
    server.reply(kExamPath, "Exam_saveAnswer", examReply(Value::Dictionary{{"saved", 1}}));
    server.reply(kExamPath, "Exam_analyses", examReply(Value::Array{}));
    // Reports on E804 whichever test is asked about. The id and name repeat that row of
    // `classTests`, so they must change together.
    server.reply(kExamPath, "Exam_report",
                 examReply(Value::Dictionary{{"exam_id", "E804"}, {"score", 92}, {"name", "英语期中测试"}}));
    // Answers only signed requests, unlike the exam replies above, which check no signature.
    server.reply("/Index", "AddClassExamHistory", DemoSchoolReplies::signedCourse([](const RecordedRequest&) {
                     return DemoSchoolReplies::course(Value());
                 }));
}

}  // namespace DemoSchool
