/*
 * Scripts a fake school server with a demo school's classes, files, videos, tests, lessons and
 * people. The seed function enrols two students, one bound to a student code and one not, passes
 * them to the account seeding, then registers the study-list and class replies. Small functions
 * build the rows from one shared class table and a SchoolClock; the responders keep copies of them
 * and filter by the request's fields. Replies come in two envelopes, a course one with State,
 * Error and Data and an im one with status, message and data.
 */
#include "support/DemoSchool.h"

#include <functional>
#include <string>
#include <vector>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/DateFormatter.h"
#include "support/DemoSchoolAccounts.h"
#include "support/ServiceChecks.h"

namespace {

const char* const kDemoPassword = "kavo2016";
// isTheStudent compares requests with this code and boundStudent puts it in the account's user
// type. The two have to agree, or the bound account would no longer match the seeded rows.
const char* const kStudentCode = "S2016101";
const int kSchoolId = 1;
// Shared by the study-list calls; the method name passed beside it tells their replies apart.
const char* const kIndexPath = "/Index";

// Date texts of the school's services, `hoursAgo` before the seeding. Lesson and class times are
// the school's (+0800); what the study lists publish is read in the device's zone, which is the
// demo school's own.
class SchoolClock {
public:
    // The current moment is taken once, so texts from one clock are measured from the same instant
    // however much later they are asked for. The two formatters share a pattern and differ only in
    // zone.
    SchoolClock()
        : now_(Date::now()),
          local_(kDateFormat, TimeZone::defaultTimeZone(), Locale::currentLocale()),
          school_(kDateFormat, TimeZone::forSecondsFromGMT(8 * 3600), Locale::currentLocale()) {}

    // Negative hours reach into the future: -24 * 7 gives the text for a week from now.
    std::string hoursAgo(double hours) const { return local_.stringFromDate(before(hours)); }
    std::string schoolHoursAgo(double hours) const { return school_.stringFromDate(before(hours)); }

private:
    static constexpr const char* kDateFormat = "yyyy-MM-dd HH:mm:ss";

    // The sign is flipped because the interval is added: 3 hours ago adds -10800 seconds, and -2
    // hours ago adds 7200.
    Date before(double hours) const { return now_.dateByAddingTimeInterval(-hours * 3600); }

