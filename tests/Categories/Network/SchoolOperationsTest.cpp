/*
 * Runs one table of calls against the school engine and checks, for each row, the request that
 * leaves and the answer that comes back. A row pairs a lambda that makes the call with the path,
 * form fields, signature kind and query it must produce, and with any result that differs from the
 * usual one. The fixture pins the clock and the time zone first, because one of the forms carries
 * the current time. The test body only builds the table; a shared helper then receives the server,
 * the engine, the rows and a common reply and does the checking.
 */
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/Date.h"
#include "SchoolOperationTable.h"
#include "support/DeviceSettings.h"

namespace {

using std::nullopt;

// Holds the values that the table and the helper share. The members are const and are initialised
// in declaration order, so payload has to stay above standardReply, which embeds it. GoogleTest
// builds a new fixture object for each test.
class SchoolOperationsTest : public EngineTest {
protected:
    // The base class is set up first and the clock is switched last. 1456795800000 ms is 01:30 UTC
    // on 1 March 2016, which is 09:30 in the UTC+8 zone chosen below. That is the time the area
    // search row expects in its form.
    void SetUp() override {
        EngineTest::SetUp();
        Clock::useManual(Date::fromMillisecondsSince1970(1456795800000)->timePoint());
    }
    // Undoes SetUp in reverse order. Without the return to system time, the manual clock would
    // stay in force for tests that run later in the same process.
    void TearDown() override {
        Clock::useSystem();
        EngineTest::TearDown();
    }

    // As a member, this is constructed before SetUp runs and lives until after TearDown, so the
    // zone covers the whole test. Another zone would shift the expected local time: 01:30 UTC
    // reads as 09:30 only at UTC+8.
    ScopedDeviceSettings device{"Asia/Shanghai"};
    // The usual answer, placed under "Data" in the standard reply and also handed to the helper as
    // the expected payload. Using one object for both keeps the two from drifting apart. The
    // Chinese file name takes non-ASCII text through the reply as well as through the forms.
    const Value payload = Value::Array{Value::Dictionary{{"FileId", "F1"}, {"FileName", "函数"}}};
    // Every envelope's keys at once, so each operation shows which of them it reads: the course,
    // exam and area envelopes "State"/"Error", the subjects call "message", the avatar form
    // "Status"/"message".
    const Value standardReply = Value::Dictionary{{"State", 1},        {"Error", "ok"},  {"Status", 2},
                                                  {"message", "小写"}, {"DataCount", 7}, {"Data", payload}};
    // The student record for the exam calls. They take it as a structured value, but the form must
    // carry it as JSON text, so the expected field is computed from this same object.
    const Value userInfo =
        Value::Dictionary{{"ClassNo", "3"}, {"UserCode", "S01"}, {"UserId", "42"}, {"UserName", "李雷"}};
    // One answered question for the save-answers rows. It goes in as an array and must come out as
    // JSON text in the "BatchData" field.
    const Value batch =
        Value::Array{Value::Dictionary{{"answer", "A"}, {"question_id", "Q1"}, {"score", "5"}}};
};

}  // namespace

