/*
 * Checks the engine's /imserver operations: which path each one posts to, which form fields it
 * sends and what it hands back. The first test is a table of calls with their expected requests,
 * run by expectOperations against the fixture's default reply. The second gives the class list a
 * reply of its own and recomputes its signature by hand.
 */
#include <algorithm>
#include <cctype>

#include "Categories/Network/Sign.h"
#include "EngineOperationTable.h"
#include "Platform/Foundation/Bundle.h"

namespace {

using enum OperationCase::Signature;

// The default reply wraps payload under "data", and the table test expects payload alone, so each
// row also covers the unwrapping of the reply.
class IMServerOperationsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        server.setDefaultReply(ScriptedReply::json(payloadReply));
    }

    const Value payload = Value::Dictionary{{"rongyunId", "r7"}, {"name", "李雷"}};
    // Built from payload, which must stay declared above it, because members are initialised in
    // the order of their declaration.
    const Value payloadReply = Value::Dictionary{{"status", 1}, {"message", "ok"}, {"data", payload}};
};

}  // namespace

TEST_F(IMServerOperationsTest, EachOperationPostsItsFieldsToItsPath) {
    // A row gives a name, the call, the path and the form fields. Rows that need it add the
    // callback shape and the signature kind, here Course.
    std::vector<OperationCase> cases = {
        {"add intent classes",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.sendStudentIntentClass("C1,C2", "S01", o.item(), o.failure());
         },
         "/imserver/studentintentclass/add.do",
         {{"classCodes", "C1,C2"}, {"studentCode", "S01"}}},
        {"class members",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.gainCurrentClassMember("C1", "12", o.item(), o.failure());
         },
         "/imserver/class/getmember.do",
         {{"classCode", "C1"}, {"schoolId", "12"}}},
        {"classmates of all classes",
         [](KAVOEngine& e, EngineOutcome& o) {
             // An empty class code is still sent, as an empty field. The class list treats an
             // empty status differently, see its rows below.
             return e.gainMyClassmateList("S01", "", o.item(), o.failure());
         },
         "/imserver/student/getmyclassmate.do",
         {{"studentCode", "S01"}, {"classCode", ""}}},
        {"classmates page",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.gainMyClassmateListForpage("S01", "C1", "1", "5", o.item(), o.failure());
         },
         "/imserver/student/getmyclassmateforpage.do",
         {{"studentCode", "S01"}, {"classCode", "C1"}, {"pageNo", "1"}, {"pageSize", "5"}}},
        {"teachers of all classes",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.gainMyTeacherList("S01", "", o.item(), o.failure());
         },
         "/imserver/teacher/getmyteacher.do",
         {{"studentCode", "S01"}, {"classCode", ""}}},
        {"teachers page",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.gainMyTeacherListForpage("S01", "C1", "1", "5", o.item(), o.failure());
         },
         "/imserver/teacher/getmyteacherforpage.do",
         {{"studentCode", "S01"}, {"classCode", "C1"}, {"pageNo", "1"}, {"pageSize", "5"}}},
        {"welcome message",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.sendWelcomeMsgWithUserId("7", o.item(), o.failure());
         },
         "/imserver/message/sendwelcomemsg.do",
         {{"userId", "7"}}},
        {"class list without status and order",
         [](KAVOEngine& e, EngineOutcome& o) {
             // With status and order both absent neither field is sent, not even empty, but the
             // request is still signed.
             return e.gainClassListFilterByStudentCode("S01", std::nullopt, std::nullopt, o.item(),
                                                       o.failure());
         },
         "/imserver/class/getmyclass.do",
         {{"studentCode", "S01"}, {"sign", OperationCase::any}},
         "item",
         Course},
        {"class list with status and order",
         [](KAVOEngine& e, EngineOutcome& o) {
             // The arguments come as status, then order: "2" goes to status and "asc" to order.
             return e.gainClassListFilterByStudentCode("S01", "2", "asc", o.item(), o.failure());
         },
         "/imserver/class/getmyclass.do",
         {{"studentCode", "S01"}, {"order", "asc"}, {"status", "2"}, {"sign", OperationCase::any}},
         "item",
         Course},
        {"class list with an empty status",
         [](KAVOEngine& e, EngineOutcome& o) {
             // An empty status is left out just like an absent one, while the order goes out
             // exactly as given, in upper case.
             return e.gainClassListFilterByStudentCode("S01", "", "DESC", o.item(), o.failure());
         },
         "/imserver/class/getmyclass.do",
         {{"studentCode", "S01"}, {"order", "DESC"}, {"sign", OperationCase::any}},
         "item",
         Course},
        {"chat token",
         [](KAVOEngine& e, EngineOutcome& o) { return e.gainRongCloudToken("7", o.item(), o.failure()); },
         "/imserver/student/gettoken.do",
         {{"userId", "7"}, {"mobile", ""}, {"appCode", "kavo_student"}, {"osType", "1"}}},
        {"sync",
         [](KAVOEngine& e, EngineOutcome& o) { return e.syncStudents("r7", o.item(), o.failure()); },
         "/imserver/student/sync.do",
         {{"userId", "r7"}}},
        {"class info",
         [](KAVOEngine& e, EngineOutcome& o) { return e.gainClassInfo("C1", o.item(), o.failure()); },
         "/imserver/class/getclassinfo.do",
         {{"classCode", "C1"}}},
        {"app version",
         [](KAVOEngine& e, EngineOutcome& o) {
             // Two arguments become three fields, so the engine supplies one of them itself.
             return e.gainAppVersionWithAppCode("kavo_student", "1", o.item(), o.failure());
         },
         "/imserver/appversion/getversion.do",
         {{"appCode", "kavo_student"}, {"osType", "1"}, {"appVersionResultType", "1"}}},
        {"all class members",
         [](KAVOEngine& e, EngineOutcome& o) {
             // Sends the same fields as the "class members" row; only the path tells the two
             // operations apart.
             return e.getCrowdMemberWithClassCode("C1", "12", o.item(), o.failure());
         },
         "/imserver/class/getallmember.do",
         {{"classCode", "C1"}, {"schoolId", "12"}}},
        {"chat user",
         [](KAVOEngine& e, EngineOutcome& o) { return e.gainRCIMInfo("r7", o.item(), o.failure()); },
         "/imserver/message/getinfobyid.do",
         {{"rongyunId", "r7"}}},
    };
    expectOperations(server, engine, cases, payload);
}