    Date now_;
    DateFormatter local_;
    DateFormatter school_;
};

// The defaults make a success reply, State 1 with an empty Error. A refusal passes 0 and a text,
// with null data.
ScriptedReply courseReply(const Value& data, int state = 1, const std::string& error = "") {
    Value::Dictionary body{{"State", state}, {"Error", error}, {"Data", data}};
    // Only lists carry a count, so a dictionary or null reply has no DataCount key, while an empty
    // list still has one of 0.
    if (data.isArray()) body["DataCount"] = static_cast<int64_t>(data.count());
    return ScriptedReply::json(body);
}

// This envelope reports status 1 whatever the data, so a lookup that finds nothing shows it by
// null or an empty array in data.
ScriptedReply imReply(const Value& data) {
    return ScriptedReply::json(Value::Dictionary{{"status", 1}, {"message", "成功"}, {"data", data}});
}

// A course responder that answers only signed requests.
FakeSchoolServer::Responder signedCourse(std::function<ScriptedReply(const RecordedRequest&)> answer) {
    // The signature is checked on each request before the wrapped responder runs. The responder is
    // moved into the returned lambda and so lives as long as it does; an unsigned request gets
    // State 0 with null data and never reaches it.
    return [answer = std::move(answer)](const RecordedRequest& request) {
        if (!hasCourseSignature(request)) return courseReply(Value(), 0, "签名错误");
        return answer(request);
    };
}

bool isTheStudent(const RecordedRequest& request, const char* codeField) {
    // The field name is a parameter because the calls spell it differently: the study lists read
    // "studentcode", the class and calendar calls "studentCode". A request without the field does
    // not match.
    return request.field(codeField) == kStudentCode;
}

// The rows of the first page that match the request's file-name search and subject filter.
Value pageOf(const std::vector<Value>& rows, const RecordedRequest& request, const char* nameKey) {
    Value::Array page;
    // A missing pageindex counts as the first page. Any value other than "1" gives an empty array,
    // because the first page already holds every matching row, however many there are.
    if (request.field("pageindex").value_or("1") != "1") return page;
    std::string name = request.field("filename").value_or("");
    std::string subject = request.field("subject").value_or("");
    for (const Value& row : rows) {
        // An empty filter lets all rows through. The subject must match exactly, while the name
        // may match anywhere in the text, and a row has to pass both: subject "数学" with filename
        // "函数" keeps "函数的单调性讲义", but subject "物理" with the same filename drops it.
        if (!subject.empty() && row["Subject"].string() != subject) continue;
        if (!name.empty() && row[nameKey].string().find(name) == std::string::npos) continue;
        page.push_back(row);
    }
    return page;
}

struct SchoolClass {
    std::string code;
    std::string name;
    std::string subject;
    // Also used by seedClasses as an index into an array of three, so a value outside 0 to 2 would
    // write past its end.
    int status;  // 0 in class, 1 finished, 2 not started
    std::string printTime;
    std::string printAddress;
};

const std::vector<SchoolClass>& classes() {
    // Built on first use and kept until the program ends, so references into it, such as those in
    // the row tables below, stay valid. The order matters too: resources, videos, tests and
    // lessons pick their class by position, so add a new class at the end or their rows move to
    // another class.
    static const std::vector<SchoolClass> list{
        {"C1601", "高一数学提高班", "数学", 0, "每周六 09:00-11:00", "青石坊校区 301 教室"},
        {"C1602", "高一物理同步班", "物理", 0, "每周日 14:00-16:00", "青石坊校区 205 教室"},
        {"C1503", "初三英语冲刺班", "英语", 1, "每周三 18:30-20:30", "青石坊校区 102 教室"},
    };
    return list;
}

Value classRow(const SchoolClass& c, const SchoolClock& clock) {
    // A finished class ran from 200 to 90 days ago and has had 16 of its 16 lessons. Any other
    // status gives a class that began 40 days ago, ends 70 days from now and has had 6 lessons.
    bool finished = c.status == 1;
    return Value::Dictionary{{"name", c.name},
                             {"code", c.code},
                             {"printTime", c.printTime},
                             {"printAddress", c.printAddress},
                             {"capacity", 30},
                             {"totalLessonCount", 16},
                             {"hasOutLessonCount", finished ? 16 : 6},
                             {"beginDate", clock.schoolHoursAgo(finished ? 24 * 200 : 24 * 40)},
                             {"endDate", clock.schoolHoursAgo(finished ? 24 * 90 : -24 * 70)}};
}

// Rows go newest first, here 3, 26 and 120 hours old. statistics takes the first one as the
// newest, so a more recent file belongs at the top.
std::vector<Value> resources(const SchoolClock& clock) {
    struct Row {
        int id;
        const char* name;
        const char* extension;
        // A reference is enough, as the class table outlives this function; the row built below
        // takes its texts from it.
        const SchoolClass& schoolClass;
        double hoursAgo;
        int isRead;
    } rows[] = {
        {501, "函数的单调性讲义", "pdf", classes()[0], 3, 0},
        {502, "物理必修一知识框架", "docx", classes()[1], 26, 0},
        {503, "英语听力练习一", "mp3", classes()[2], 24 * 5, 1},
    };
    std::vector<Value> list;
    for (const Row& r : rows) {
        // One number serves as Id, ResourceId and SourceId. Subject and ResourceName are the keys
        // pageOf filters on, and ClassCode is what the list of one class is picked by, so renaming
        // any of them here breaks those filters.
        list.push_back(Value::Dictionary{{"Attribute", "class"},
                                         {"ClassCode", r.schoolClass.code},
                                         {"ClassName", r.schoolClass.name},
                                         {"CreateTime", clock.hoursAgo(r.hoursAgo)},
                                         {"KeyColor", "1"},
                                         {"KeyWord", r.schoolClass.subject},
                                         {"ResourceExtension", r.extension},
                                         {"ResourceName", r.name},
                                         {"ResourcePreviewUrl", ""},
                                         {"ResourceTypeName", "讲义"},
                                         {"ResourceUrl", ""},
                                         {"Subject", r.schoolClass.subject},
                                         {"CommentedCount", 2},
                                         {"DownLoadCount", 12},
                                         {"HasPraised", 0},
                                         {"HasStored", 0},
                                         {"Id", r.id},
                                         {"IsRead", r.isRead},
                                         {"PraisedCount", 5},
                                         {"ResourceId", r.id},
                                         {"ResourceType", 1},
                                         {"SchoolId", kSchoolId},
                                         {"SourceId", r.id},
                                         {"StoredCount", 1},
                                         {"ViewCount", 40}});
    }
    return list;
}

// Newest first as well, since statistics reads the first row: 5 hours old, then 30.
std::vector<Value> videos(const SchoolClock& clock) {
    struct Row {
        const char* id;
        const char* name;
        const SchoolClass& schoolClass;
        double hoursAgo;
        int isView;
    } rows[] = {
        {"V701", "集合与函数概念", classes()[0], 5, 0},
        {"V702", "牛顿第一定律", classes()[1], 30, 1},
    };
    std::vector<Value> list;
    // Starts one below the first number, as ++id runs before each use. The rows get 701 and 702,
    // in step with V701 and V702 only while the table keeps this order.
    int id = 700;
    for (const Row& r : rows) {
        // Some codes are derived: video V701 gets ClassVideoId "CVV701", and class C1601 gets
        // CourseCode "KC1601", the same form lessons uses. MyViewCount reuses isView, so a viewed
        // video has used one view of its limit of 10.
        list.push_back(Value::Dictionary{{"Attribute", "class"},
                                         {"ClassCode", r.schoolClass.code},
                                         {"ClassName", r.schoolClass.name},
                                         {"CreateTime", clock.hoursAgo(r.hoursAgo)},
                                         {"KeyColor", "2"},
                                         {"KeyWord", r.schoolClass.subject},
                                         {"CourseCode", "K" + r.schoolClass.code},
                                         {"CourseName", r.schoolClass.name},
                                         {"VideoUrl", ""},
                                         {"VideoName", r.name},
                                         {"Subject", r.schoolClass.subject},
                                         {"VideoId", r.id},
                                         {"ClassVideoId", std::string("CV") + r.id},
                                         {"CommentedCount", 1},
                                         {"HasPraised", 0},
                                         {"HasStored", 0},
                                         {"Id", ++id},
                                         {"IsView", r.isView},
                                         {"PraisedCount", 3},
                                         {"LimitViewCount", 10},
                                         {"MyViewCount", r.isView},
                                         {"OutOfCount", 0},
                                         {"SchoolId", kSchoolId},
                                         {"StoredCount", 0},
                                         {"ViewCount", 18}});
    }
    return list;
}

// Newest first again, 8 hours and then 3 days old, for the sake of statistics.
std::vector<Value> tests(const SchoolClock& clock) {
    struct Row {
        const char* examId;
        const char* name;
        const SchoolClass& schoolClass;
        double hoursAgo;
        // Held as text because the tests send IsRead as "0" or "1", while the resources send a
        // number.
        const char* isRead;
    } rows[] = {
        {"E801", "函数单元测试", classes()[0], 8, "0"},
        {"E802", "力学小测", classes()[1], 24 * 3, "1"},
    };
    std::vector<Value> list;
    int id = 800;
    for (const Row& r : rows) {
        // A test begins at the moment it was created and ends seven days after the clock's moment,
        // so both are running when the server is seeded. The exam id doubles as SourceId.
        list.push_back(Value::Dictionary{{"Attribute", "class"},
                                         {"BeginDate", clock.hoursAgo(r.hoursAgo)},
                                         {"ClassCode", r.schoolClass.code},
                                         {"ClassName", r.schoolClass.name},
                                         {"CommentedCount", 0},
                                         {"CreateTime", clock.hoursAgo(r.hoursAgo)},
                                         {"EndDate", clock.hoursAgo(-24 * 7)},
                                         {"ExamId", r.examId},
                                         {"ExamName", r.name},
                                         {"HasPraised", 0},
                                         {"HasStored", 0},
                                         {"Id", ++id},
                                         {"IsRead", r.isRead},
                                         {"PraisedCount", 0},
                                         {"SchoolId", kSchoolId},
                                         {"StoredCount", 0},
                                         {"Subject", r.schoolClass.subject},
                                         {"KeyColor", "3"},
                                         {"KeyWord", r.schoolClass.subject},
                                         {"SourceId", r.examId}});
    }
    return list;
}

// The newest item of each kind, as the study hub's statistics report them.
Value statistics(const std::vector<Value>& resourceRows, const std::vector<Value>& videoRows,
                 const std::vector<Value>& testRows) {
    // Each list must hold at least one row, because the first is read without a check. FileType is
    // 1 for resources, 2 for videos and 3 for tests. With the rows above, the first entry names
    // "函数的单调性讲义", has a TotalCount of 3 and was created 3 hours ago.
    return Value::Array{
        Value::Dictionary{{"FileType", 1},
                          {"FileName", resourceRows[0]["ResourceName"]},
                          {"TotalCount", static_cast<int64_t>(resourceRows.size())},
                          {"Created", resourceRows[0]["CreateTime"]}},
        Value::Dictionary{{"FileType", 2},
                          {"FileName", videoRows[0]["VideoName"]},
                          {"TotalCount", static_cast<int64_t>(videoRows.size())},
                          {"Created", videoRows[0]["CreateTime"]}},
        Value::Dictionary{{"FileType", 3},
                          {"FileName", testRows[0]["ExamName"]},
                          {"TotalCount", static_cast<int64_t>(testRows.size())},
                          {"Created", testRows[0]["CreateTime"]}},
    };
}

// The portrait address is made from the server passed in, so it points at the running fake host
// and not at a fixed one.
Value teacher(const FakeSchoolServer& server) {
    return Value::Dictionary{{"userId", "40001"},
                             {"code", "T1001"},
                             {"name", "李老师"},
                             {"nickName", "李老师"},
                             {"portrait", server.url("/images/teacher-40001.png")},
                             {"rongYunId", "rc40001"},
                             {"schoolId", kSchoolId},
                             {"sex", "1"},
                             {"status", "0"},
                             {"topFlag", "1"}};
}

Value classmates(const FakeSchoolServer& server) {
    Value::Array list;
    struct Person {
        const char* userId;
        const char* code;
        const char* name;
    } people[] = {{"30011", "S2016111", "张小雨"}, {"30012", "S2016112", "陈一鸣"}};
    for (const auto& [userId, code, name] : people) {
        // The same id fills myId and userId and names the portrait, so 30011 gives
        // "/images/30011.png". The std::string around the first part is needed because two plain
        // character pointers cannot be joined with +.
        list.push_back(Value::Dictionary{{"myId", userId},
                                         {"code", code},
                                         {"email", ""},
                                         {"name", name},
                                         {"nickName", name},
                                         {"portrait", server.url(std::string("/images/") + userId + ".png")},
                                         {"schoolId", kSchoolId},
                                         {"sex", "0"},
                                         {"userId", userId}});
    }
    return list;
}

Value lessons(const SchoolClock& clock) {
    Value::Array list;
    int lessonNo = 7;
    // Three lessons of the first class, numbered 7, 8 and 9: six days ago, two hours from now and
    // seven days from now. The end takes 2 off hoursAgo, which is two hours later, so the lesson
    // that begins at -2 ends at -4, four hours from now.
    for (const double hoursAgo : {24.0 * 6, -2.0, -24.0 * 7}) {
        const SchoolClass& c = classes()[0];
        // The order of the first two entries matters. A braced list is evaluated left to right, so
        // Id reads lessonNo before LessonNo raises it, and the first lesson gets 907 and 7;
        // swapped, its Id would be 908.
        list.push_back(Value::Dictionary{{"Id", 900 + lessonNo},
                                         {"LessonNo", lessonNo++},
                                         {"SectBegin", clock.schoolHoursAgo(hoursAgo)},
                                         {"SectEnd", clock.schoolHoursAgo(hoursAgo - 2)},
                                         {"ClassName", c.name},
                                         {"ClassCode", c.code},
                                         {"BeginDate", clock.schoolHoursAgo(24 * 40)},
                                         {"EndDate", clock.schoolHoursAgo(-24 * 70)},
                                         {"PrintAddress", c.printAddress},
                                         {"PrintTime", c.printTime},
                                         {"CourseCode", "K" + c.code},
                                         {"CourseName", c.name},
                                         {"Teachers", "李老师"}});
    }
    return list;
}

void seedStudyLists(FakeSchoolServer& server, const SchoolClock& clock) {
    // The rows are built once, so their times stay fixed from the seeding on. The responders below
    // capture copies, since these locals are gone by the time requests arrive.
    auto resourceRows = resources(clock);
    auto videoRows = videos(clock);
    auto testRows = tests(clock);
    // Both names get the same responder, so the variant with a time stamp returns the same rows
    // and is not narrowed by any time.
    for (const char* method : {"GetStudentResourceListFromClassAndSubscription",
                               "GetStudentResourceListFromClassAndSubscriptionWithTimeStamp"}) {
        server.reply(kIndexPath, method, signedCourse([resourceRows](const RecordedRequest& request) {
                         // Another student, or a request naming none, gets a successful empty list
                         // and not an error, so an account without the code sees no files but no
                         // failure either.
                         if (!isTheStudent(request, "studentcode")) return courseReply(Value::Array{});
                         return courseReply(pageOf(resourceRows, request, "ResourceName"));
                     }));
    }
    for (const char* method : {"GetStudentVideoListFromClassAndSubscription",
                               "GetStudentVideoListFromClassAndSubscriptionWithTimeStamp"}) {
        server.reply(kIndexPath, method, signedCourse([videoRows](const RecordedRequest& request) {
                         if (!isTheStudent(request, "studentcode")) return courseReply(Value::Array{});
                         return courseReply(pageOf(videoRows, request, "VideoName"));
                     }));
    }
    for (const char* method : {"GetExamListByStudentFromClassAndSubscription",
                               "GetExamListByStudentFromClassAndSubscriptionWithTimeStamp"}) {
        server.reply(kIndexPath, method, signedCourse([testRows](const RecordedRequest& request) {
                         if (!isTheStudent(request, "studentcode")) return courseReply(Value::Array{});
                         return courseReply(pageOf(testRows, request, "ExamName"));
                     }));
    }
    server.reply(kIndexPath, "GetClassStuffListByStudent",
                 signedCourse([resourceRows](const RecordedRequest& request) {
                     // The rows are narrowed to one class first and then go through pageOf for
                     // search and paging; C1602, for example, leaves only file 502. The student is
                     // not looked at here, and a missing class code matches no row.
                     std::string classCode = request.field("classcode").value_or("");
                     std::vector<Value> ofClass;
                     for (const Value& row : resourceRows) {
                         if (row["ClassCode"].string() == classCode) ofClass.push_back(row);
                     }
                     return courseReply(pageOf(ofClass, request, "ResourceName"));
                 }));
    // Computed from the very rows the lists serve, so the hub's totals and newest names agree with
    // what the lists show.
    Value latest = statistics(resourceRows, videoRows, testRows);
    server.reply(kIndexPath, "GetLatestResourceVideoExamStatistics",
                 signedCourse([latest](const RecordedRequest& request) {
                     return courseReply(isTheStudent(request, "studentcode") ? latest : Value::Array{});
                 }));
    // Built by hand because courseReply would write an Error key and a DataCount, and this reply
    // has neither.
    server.reply(kIndexPath, "GetSubjectByStudent", signedCourse([](const RecordedRequest&) {
                     // This one call carries its message under "message".
                     return ScriptedReply::json(Value::Dictionary{
                         {"State", 1}, {"message", ""}, {"Data", Value::Array{"数学", "物理", "英语"}}});
                 }));
    server.reply(kIndexPath, "GetVideoDetailInfoByVideoId", signedCourse([](const RecordedRequest& request) {
                     // The id is echoed without a lookup, so V701 gives "cc-V701" and an unknown
                     // id is answered just the same. The details sit one level deeper than usual,
                     // in a "data" inside Data.
                     std::string id = request.field("videoId").value_or("");
                     return courseReply(Value::Dictionary{
                         {"data", Value::Dictionary{{"id", id}, {"cc_id", "cc-" + id}, {"cc_image_0", ""}}}});
                 }));
    server.reply(kIndexPath, "GetClassStatisticsEntityByStudent",
                 signedCourse([](const RecordedRequest& request) {
                     std::string code = request.field("classcode").value_or("");
                     // The counts are constants, the same for each class, and are not derived from
                     // the row lists; changing those lists does not change them.
                     for (const SchoolClass& c : classes()) {
                         if (c.code != code) continue;
                         return courseReply(Value::Dictionary{{"SchoolId", kSchoolId},
                                                              {"ClassCode", c.code},
                                                              {"ClassName", c.name},
                                                              {"ResCount", 1},
                                                              {"ResReadCount", 0},
                                                              {"VideoCount", 1},
                                                              {"VideoViewCount", 0},
                                                              {"ExamCount", 1},
                                                              {"ExamPercent", "0"}});
                     }
                     // An unknown or missing class code is still a success, State 1, with null
                     // Data.
                     return courseReply(Value());
                 }));
}

void seedClasses(FakeSchoolServer& server, const SchoolClock& clock) {
    Value::Array rowsByStatus[3];
    Value::Array allRows;
    for (const SchoolClass& c : classes()) {
        // Each class goes into the group of its own status and into the full list, both in table
        // order.
        rowsByStatus[c.status].push_back(classRow(c, clock));
        allRows.push_back(classRow(c, clock));
    }
    // The local array is copied into a vector owned by the responder, which runs long after this
    // function has returned. An unsigned call is refused in the course envelope, although the
    // answers themselves use the im one.
    server.reply("/imserver/class/getmyclass.do", "",
                 signedCourse([rowsByStatus = std::vector<Value::Array>(rowsByStatus, rowsByStatus + 3),
                               allRows](const RecordedRequest& request) {
                     if (!isTheStudent(request, "studentCode")) return imReply(Value::Array{});
                     auto status = request.field("status");
                     // No status field means all classes. Status "0" gives C1601 and C1602, "1"
                     // gives C1503 and "2" an empty group; any other text, a blank one included,
                     // falls through to the empty array below.
                     if (!status) return imReply(allRows);
                     for (size_t s = 0; s < rowsByStatus.size(); ++s) {
                         if (*status == std::to_string(s)) return imReply(rowsByStatus[s]);
                     }
                     return imReply(Value::Array{});
                 }));
    // Neither signature nor student is checked here. A class code that is missing or unknown ends
    // the loop without a match and gives null data, still with status 1.
    server.reply("/imserver/class/getclassinfo.do", "", [clock](const RecordedRequest& request) {
        for (const SchoolClass& c : classes()) {
            if (request.field("classCode") != c.code) continue;
            return imReply(Value::Dictionary{{"code", c.code},
                                             {"name", c.name},
                                             {"latitude", "31.2304"},
                                             {"longitude", "121.4737"},
                                             {"printAddress", c.printAddress}});
        }
        return imReply(Value());
    });
    server.reply("/Calendar", "GetStudentLessonEntityList",
                 signedCourse([clock](const RecordedRequest& request) {
                     // The lessons are rebuilt for each request, but from the captured clock, so
                     // repeated calls return the same times and do not drift with the real one.
                     if (!isTheStudent(request, "studentCode")) return courseReply(Value::Array{});
                     return courseReply(lessons(clock));
                 }));

    // Built once and used for both the people lists and the class members, so the same teacher and
    // classmates appear in each. These are fixed replies: signature, student, class and page
    // number make no difference to them.
    Value teachers = Value::Array{teacher(server)};
    Value mates = classmates(server);
    for (const char* path : {"/imserver/teacher/getmyteacher.do", "/imserver/teacher/getmyteacherforpage.do"})
        server.reply(path, imReply(teachers));
    for (const char* path :
         {"/imserver/student/getmyclassmate.do", "/imserver/student/getmyclassmateforpage.do"})
        server.reply(path, imReply(mates));
    Value members = Value::Dictionary{{"teacherList", teachers}, {"studentList", mates}};
    for (const char* path : {"/imserver/class/getmember.do", "/imserver/class/getallmember.do"})
        server.reply(path, imReply(members));
}

}  // namespace