// A single test walks through the whole table, so a new operation needs a new row and not a new
// test. The .name of a row is what tells it apart from its neighbours, several of which make the
// same call with other arguments.
TEST_F(SchoolOperationsTest, EachOperationSendsItsFormAndAnswersWithItsCallback) {
    using enum SchoolOperationCase::Signature;
    // Made with the same serialiser that the rows use for "BatchData", so the expected text does
    // not depend on a key order written out by hand here.
    const std::string userInfoJson = toJsonString(userInfo);
    // Rows use designated initialisers, which C++ accepts only in the order the struct declares
    // its fields, so keep the sequence seen here: .shape after .fields, and .signature before
    // .query, .reply, .resultCode, .message and .payload. Fields a row leaves out take the
    // struct's defaults. "method" and "appid" are in the expected form although no call passes
    // them, so the engine has to add them.
    const std::vector<SchoolOperationCase> cases = {
        // Study lists and statistics.
        {.name = "resource list",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // All ten values differ, so a swapped pair of arguments would show up in the
                 // form. The "2" must land in "isread", the "0" in "orderbydatedes", the "3" in
                 // "pageindex" and the "10" in "pagesize".
                 return e.gainStudentResourceListFromClassAndSubscriptionWithStudentCode(
                     "S01", "12", "7", "1", "函数", "数学", "2", "0", "3", "10", o.list(), o.failure());
             },
         .path = "/Index",
         .fields = {{"method", "GetStudentResourceListFromClassAndSubscription"},
                    {"appid", "5004"},
                    {"schoolid", "12"},
                    {"studentcode", "S01"},
                    {"userId", "7"},
                    {"resourcetype", "1"},
                    {"filename", "函数"},
                    {"subject", "数学"},
                    {"isread", "2"},
                    {"orderbydatedes", "0"},
                    {"pageindex", "3"},
                    {"pagesize", "10"}},
         .shape = "list"},
        {.name = "resource list since a time, no filters",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // The three empty strings stand where the file name, subject and read filter go,
                 // and the expected form has no field for them at all. A "0" is not treated as
                 // empty: "orderbydatedes" is still sent. The time is a ready-made string that
                 // reaches "timestamp" unchanged, milliseconds included.
                 return e.gainStudentResourceListFromClassAndSubscriptionWithTimeStamp(
                     "S01", "12", "7", "1", "", "", "", "0", "1", "10", "2016-03-01 09:30:00.000", o.list(),
                     o.failure());
             },
         .path = "/Index",
         .fields = {{"method", "GetStudentResourceListFromClassAndSubscriptionWithTimeStamp"},
                    {"appid", "5004"},
                    {"schoolid", "12"},
                    {"studentcode", "S01"},
                    {"userId", "7"},
                    {"resourcetype", "1"},
                    {"orderbydatedes", "0"},
                    {"pageindex", "1"},
                    {"pagesize", "10"},
                    {"timestamp", "2016-03-01 09:30:00.000"}},
         .shape = "list"},
        {.name = "video list",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // Takes no resource type, so the file name follows directly after the user ID.
                 // The "2" travels as "isview" here, where the resource list calls its filter
                 // "isread".
                 return e.gainStudentVideoListFromClassAndSubscriptionWithStudentCode(
                     "S01", "12", "7", "函数", "数学", "2", "0", "3", "10", o.list(), o.failure());
             },
         .path = "/Index",
         .fields = {{"method", "GetStudentVideoListFromClassAndSubscription"},
                    {"appid", "5004"},
                    {"schoolid", "12"},
                    {"studentcode", "S01"},
                    {"userId", "7"},
                    {"filename", "函数"},
                    {"subject", "数学"},
                    {"isview", "2"},
                    {"orderbydatedes", "0"},
                    {"pageindex", "3"},
                    {"pagesize", "10"}},
         .shape = "list"},
        {.name = "video list since a time",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // Only the file name and subject are blank, so "isview" stays in the form. The
                 // time given is the Unix epoch as local time at UTC+8, which is why it reads
                 // 08:00 and not midnight.
                 return e.gainStudentVideoListFromClassAndSubscriptionWithTimeStamp(
                     "S01", "12", "7", "", "", "2", "0", "3", "10", "1970-01-01 08:00:00.000", o.list(),
                     o.failure());
             },
         .path = "/Index",
         .fields = {{"method", "GetStudentVideoListFromClassAndSubscriptionWithTimeStamp"},
                    {"appid", "5004"},
                    {"schoolid", "12"},
                    {"studentcode", "S01"},
                    {"userId", "7"},
                    {"isview", "2"},
                    {"orderbydatedes", "0"},
                    {"pageindex", "3"},
                    {"pagesize", "10"},
                    {"timestamp", "1970-01-01 08:00:00.000"}},
         .shape = "list"},
        {.name = "test list",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // The argument order differs from the resource and video lists: school before
                 // student, and page index and size before the filters. So "3" and "10" come
                 // fourth and fifth here, yet end up in the same "pageindex" and "pagesize"
                 // fields.
                 return e.gainExamListByStudentFromClassAndSubscriptionWithSchoolID(
                     "12", "S01", "7", "3", "10", "函数", "数学", "2", "0", o.list(), o.failure());
             },
         .path = "/Index",
         .fields = {{"method", "GetExamListByStudentFromClassAndSubscription"},
                    {"appid", "5004"},
                    {"schoolid", "12"},
                    {"studentcode", "S01"},
                    {"userId", "7"},
                    {"filename", "函数"},
                    {"subject", "数学"},
                    {"isread", "2"},
                    {"orderbydatedes", "0"},
                    {"pageindex", "3"},
                    {"pagesize", "10"}},
         .shape = "list"},
        {.name = "test list since a time",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // Keeps the order of the plain test list and adds the time at the end. The blank
                 // file name and subject vanish from the form, while the read filter "2" and the
                 // order flag "0" remain.
                 return e.gainExamListByStudentFromClassAndSubscriptionWithTimeStamp(
                     "12", "S01", "7", "3", "10", "", "", "2", "0", "2016-03-01 09:30:00.000", o.list(),
                     o.failure());
             },
         .path = "/Index",
         .fields = {{"method", "GetExamListByStudentFromClassAndSubscriptionWithTimeStamp"},
                    {"appid", "5004"},
                    {"schoolid", "12"},
                    {"studentcode", "S01"},
                    {"userId", "7"},
                    {"isread", "2"},
                    {"orderbydatedes", "0"},
                    {"pageindex", "3"},
                    {"pagesize", "10"},
                    {"timestamp", "2016-03-01 09:30:00.000"}},
         .shape = "list"},
        {.name = "files of one class",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // The empty ninth argument leaves no trace in the form. The last two are the
                 // order flag and then the view filter: "1" becomes "orderbydatedes" and "2"
                 // becomes "isview". A file type of "0" is sent like any other value. The school
                 // key is spelt "schoolId" in this form.
                 return e.gainMyClassDataWithStudentCode("S01", "12", "C1", "7", "0", "函数", "3", "10", "",
                                                         "1", "2", o.list(), o.failure());
             },
         .path = "/Index",
         .fields = {{"method", "GetClassStuffListByStudent"},
                    {"appid", "5004"},
                    {"schoolId", "12"},
                    {"studentcode", "S01"},
                    {"classcode", "C1"},
                    {"userId", "7"},
                    {"filetype", "0"},
                    {"filename", "函数"},
                    {"pageindex", "3"},
                    {"pagesize", "10"},
                    {"orderbydatedes", "1"},
                    {"isview", "2"}},
         .shape = "list"},
        {.name = "files of one class, second form",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // Reaches the same remote method as the row before, but with another argument
                 // order and the key "schoolid" in lower case. Here the view filter "2" comes
                 // before the order flag "1", the reverse of the other call, so the two cannot be
                 // exchanged by changing the name alone.
                 return e.gainClassStuffListWithStudentCode("S01", "C1", "7", "12", "0", "函数", "数学", "2",
                                                            "1", "3", "10", o.list(), o.failure());
             },
         .path = "/Index",
         .fields = {{"method", "GetClassStuffListByStudent"},
                    {"appid", "5004"},
                    {"schoolid", "12"},
                    {"classcode", "C1"},
                    {"studentcode", "S01"},
                    {"userId", "7"},
                    {"filetype", "0"},
                    {"filename", "函数"},
                    {"subject", "数学"},
                    {"isview", "2"},
                    {"orderbydatedes", "1"},
                    {"pageindex", "3"},
                    {"pagesize", "10"}},
         .shape = "list"},
        {.name = "class statistics hand on a count",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // Answers through the list callback although it takes no paging arguments. The
                 // standard reply holds a "DataCount" of 7, which gives this operation a count to
                 // hand on.
                 return e.GetClassStatisticsEntityByStudentWithStudentCode("S01", "12", "C1", o.list(),
                                                                           o.failure());
             },
         .path = "/Index",
         .fields = {{"method", "GetClassStatisticsEntityByStudent"},
                    {"appid", "5004"},
                    {"schoolid", "12"},
                    {"studentcode", "S01"},
                    {"classcode", "C1"}},
         .shape = "list"},
        {.name = "subjects read their message from \"message\"",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // The standard reply has both "Error" with "ok" and "message" with "小写".
                 // Expecting the second shows that this call skips the key the other course
                 // operations read.
                 return e.gainSubjectByStudentWithUserid("7", "12", "S01", o.item(), o.failure());
             },
         .path = "/Index",
         .fields = {{"method", "GetSubjectByStudent"},
                    {"appid", "5004"},
                    {"userid", "7"},
                    {"schoolid", "12"},
                    {"studentcode", "S01"}},
         .message = "小写"},
        {.name = "subjects without \"message\" have the default message",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // This reply has an "Error" text but no "message". The expected result is the
                 // engine's default text and not "ok", so there is no fallback from one key to the
                 // other. "Data" is a bare string here and must arrive as it is, without being an
                 // array.
                 return e.gainSubjectByStudentWithUserid("7", "12", "S01", o.item(), o.failure());
             },
         .path = "/Index",
         .fields = {{"method", "GetSubjectByStudent"},
                    {"appid", "5004"},
                    {"userid", "7"},
                    {"schoolid", "12"},
                    {"studentcode", "S01"}},
         .reply = ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Error", "ok"}, {"Data", "数学"}}),
         .message = "服务器异常",
         .payload = "数学"},
        {.name = "video details",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // The smallest form in the table: one argument, sent as "videoId", next to the
                 // two fields the engine adds itself.
                 return e.gainVideoDetailInfoWithVideoID("V9", o.item(), o.failure());
             },
         .path = "/Index",
         .fields = {{"method", "GetVideoDetailInfoByVideoId"}, {"appid", "5004"}, {"videoId", "V9"}}},
        {.name = "newest items with a student code",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // After school, student and user come three start and end pairs, for resources,
                 // videos and tests in that order. The starts all differ and the ends are one
                 // second apart (09:30:00, 09:30:01, 09:30:02), so a mixed-up pair would put a
                 // visibly wrong time in a field.
                 return e.gainLatestResourceVideoExamStatistics(
                     "12", "S01", "7", "2016-01-01 00:00:00.000", "2016-03-01 09:30:00.000",
                     "2016-01-02 00:00:00.000", "2016-03-01 09:30:01.000", "1970-01-01 08:00:00.000",
                     "2016-03-01 09:30:02.000", o.item(), o.failure());
             },
         .path = "/Index",
         .fields = {{"method", "GetLatestResourceVideoExamStatistics"},
                    {"appid", "5004"},
                    {"userId", "7"},
                    {"schoolid", "12"},
                    {"studentcode", "S01"},
                    {"resourcestartdate", "2016-01-01 00:00:00.000"},
                    {"resourceenddate", "2016-03-01 09:30:00.000"},
                    {"videostartdate", "2016-01-02 00:00:00.000"},
                    {"videoenddate", "2016-03-01 09:30:01.000"},
                    {"examstartdate", "1970-01-01 08:00:00.000"},
                    {"examenddate", "2016-03-01 09:30:02.000"}}},
        {.name = "newest items without a student code",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // An absent student code removes the "studentcode" field, in contrast to the
                 // school "0", which is an ordinary value and is sent. The six times are those of
                 // the previous row, so the two forms differ only in these two fields.
                 return e.gainLatestResourceVideoExamStatistics(
                     "0", nullopt, "7", "2016-01-01 00:00:00.000", "2016-03-01 09:30:00.000",
                     "2016-01-02 00:00:00.000", "2016-03-01 09:30:01.000", "1970-01-01 08:00:00.000",
                     "2016-03-01 09:30:02.000", o.item(), o.failure());
             },
         .path = "/Index",
         .fields = {{"method", "GetLatestResourceVideoExamStatistics"},
                    {"appid", "5004"},
                    {"userId", "7"},
                    {"schoolid", "0"},
                    {"resourcestartdate", "2016-01-01 00:00:00.000"},
                    {"resourceenddate", "2016-03-01 09:30:00.000"},
                    {"videostartdate", "2016-01-02 00:00:00.000"},
                    {"videoenddate", "2016-03-01 09:30:01.000"},
                    {"examstartdate", "1970-01-01 08:00:00.000"},
                    {"examenddate", "2016-03-01 09:30:02.000"}}},

        // Comments, favourites, praise, feedback and logs.
        {.name = "comment list",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // The "0" is the parent comment and is sent as "parentId", not dropped. Page
                 // index comes before page size: "2" and then "10".
                 return e.gainCommentListWithSourceID("R5", "1", "class", "0", "2", "10", o.list(),
                                                      o.failure());
             },
         .path = "/Index",
         .fields = {{"method", "GetCommentList"},
                    {"appid", "5004"},
                    {"sourceid", "R5"},
                    {"sourcetype", "1"},
                    {"sourceattr", "class"},
                    {"parentId", "0"},
                    {"pageindex", "2"},
                    {"pagesize", "10"}},
         .shape = "list"},
        {.name = "add comment",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // Ten strings in a row, so the order needs care: user, school, parent, source,
                 // student code, name, user type, source type, attribute, text. The "1" is the
                 // user type and the "2" after it the source type. The comment contains "&", which
                 // separates fields in a URL-encoded form, so the row also shows that the text
                 // arrives whole and in one field.
                 return e.addCommentWithUserID("7", "12", "0", "R5", "S01", "李雷", "1", "2", "subscription",
                                               "讲得好 & 清楚", o.item(), o.failure());
             },
         .path = "/Index",
         .fields = {{"method", "AddComment"},
                    {"appid", "5004"},
                    {"sourceAttribute", "subscription"},
                    {"sourceId", "R5"},
                    {"sourceType", "2"},
                    {"comment", "讲得好 & 清楚"},
                    {"parentId", "0"},
                    {"userId", "7"},
                    {"username", "李雷"},
                    {"schoolId", "12"},
                    {"usertype", "1"},
                    {"usercode", "S01"}}},
        {.name = "favourites, logged",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // Page size comes before page index, the opposite of most lists above: "10" is
                 // the size and "2" the index. This row is also marked as logged, which is why the
                 // helper is given access to the log lines.
                 return e.gainFileStoreListWithUserID("7", "0", "函数", "10", "2", o.list(), o.failure());
             },
         .path = "/Index",
         .fields = {{"method", "GetFileStoreListByUserId"},
                    {"appid", "5004"},
                    {"userId", "7"},
                    {"fileType", "0"},
                    {"name", "函数"},
                    {"pageSize", "10"},
                    {"pageIndex", "2"}},
         .shape = "list",
         .logged = true},
        {.name = "favourites without a name",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // A blank name drops the "name" field, while the file type "0" stays. The log
                 // expectation is the same with or without a name.
                 return e.gainFileStoreListWithUserID("7", "0", "", "10", "1", o.list(), o.failure());
             },
         .path = "/Index",
         .fields = {{"method", "GetFileStoreListByUserId"},
                    {"appid", "5004"},
                    {"userId", "7"},
                    {"fileType", "0"},
                    {"pageSize", "10"},
                    {"pageIndex", "1"}},
         .shape = "list",
         .logged = true},
        {.name = "add favourite",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // The "C1" and "class" that follow the user ID are sent as "code" and "from". The
                 // item itself comes fifth and goes out as "fileid", with its type last.
                 return e.addFileStoreWithUserID("7", "C1", "class", "12", "R5", "1", o.item(), o.failure());
             },
         .path = "/Index",
         .fields = {{"method", "AddFileStore"},
                    {"appid", "5004"},
                    {"userid", "7"},
                    {"code", "C1"},
                    {"from", "class"},
                    {"schoolid", "12"},
                    {"fileid", "R5"},
                    {"filetype", "1"}}},
        {.name = "remove favourite",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // Removal does not mirror the keys of adding. The item is sent as "id" and not
                 // "fileid", and its origin as "attribute" and not "from". No class code or school
                 // is needed.
                 return e.deleteFileStoreWithID("R5", "1", "7", "class", o.item(), o.failure());
             },
         .path = "/Index",
         .fields = {{"method", "DeleteFileStore"},
                    {"appid", "5004"},
                    {"userid", "7"},
                    {"id", "R5"},
                    {"filetype", "1"},
                    {"attribute", "class"}}},
        {.name = "add praise without a client",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // An empty client string means no "client" field. The engine puts no default in
                 // its place, unlike feedback, where it supplies a client itself.
                 return e.addPraiseWithUserID("7", "12", "R5", "5", "2", "subscription", "", o.item(),
                                              o.failure());
             },
         .path = "/Index",
         .fields = {{"method", "AddPraise"},
                    {"appid", "5004"},
                    {"schoolId", "12"},
                    {"userid", "7"},
                    {"usertype", "5"},
                    {"sourceid", "R5"},
                    {"sourcefiletype", "2"},
                    {"attribute", "subscription"}}},
        {.name = "add praise with a client",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // The same call with the last argument filled in, which adds exactly one field,
                 // "client". User type, file type and attribute also change from the previous row,
                 // so none of them can be a constant inside the engine.
                 return e.addPraiseWithUserID("7", "12", "R5", "1", "3", "class", "ios", o.item(),
                                              o.failure());
             },
         .path = "/Index",
         .fields = {{"method", "AddPraise"},
                    {"appid", "5004"},
                    {"schoolId", "12"},
                    {"userid", "7"},
                    {"usertype", "1"},
                    {"sourceid", "R5"},
                    {"sourcefiletype", "3"},
                    {"attribute", "class"},
                    {"client", "ios"}}},
        {.name = "remove praise, logged",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // Takes the item first and the user third, while adding praise starts with the
                 // user. The type is called "filetype" here and "sourcefiletype" there, and
                 // neither school nor user type is sent.
                 return e.deletePraiseWithID("R5", "2", "7", "class", o.item(), o.failure());
             },
         .path = "/Index",
         .fields = {{"method", "DeletePraise"},
                    {"appid", "5004"},
                    {"id", "R5"},
                    {"filetype", "2"},
                    {"userid", "7"},
                    {"attribute", "class"}},
         .logged = true},
        {.name = "feedback",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // The caller gives only the user, school and text. "client" with "iOSAPP" is
                 // filled in by the engine and cannot be chosen through this call. A school of "0"
                 // is still sent.
                 return e.addFeedBackWithUser_id("7", "0", "太慢了", o.item(), o.failure());
             },
         .path = "/Index",
         .fields = {{"method", "AddFeedBack"},
                    {"appid", "5004"},
                    {"userid", "7"},
                    {"schoolId", "0"},
                    {"content", "太慢了"},
                    {"client", "iOSAPP"}}},
        {.name = "resource read, logged",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // Goes to "/Resource" and not to the "/Index" path used so far. The form mixes
                 // "studentcode" with "classCode" and "schoolId", so the keys have to be copied
                 // exactly and not normalised.
                 return e.addResourceReadStatusLogWithResid("R5", "12", "S01", "C1", "kavo", o.item(),
                                                            o.failure());
             },
         .path = "/Resource",
         .fields = {{"method", "AddResourceReadStatusLog"},
                    {"appid", "5004"},
                    {"resid", "R5"},
                    {"schoolId", "12"},
                    {"studentcode", "S01"},
                    {"classCode", "C1"},
                    {"fromSource", "kavo"}},
         .logged = true},
        {.name = "subscribed file viewed",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // Uses the "/Subscrib" path, whose spelling is part of the expected request. The
                 // user type "5" is passed by the caller here, while following an account always
                 // sends "1" in these rows.
                 return e.addSubScriberFileViewHistoryWithuserId("7", "5", "SF3", o.item(), o.failure());
             },
         .path = "/Subscrib",
         .fields = {{"method", "AddSubScriberFileViewHistory"},
                    {"appid", "5004"},
                    {"userId", "7"},
                    {"userType", "5"},
                    {"subFileId", "SF3"}}},
        {.name = "class video view",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // School and video come first, then the student, the source and the name. The
                 // name travels as "studentname" in lower case although its neighbour is
                 // "studentCode".
                 return e.addViewHistoryWithschoolId("12", "CV4", "S01", "kavo", "李雷", o.item(),
                                                     o.failure());
             },
         .path = "/ClassVideo",
         .fields = {{"method", "AddViewHistory"},
                    {"appid", "5004"},
                    {"schoolId", "12"},
                    {"classVideoId", "CV4"},
                    {"studentCode", "S01"},
                    {"fromSource", "kavo"},
                    {"studentname", "李雷"}}},
        {.name = "class video view update",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // Refers to an earlier view by its history ID, the last argument. The duration
                 // sits third, between the video and the student code, and is sent as the string
                 // "95". The student's name is not part of an update.
                 return e.updateViewHistoryWithschoolId("12", "CV4", "95", "S01", "kavo", "H8", o.item(),
                                                        o.failure());
             },
         .path = "/ClassVideo",
         .fields = {{"method", "UpdateViewHistory"},
                    {"appid", "5004"},
                    {"schoolId", "12"},
                    {"classVideoId", "CV4"},
                    {"viewDuration", "95"},
                    {"studentCode", "S01"},
                    {"fromSource", "kavo"},
                    {"viewHistoryId", "H8"}}},
        {.name = "class test done",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // Shares the "/Index" path but capitalises most of its keys: "UserID",
                 // "ClassCode", "StudentCode" and "ExamId", next to a plain "schoolId".
                 return e.addClassExamHistoryWithuserId("7", "12", "C1", "S01", "E6", o.item(), o.failure());
             },
         .path = "/Index",
         .fields = {{"method", "AddClassExamHistory"},
                    {"appid", "5004"},
                    {"UserID", "7"},
                    {"schoolId", "12"},
                    {"ClassCode", "C1"},
                    {"StudentCode", "S01"},
                    {"ExamId", "E6"}}},

        // Subscriptions.
        {.name = "files of followed accounts without a subject",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // The empty sixth argument is the subject and leaves no field, while the "1"
                 // after it must still reach "OrderByDateDes". A blank value therefore never
                 // shifts the ones behind it.
                 return e.gainSubscriberFileListByUserId("7", "2", "2", "1", "函数", "", "1", "3", "10",
                                                         o.list(), o.failure());
             },
         .path = "/Subscrib",
         .fields = {{"method", "GetSubscriberFileListByUserId"},
                    {"appid", "5004"},
                    {"userid", "7"},
                    {"fileType", "2"},
                    {"isread", "2"},
                    {"showall", "1"},
                    {"filename", "函数"},
                    {"OrderByDateDes", "1"},
                    {"pageindex", "3"},
                    {"pagesize", "10"}},
         .shape = "list"},
        {.name = "followed accounts, logged",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // The caller passes only the user. The engine asks for page 1 with a size of
                 // 1000, so a single request covers up to 1000 accounts and there is no way to ask
                 // for a second page through this call.
                 return e.gainSubscribtionListWithUserID("7", o.list(), o.failure());
             },
         .path = "/Subscrib",
         .fields = {{"method", "GetSubscribtionListByUserId"},
                    {"appid", "5004"},
                    {"userid", "7"},
                    {"pageindex", "1"},
                    {"pagesize", "1000"}},
         .shape = "list",
         .logged = true},
        {.name = "account search",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // Page 1 and size 1000 are fixed here too. Though the reply may hold several
                 // accounts, it is delivered through the item callback, so the caller gets the
                 // data without a count.
                 return e.gainSubscribtionListByFuzzyQueryWithUserID("7", "2", "测试", o.item(), o.failure());
             },
         .path = "/Subscrib",
         .fields = {{"method", "GetSubscribtionListByFuzzyQuery"},
                    {"appid", "5004"},
                    {"userid", "7"},
                    {"isrecommendedflag", "2"},
                    {"pageindex", "1"},
                    {"pagesize", "1000"},
                    {"fuzzy", "测试"}}},
        {.name = "account search without a keyword",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // A blank keyword removes "fuzzy" and nothing else; the recommended flag and the
                 // fixed paging are still sent.
                 return e.gainSubscribtionListByFuzzyQueryWithUserID("7", "1", "", o.item(), o.failure());
             },
         .path = "/Subscrib",
         .fields = {{"method", "GetSubscribtionListByFuzzyQuery"},
                    {"appid", "5004"},
                    {"userid", "7"},
                    {"isrecommendedflag", "1"},
                    {"pageindex", "1"},
                    {"pagesize", "1000"}}},
        {.name = "follow",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // The integer chooses the remote method, and 0 means follow: it sends
                 // "AddAttention". The user type "1" is added by the engine.
                 return e.attentionWithUserID("7", "SUB1", 0, o.item(), o.failure());
             },
         .path = "/Subscrib",
         .fields = {{"method", "AddAttention"},
                    {"appid", "5004"},
                    {"userid", "7"},
                    {"usertype", "1"},
                    {"subcribcode", "SUB1"}}},
        {.name = "unfollow",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // The same call with 1 sends "CancelAttention". Apart from "method" the form
                 // equals that of the follow row, so the flag itself is never sent as a field.
                 return e.attentionWithUserID("7", "SUB1", 1, o.item(), o.failure());
             },
         .path = "/Subscrib",
         .fields = {{"method", "CancelAttention"},
                    {"appid", "5004"},
                    {"userid", "7"},
                    {"usertype", "1"},
                    {"subcribcode", "SUB1"}}},
        {.name = "files of one account",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // The account code comes before the user. The caller chooses the page, here "2",
                 // but the page size of 10 is set by the engine.
                 return e.gainSubscriberFileListBySubscriberCode("SUB1", "7", "2", o.list(), o.failure());
             },
         .path = "/Subscrib",
         .fields = {{"method", "GetSubscriberFileListBySubscriberCode"},
                    {"appid", "5004"},
                    {"userid", "7"},
                    {"pageindex", "2"},
                    {"pagesize", "10"},
                    {"subScriberCode", "SUB1"}},
         .shape = "list"},

        // Users, calendar, classes and areas: no count even when the reply has one.
        {.name = "user type",
         .call = [](KAVOEngine& e,
                    EngineOutcome& o) { return e.gainUserTypeWithUserId("7", o.item(), o.failure()); },
         .path = "/User",
         .fields = {{"method", "GetUserTypeByUserId"}, {"appid", "5004"}, {"userid", "7"}}},
        {.name = "bind student code",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // The name comes first in the call and then the code, user and email. User type
                 // "1" is not an argument; the engine adds it.
                 return e.bindStudentCodeByStudentName("李雷", "S01", "7", "l@x.cn", o.item(), o.failure());
             },
         .path = "/User",
         .fields = {{"method", "BindStudentCodeByStudentName"},
                    {"appid", "5004"},
                    {"studentcode", "S01"},
                    {"userId", "7"},
                    {"usertype", "1"},
                    {"email", "l@x.cn"},
                    {"studentName", "李雷"}}},
        {.name = "lesson calendar",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // School and student are the whole request: no month or date range is sent to
                 // narrow the calendar. The answer uses the item callback.
                 return e.gainStudentLessonEntityListWithSchoolID("12", "S01", o.item(), o.failure());
             },
         .path = "/Calendar",
         .fields = {{"method", "GetStudentLessonEntityList"},
                    {"appid", "5004"},
                    {"schoolId", "12"},
                    {"studentCode", "S01"}}},
        {.name = "all classes of a teacher",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // Asks for everything in one request by fixing page 1 and a size of 9999. The
                 // status "2" stands between the teacher and the school in the argument list.
                 return e.gainClassListFilterByTeacherCode("T3", "2", "12", o.item(), o.failure());
             },
         .path = "/Class",
         .fields = {{"method", "GetClassListFilterByTeacherCode"},
                    {"appid", "5004"},
                    {"teachercode", "T3"},
                    {"classstatus", "2"},
                    {"schoolid", "12"},
                    {"pageindex", "1"},
                    {"pagesize", "9999"}}},
        {.name = "a teacher's classes without direction or keyword",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // The two missing values are handled differently. The empty keyword drops its
                 // field, but the absent direction is replaced by "desc". The remote method is the
                 // one used just above, yet this call lets the caller page and spells its keys in
                 // camel case, such as "teacherCode".
                 return e.gainClassListOfTeacher("12", "T3", "", "0", "1", "20", nullopt, o.item(),
                                                 o.failure());
             },
         .path = "/Class",
         .fields = {{"method", "GetClassListFilterByTeacherCode"},
                    {"appid", "5004"},
                    {"schoolId", "12"},
                    {"teacherCode", "T3"},
                    {"classStatus", "0"},
                    {"pageIndex", "1"},
                    {"pageSize", "20"},
                    {"direc", "desc"}}},
        {.name = "a teacher's classes in ascending order",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // With both optional values given, the keyword gets its field and "asc" takes the
                 // place of the default direction.
                 return e.gainClassListOfTeacher("12", "T3", "数学", "2", "2", "20", "asc", o.item(),
                                                 o.failure());
             },
         .path = "/Class",
         .fields = {{"method", "GetClassListFilterByTeacherCode"},
                    {"appid", "5004"},
                    {"schoolId", "12"},
                    {"teacherCode", "T3"},
                    {"keyword", "数学"},
                    {"classStatus", "2"},
                    {"pageIndex", "2"},
                    {"pageSize", "20"},
                    {"direc", "asc"}}},
        {.name = "class detail",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // The class comes before the school in the call. Both keys start with a capital
                 // in this form, unlike the "schoolId" of the teacher's list.
                 return e.getClassDetailByClassCode("C1", "12", o.item(), o.failure());
             },
         .path = "/Class",
         .fields = {{"method", "GetClassDetailByClassCode"},
                    {"appid", "5004"},
                    {"SchoolId", "12"},
                    {"ClassCode", "C1"}}},
        {.name = "class search as the results screen asks",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // The four blanks are the begin and end times, and none of them leaves a field.
                 // The period "-1" is sent as it is, since only blank strings are left out. Page
                 // and size come from the caller here, at the end of the list.
                 return e.getWTFClassListBySchoolId("1", "7", "A2", "3", "-1", "", "", "", "", "1", "10000",
                                                    o.item(), o.failure());
             },
         .path = "/Class",
         .fields = {{"method", "GetWTFClassList"},
                    {"appid", "5004"},
                    {"schoolId", "1"},
                    {"grade", "7"},
                    {"areaCode", "A2"},
                    {"Quarter", "3"},
                    {"period", "-1"},
                    {"pageIndex", "1"},
                    {"pageSize", "10000"}}},
        {.name = "class search with times",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // The four time values read as hour and minute pairs: "8" and "30" for the
                 // beginning, "10" and "0" for the end, so 8:30 to 10:00. The end minute "0" must
                 // be sent; leaving it out as if it were blank would lose part of the time.
                 return e.getWTFClassListBySchoolId("1", "7", "A2", "3", "4", "8", "30", "10", "0", "1",
                                                    "10000", o.item(), o.failure());
             },
         .path = "/Class",
         .fields = {{"method", "GetWTFClassList"},
                    {"appid", "5004"},
                    {"schoolId", "1"},
                    {"grade", "7"},
                    {"areaCode", "A2"},
                    {"Quarter", "3"},
                    {"period", "4"},
                    {"beginHour", "8"},
                    {"beginMin", "30"},
                    {"endHour", "10"},
                    {"endMin", "0"},
                    {"pageIndex", "1"},
                    {"pageSize", "10000"}}},
        {.name = "areas of a school",
         .call = [](KAVOEngine& e,
                    EngineOutcome& o) { return e.getAreaListBySchoolId("1", o.item(), o.failure()); },
         .path = "/Area",
         .fields = {{"method", "GetAreaListBySchoolId"},
                    {"appid", "5004"},
                    {"SchoolId", "1"},
                    {"PageIndex", "1"},
                    {"PageSize", "10000"}}},

        // Exam service: Method and Sign in the query, the student as JSON text in the form.
        {.name = "test paper",
         .call =
             [this](KAVOEngine& e, EngineOutcome& o) {
                 // This lambda captures this because it reads userInfo from the fixture, and so do
                 // the other exam rows. The calls must therefore run while the fixture is alive,
                 // which holds as the table is used up inside the test body. The operation name is
                 // in the query and not in a "method" field.
                 return e.gainExamPaperWithUserInfo(userInfo, "P1", o.item(), o.failure());
             },
         .path = "/exam/ApiMobile",
         .fields = {{"UserInfo", userInfoJson}, {"Paper_id", "P1"}},
         .signature = Exam,
         .query = examQuery("Exam_Paper")},
        {.name = "own paper",
         .call =
             [this](KAVOEngine& e, EngineOutcome& o) {
                 // Differs from the previous row in its ID key, "Test_id" for "Paper_id", and in
                 // the operation name, whose lower-case "my" has to match.
                 return e.gainExamMyPaperWithUserInfo(userInfo, "T2", o.item(), o.failure());
             },
         .path = "/exam/ApiMobile",
         .fields = {{"UserInfo", userInfoJson}, {"Test_id", "T2"}},
         .signature = Exam,
         .query = examQuery("Exam_myPaper")},
        {.name = "save answers passes the whole reply",
         .call =
             [this](KAVOEngine& e, EngineOutcome& o) {
                 // The expected payload is the complete standard reply and not just its "Data". A
                 // caller can thus read "State" and "Error" beside the data.
                 return e.examSaveAnswerWithUserInfo(userInfo, "E6", batch, o.item(), o.failure());
             },
         .path = "/exam/ApiMobile",
         .fields = {{"UserInfo", userInfoJson}, {"BatchData", toJsonString(batch)}, {"Exam_id", "E6"}},
         .signature = Exam,
         .query = examQuery("Exam_saveAnswer"),
         .payload = standardReply},
        {.name = "save answers with a null Data still passes the reply",
         .call =
             [this](KAVOEngine& e, EngineOutcome& o) {
                 // "Data" is present but null, and the whole reply is still passed on, so it is
                 // the presence of the key that counts and not its value. The empty "Error" gives
                 // an empty message; the default text does not replace it.
                 return e.examSaveAnswerWithUserInfo(userInfo, "E6", batch, o.item(), o.failure());
             },
         .path = "/exam/ApiMobile",
         .fields = {{"UserInfo", userInfoJson}, {"BatchData", toJsonString(batch)}, {"Exam_id", "E6"}},
         .signature = Exam,
         .query = examQuery("Exam_saveAnswer"),
         .reply = ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Error", ""}, {"Data", nullptr}}),
         .message = "",
         .payload = Value::Dictionary{{"State", 1}, {"Error", ""}, {"Data", nullptr}}},
        {.name = "save answers without Data has no payload",
         .call =
             [this](KAVOEngine& e, EngineOutcome& o) {
                 // Without a "Data" key there is nothing to pass on and the payload is an empty
                 // Value, even though the reply has other fields. "State" 0 and the "Error" text
                 // still come through as result code and message.
                 return e.examSaveAnswerWithUserInfo(userInfo, "E6", batch, o.item(), o.failure());
             },
         .path = "/exam/ApiMobile",
         .fields = {{"UserInfo", userInfoJson}, {"BatchData", toJsonString(batch)}, {"Exam_id", "E6"}},
         .signature = Exam,
         .query = examQuery("Exam_saveAnswer"),
         .reply = ScriptedReply::json(Value::Dictionary{{"State", 0}, {"Error", "已提交"}}),
         .resultCode = 0,
         .message = "已提交",
         .payload = Value()},
        {.name = "report",
         .call =
             [this](KAVOEngine& e, EngineOutcome& o) {
                 // The ID key here is "myExamId", with no underscore, unlike "Paper_id", "Test_id"
                 // and "Exam_id" in the exam calls before it.
                 return e.gainExamReportWithUserInfo(userInfo, "M4", o.item(), o.failure());
             },
         .path = "/exam/ApiMobile",
         .fields = {{"UserInfo", userInfoJson}, {"myExamId", "M4"}},
         .signature = Exam,
         .query = examQuery("Exam_report")},
        {.name = "analyses",
         .call =
             [this](KAVOEngine& e, EngineOutcome& o) {
                 // The form is identical to that of the report; only the operation name in the
                 // query separates the two requests.
                 return e.gainExamAnalysesWithUserInfo(userInfo, "M4", o.item(), o.failure());
             },
         .path = "/exam/ApiMobile",
         .fields = {{"UserInfo", userInfoJson}, {"myExamId", "M4"}},
         .signature = Exam,
         .query = examQuery("Exam_analyses")},

        // Avatar and area-search services.
        {.name = "avatar form upload reads \"Status\" and \"message\", never a payload",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // The standard reply has "State" 1 and "Status" 2, and the expected code of 2
                 // shows which one is read. It also has a "Data" value, yet the payload must be
                 // empty. The image is passed as text and sent unchanged in "file1".
                 return e.uploadHeaderImage("42", "iVBORw0KGgo=", o.item(), o.failure());
             },
         .path = "/API_NrvApp/uploadAvatar",
         .fields = {{"userId", "42"}, {"file1", "iVBORw0KGgo="}},
         .signature = Avatar,
         .resultCode = 2,
         .message = "小写",
         .payload = Value()},
        {.name = "portrait URL",
         .call = [](KAVOEngine& e,
                    EngineOutcome& o) { return e.gainPortraitUrlFromUserID("42", o.item(), o.failure()); },
         .path = "/API_User/avatar",
         .fields = {},
         .signature = None,
         .httpMethod = "GET",
         .query = {{"userId", "42"}, {"size", "middle"}},
         .reply = ScriptedReply::raw(200, "image/x-unknown", "http://img.example/42.png"),
         .message = "请求成功",
         .payload = "http://img.example/42.png"},
        {.name = "area search",
         .call =
             [](KAVOEngine& e, EngineOutcome& o) {
                 // The two codes do not get fields of their own: they are packed as JSON text into
                 // "paramJson", city first. "timestamp" is not an argument but the pinned clock in
                 // local time, without milliseconds: 01:30 UTC becomes 09:30:00. The form uses
                 // another "appid" than the course calls.
                 return e.gainAreaByCodeWithCityID("021", "310104", o.item(), o.failure());
             },
         .path = "/Mirta/CityArea/Area.ashx",
         .fields = {{"method", "Area.GetAreaByCode"},
                    {"appid", "9001"},
                    {"paramJson", R"({"cityId":"021","areaCode":"310104"})"},
                    {"timestamp", "2016-03-01 09:30:00"}},
         .signature = None},
    };
    // Rows without a .reply or .payload of their own fall back on the standard reply and payload
    // given here. A row such as the portrait URL replaces both, because its answer is plain text
    // and not a JSON envelope. The log is passed as a function and not as a list, so the helper
    // can read it after the calls have run.
    expectSchoolOperations(server, engine, cases, ScriptedReply::json(standardReply), payload,
                           [this] { return logLines(); });
}