TEST_F(IMServerOperationsTest, ClassListPassesNoCountAndSignsWithTheCourseKey) {
    Value rows = Value::Array{Value::Dictionary{{"code", "C1"}}, Value::Dictionary{{"code", "C2"}}};
    // The reply carries a DataCount of 2 beside the rows, yet the outcome must keep the "item"
    // shape, with the whole array as its payload.
    server.reply("/imserver/class/getmyclass.do",
                 ScriptedReply::json(
                     Value::Dictionary{{"status", 1}, {"message", "ok"}, {"DataCount", 2}, {"data", rows}}));
    EngineOutcome outcome;
    // "0" is a real status and must be sent, unlike the empty string, which is left out.
    engine.gainClassListFilterByStudentCode("S01", "0", std::nullopt, outcome.item(), outcome.failure());
    ASSERT_TRUE(outcome.wait());
    EXPECT_EQ(outcome.shape, "item");
    EXPECT_EQ(outcome.resultCode, 1);
    EXPECT_EQ(outcome.payload, rows);

    // The signature is the course rule over the sorted, lower-cased pairs and the course key.
    auto request = server.requests().at(0);
    std::string key = Bundle::main().stringForInfoDictionaryKey("KAVOSigningKeys.course");
    // The pairs are sorted by name, so "status" comes before "studentcode", and S01 becomes s01.
    // The key is appended last as appkey, outside the sorting, and sign itself takes no part.
    std::string text = "status=0&studentcode=s01&appkey=" + key;
    // Only the key can still change here, as the rest is already lower case. The unsigned char
    // parameter matters because tolower is undefined for negative values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_EQ(request.field("sign"), Sign::createMD5String(text, true));
}