namespace DemoSchool {

// What makes this student bound is userType, whose Code is the one the seeded lists answer to.
SchoolStudent boundStudent(const FakeSchoolServer& server) {
    SchoolStudent student;
    student.loginName = "13800138000";
    student.password = kDemoPassword;
    // The token's expiry lies 30 days ahead of the call, since negative hours count forward, so it
    // has not run out when a test starts.
    student.account = Value::Dictionary{{"UserId", "30001"},
                                        {"AccessToken", "demo-access-30001"},
                                        {"Sign", "demo-sign-30001"},
                                        {"AccessTokenExpireTime", SchoolClock().hoursAgo(-24 * 30)},
                                        {"LoginToken", "demo-login-30001"},
                                        {"Mobile", "13800138000"},
                                        {"HideMobile", "138****8000"},
                                        {"Email", "xiaoka@example.com"},
                                        {"HideEmail", "xia****@example.com"},
                                        {"NickName", "小卡"}};
    student.userType = Value::Dictionary{{"BindDate", SchoolClock().hoursAgo(24 * 60)},
                                         {"Code", kStudentCode},
                                         {"Type", 1},
                                         {"schoolId", kSchoolId},
                                         {"StudentName", "王小卡"}};
    student.chat =
        Value::Dictionary{{"realId", "rc30001"}, {"userId", "30001"}, {"token", "demo-token-30001"}};
    student.portraitUrl = server.url("/images/rc30001.png");
    return student;
}

// userType is left as the struct makes it, so this account has no student code and matches none of
// the seeded rows. The rest mirrors boundStudent with its own ids and an empty email.
SchoolStudent unboundStudent(const FakeSchoolServer& server) {
    SchoolStudent student;
    student.loginName = "13800138001";
    student.password = kDemoPassword;
    student.account = Value::Dictionary{{"UserId", "30002"},
                                        {"AccessToken", "demo-access-30002"},
                                        {"Sign", "demo-sign-30002"},
                                        {"AccessTokenExpireTime", SchoolClock().hoursAgo(-24 * 30)},
                                        {"LoginToken", "demo-login-30002"},
                                        {"Mobile", "13800138001"},
                                        {"HideMobile", "138****8001"},
                                        {"Email", ""},
                                        {"HideEmail", ""},
                                        {"NickName", "新同学"}};
    student.chat =
        Value::Dictionary{{"realId", "rc30002"}, {"userId", "30002"}, {"token", "demo-token-30002"}};
    student.portraitUrl = server.url("/images/rc30002.png");
    return student;
}

void seed(FakeSchoolServer& server) {
    // The account desk enrols new students with the same script for as long as the server runs.
    auto school = std::make_shared<SchoolScript>(server);
    // One list is both enrolled and handed to the account seeding, so the two work with the same
    // students. The bound one comes first.
    std::vector<SchoolStudent> students{boundStudent(server), unboundStudent(server)};
    for (const auto& student : students) school->enrol(student);
    DemoSchoolAccounts::seed(server, school, students);

    // The current version is the one the app's bundle carries, so no update is offered.
    Value bundleVersion(Bundle::main().stringForInfoDictionaryKey("CFBundleVersion"));
    // The bundle's version is read as a number for buildCode.
    server.reply("/imserver/appversion/getversion.do", "",
                 imReply(Value::Array{Value::Dictionary{{"status", 1},
                                                        {"buildCode", bundleVersion.integer()},
                                                        {"url", ""},
                                                        {"updateType", 0},
                                                        {"description", ""}}}));
    // Both seedings share one clock, so study lists, class dates and lessons are counted from the
    // same instant.
    SchoolClock clock;
    seedStudyLists(server, clock);
    seedClasses(server, clock);
}

}  // namespace DemoSchool
