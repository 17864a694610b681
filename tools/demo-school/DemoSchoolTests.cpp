/*
 * Supplies the demo student's class tests, a small exam service to take them on, and the record of
 * which ones were handed in. classTests makes the rows, and seedExamService takes such rows to
 * learn which source ids may be handed in. A hand-in request then adds an id to the shared
 * HandIns, and markedDone uses it to update rows that are about to be sent. The papers, analyses
 * and scores are fixed and don't depend on what was handed in.
 */
#include "demo-school/DemoSchoolTests.h"

#include "demo-school/DemoSchoolClassNames.h"
#include "demo-school/DemoSchoolReplies.h"
#include "demo-school/SchoolServices.h"

namespace DemoSchool {

// Dates come from the callback, so the tests keep their age relative to the moment of seeding. The
// rows are written newest first and are not sorted afterwards, so a new one must go in at its
// place by hoursAgo.
std::vector<Value> classTests(const std::function<std::string(double hoursAgo)>& hoursAgo) {
    struct ClassOfTest {
        const char* code;
        const char* subject;
    };
    const ClassOfTest maths{"C1601", "数学"};
    const ClassOfTest physics{"C1602", "物理"};
    const ClassOfTest english{"C1503", "英语"};
    struct Test {
        const char* examId;
        const char* name;
        // Refers to one of the three constants above, which live until the function returns and so
        // outlast the table.
        const ClassOfTest& schoolClass;
        double hoursAgo;
        double endsInHours;  // negative: already ended
        const char* isRead;
    };
    const Test rows[] = {
        {"801", "函数单元测试", maths, 8, 24 * 7, "0"},
        {"802", "力学小测", physics, 24 * 3, 24 * 5, "1"},
        {"803", "集合测验", maths, 24 * 4, -24, "0"},
        {"804", "英语期中测试", english, 24 * 5, -48, "1"},
        {"805", "指数函数练习", maths, 24 * 6, 24 * 10, "0"},
        {"806", "牛顿定律单元测试", physics, 24 * 7, 24 * 10, "0"},
        {"807", "英语词汇小测", english, 24 * 8, 24 * 10, "0"},
        {"808", "对数运算测验", maths, 24 * 9, 24 * 10, "0"},
        {"809", "运动学小测", physics, 24 * 10, 24 * 10, "0"},
        {"810", "英语语法测验", english, 24 * 11, 24 * 10, "0"},
        {"811", "三角函数测验", maths, 24 * 12, 24 * 10, "0"},
        {"812", "摩擦力练习", physics, 24 * 13, 24 * 10, "0"},
        {"813", "英语阅读测验", english, 24 * 14, 24 * 10, "0"},
        {"814", "数列入门测验", maths, 24 * 15, 24 * 10, "0"},
    };
    std::vector<Value> list;
    // Raised before it is used, so the first row gets Id 801, in step with its ExamId. Entries in
    // braces are evaluated from left to right, so SourceId, written after Id, sees the raised
    // value and becomes 3801. Moving it ahead of Id would shift it by one.
    int id = 800;
    for (const Test& t : rows) {
        // EndDate negates endsInHours, because the callback counts backwards. Test 801 ends 168
        // hours ahead and asks for -168, while 803 has -24 and asks for 24, a day before the
        // seeding.
        list.push_back(Value::Dictionary{{"Attribute", "class"},
                                         {"BeginDate", hoursAgo(t.hoursAgo)},
                                         {"ClassCode", t.schoolClass.code},
                                         {"ClassName", className(t.schoolClass.code)},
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

using SchoolServices::kExamPath;

constexpr const char* kTestWithReport = "804";

ScriptedReply examReply(const Value& data) {
    return ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Error", ""}, {"Data", data}});
}

// The student's own paper of a test: its id on the exam service.
std::string myPaperId(const std::string& testId) {
    // Both the paper and the check for the marked report build the id here, so test 804 is M804 in
    // both places.
    return "M" + testId;
}

// The id also serves as the order number and as the base of the option ids. The part must equal
// one of the headings in demoPaper, or the question appears in no part.
struct DemoQuestion {
    int id;
    const char* part;
    const char* text;
    std::vector<const char*> options;
    const char* rightAnswer;
};

const std::vector<DemoQuestion>& demoQuestions() {
    static const std::vector<DemoQuestion> questions = {
        {1, "单选题", "函数 y=2x 在 R 上是", {"增函数", "减函数"}, "A"},
        {2, "单选题", "f(x)=x² 的最小值是", {"0", "1", "-1", "不存在"}, "A"},
        {3, "判断题", "1 是质数。", {"对", "错"}, "B"},
    };
    return questions;
}

// The option id is computed before the rank goes up, so ids count from 0 and ranks from 1:
// question 2 has options 20 to 23 with ranks 1 to 4. More than ten options would run into the ids
// of the next question.
Value paperQuestion(const DemoQuestion& q) {
    Value::Array options;
    int rank = 0;
    for (const char* option : q.options)
        options.push_back(Value::Dictionary{{"id", q.id * 10 + rank},
                                            {"option_rank", ++rank},
                                            {"question_id", q.id},
                                            {"option_desc", option}});
    return Value::Dictionary{
        {"paper_id", 77},
        {"score", 5},
        {"id", 700 + q.id},
        {"question_id", q.id},
        {"question_type", "1"},
        {"order_num", q.id},
        {"question",
         Value::Dictionary{
             {"id", q.id},
             {"question_type", "1"},
             {"subject_content", q.text},
             {"options", options},
             {"answer", Value::Dictionary{{"id", q.id}, {"answer", q.rightAnswer}, {"analysis", Value()}}},
             {"difficulty", Value()}}}};
}

// Three questions in two parts: two single choices and one true-or-false.
Value demoPaper(const std::string& testId) {
    // The count in each part is taken from the questions found, but the totals under "paper" are
    // written out by hand. Adding a question means changing those as well.
    Value::Array parts;
    for (const char* part : {"单选题", "判断题"}) {
        Value::Array questions;
        for (const DemoQuestion& q : demoQuestions()) {
            // Made a std::string so that the characters are compared; two const char pointers
            // would compare as addresses.
            if (std::string(q.part) == part) questions.push_back(paperQuestion(q));
        }
        parts.push_back(Value::Dictionary{{"part_name", part},
                                          {"question_num", static_cast<int64_t>(questions.size())},
                                          {"paperQuestions", questions}});
    }
    return Value::Dictionary{
        {"exam_id", myPaperId(testId)},
        {"paper",
         Value::Dictionary{
             {"name", "单元测试卷"},
             {"question_num", "3"},
             {"list_composition",
              Value::Array{Value::Dictionary{{"part_name", "单选题"}, {"question_num", "2"}},
                           Value::Dictionary{{"part_name", "判断题"}, {"question_num", "1"}}}}}},
        {"list", parts}};
}

// What the student answered on the marked paper, question by question.
Value demoAnalyses() {
    // The student's answer is "A" throughout, so questions 1 and 2 earn 5 points each and question
    // 3, whose right answer is "B", earns 0.
    Value::Array analyses;
    for (const DemoQuestion& q : demoQuestions())
        analyses.push_back(Value::Dictionary{{"order_num", q.id},
                                             {"subject_content", q.text},
                                             {"answer", "A"},
                                             {"right_answer", q.rightAnswer},
                                             {"score", std::string(q.rightAnswer) == "A" ? 5 : 0}});
    return analyses;
}

}  // namespace

// Ids are kept as the text that string() gives, and markedDone reads the rows in the same way, so
// the two match.
HandIns::HandIns(const std::vector<Value>& rows) {
    for (const Value& row : rows) tests_.insert(row["SourceId"].string());
}

// tests_ is filled in the constructor and not changed later, so it can be read before taking the
// lock. Handing in the same test again changes nothing and still returns true.
bool HandIns::add(const std::string& sourceId) {
    if (!tests_.contains(sourceId)) return false;
    std::lock_guard lock(mutex_);
    sourceIds_.insert(sourceId);
    return true;
}

bool HandIns::handedIn(const std::string& sourceId) const {
    std::lock_guard lock(mutex_);
    return sourceIds_.contains(sourceId);
}

// Works on its own copy of the rows and holds the lock for the whole pass, so a hand-in arriving
// meanwhile shows in none of them. Only a key that the row already has is set.
std::vector<Value> HandIns::markedDone(std::vector<Value> rows) const {
    std::lock_guard lock(mutex_);
    for (Value& row : rows) {
        if (!sourceIds_.contains(row["SourceId"].string())) continue;
        // The test lists say done as text, a class's materials as a number.
        if (row.contains("IsRead")) row.set("IsRead", "1");
        if (row.contains("IsView")) row.set("IsView", 1);
    }
    return rows;
}

std::shared_ptr<const HandIns> seedExamService(FakeSchoolServer& server, const std::vector<Value>& rows) {
    // The two methods differ just in the field that carries the id. The handler copies the field's
    // pointer, because the loop variable is gone by the time a request arrives.
    for (auto [method, idField] :
         {std::pair{"Exam_myPaper", "Test_id"}, std::pair{"Exam_Paper", "Paper_id"}}) {
        server.reply(kExamPath, method, [field = idField](const RecordedRequest& request) {
            return examReply(demoPaper(request.field(field).value_or("")));
        });
    }
    server.reply(kExamPath, "Exam_saveAnswer", examReply(Value::Dictionary{{"saved", 1}}));
    server.reply(kExamPath, "Exam_analyses", examReply(demoAnalyses()));
    server.reply(kExamPath, "Exam_report", [](const RecordedRequest& request) {
        // Only the paper id M804 gets the score of 92; other ids, and a request without one, get 0
        // and the general title.
        bool marked = request.field("myExamId").value_or("") == myPaperId(kTestWithReport);
        return examReply(Value::Dictionary{{"exam_id", request.field("myExamId").value_or("")},
                                           {"score", marked ? 92 : 0},
                                           {"name", marked ? "英语期中测试" : "单元测试卷"}});
    });
    // Shared between the handler, which adds to it, and the caller, who gets a const view for
    // reading. It lives as long as either of them holds it.
    auto handIns = std::make_shared<HandIns>(rows);
    server.reply("/Index", "AddClassExamHistory",
                 DemoSchoolReplies::signedCourse([handIns](const RecordedRequest& request) {
                     // The request's ExamId is looked up among the source ids, so the first test
                     // is handed in as 3801 and not as 801. An id outside the rows, or none, gets
                     // the error reply and is not recorded.
                     if (!handIns->add(request.field("ExamId").value_or("")))
                         return DemoSchoolReplies::course(Value(), 0, "试卷不存在");
                     return DemoSchoolReplies::course(Value());
                 }));
    return handIns;
}

}  // namespace DemoSchool
