/*
 * Fills a fake school server with one consistent set of demo data and the scripted replies that
 * serve it: two students, study lists, lessons, teachers, chat, channels, favourites and playback.
 * The rows of the study lists are built once and handed to the list replies and to the services
 * for favourites, reads, tests and class materials, so that an id means the same item throughout.
 * The replies outlive the seeding, so they hold copies or shared pointers and work out what
 * depends on the request when it comes. The order in the seeding matters: the accounts come before
 * the services that are given them, and comments, praise, favourites and reads before the counts
 * built from them.
 */
#include "demo-school/DemoSchool.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/DateFormatter.h"
#include "demo-school/DemoSchoolAccounts.h"
#include "demo-school/DemoSchoolChannels.h"
#include "demo-school/DemoSchoolChat.h"
#include "demo-school/DemoSchoolClassNames.h"
#include "demo-school/DemoSchoolClasses.h"
#include "demo-school/DemoSchoolComments.h"
#include "demo-school/DemoSchoolEnrolment.h"
#include "demo-school/DemoSchoolFavourites.h"
#include "demo-school/DemoSchoolMaterials.h"
#include "demo-school/DemoSchoolPlayback.h"
#include "demo-school/DemoSchoolPortraits.h"
#include "demo-school/DemoSchoolPraise.h"
#include "demo-school/DemoSchoolReads.h"
#include "demo-school/DemoSchoolReplies.h"
#include "demo-school/DemoSchoolRosters.h"
#include "demo-school/DemoSchoolTeachers.h"
#include "demo-school/DemoSchoolTests.h"
#include "demo-school/DemoSchoolVideos.h"
#include "demo-school/KnownAccounts.h"
#include "demo-school/SchoolServices.h"
#include "demo-school/SignatureChecks.h"

namespace {

using SchoolServices::kIndexPath;

const char* const kDemoPassword = "kavo2016";
// The source types by which comments and praise name the items of the study lists.
const char* const kResourceType = "1";
const char* const kVideoType = "2";
const char* const kTestType = "3";
const std::string kFilesPath = "/Resources/files/";

using DemoSchool::Channel;
using DemoSchool::channels;

// Date texts of the school's services, `hoursAgo` before the seeding. Lesson and class times are
// the school's (+0800); what the study lists publish is read in the device's zone, which is the
// demo school's own.
class SchoolClock {
public:
    // The present is taken once, so that texts from one clock and its copies keep their distances
    // from each other, however late a reply asks for them.
    SchoolClock()
        : now_(Date::now()),
          local_(kDateFormat, TimeZone::defaultTimeZone(), Locale::currentLocale()),
          school_(kDateFormat, TimeZone::forSecondsFromGMT(8 * 3600), Locale::currentLocale()) {}

    // A negative count lies ahead: hoursAgo(-24 * 30) is thirty days after the seeding, as the
    // access tokens' expiry uses it.
    std::string hoursAgo(double hours) const { return local_.stringFromDate(before(hours)); }
    std::string schoolText(const Date& date) const { return school_.stringFromDate(date); }

private:
    // Each part has a fixed width, largest unit first, so these texts sort as their times do;
    // publishedWithin compares them as plain strings.
    static constexpr const char* kDateFormat = "yyyy-MM-dd HH:mm:ss";

    // Three hours ago becomes an interval of -10800 seconds.
    Date before(double hours) const { return now_.dateByAddingTimeInterval(-hours * 3600); }

    Date now_;
    DateFormatter local_;
    DateFormatter school_;
};

ScriptedReply imReply(const Value& data) {
    return DemoSchoolReplies::im(data);
}

using DemoSchoolReplies::pageOf;
using DemoSchoolReplies::course;
using DemoSchoolReplies::kSchoolId;
using DemoSchoolReplies::kStudentCode;
using DemoSchoolReplies::signedCourse;

// A request without the field is not the student's, as an empty optional equals no value. The
// field's name is passed in because the services spell it differently: "studentcode" for the study
// lists, "studentCode" for the calendar.
bool isTheStudent(const RecordedRequest& request, const char* codeField) {
    return request.field(codeField) == kStudentCode;
}

// The file at its URL on `server`, and a page at its preview address.
void serveFile(FakeSchoolServer& server, const Value& row, const char* urlKey, const char* nameKey,
               const char* extensionKey) {
    // The row's address must begin with the server's base URL, since replies are registered by
    // path: cutting that length off the address of item 501 leaves "/Resources/files/501.pdf".
    // Nothing checks the prefix.
    std::string name = row[nameKey].string();
    server.reply(row[urlKey].string().substr(server.baseURL().size()),
                 DemoSchool::studyFile(row[extensionKey].string(), name));
    DemoSchool::servePreviewPage(server, row["ResourcePreviewUrl"].string(), name);
}

using DemoSchool::StudentClass;

const std::vector<StudentClass>& classes() {
    return DemoSchool::studentClasses();
}

// Newest first: three recent ones, then older ones a day apart over the three subjects.
std::vector<Value> resources(const SchoolClock& clock, const FakeSchoolServer& server) {
    // The rows refer to classes 0 to 3, so the student must have at least four, and the references
    // need the list behind classes() to stay in place while this runs. A new row belongs where its
    // hours put it, as the callers take the first row for the newest and do not sort.
    struct Row {
        int id;
        const char* name;
        const char* extension;
        const StudentClass& schoolClass;
        double hoursAgo;
        int isRead;
    } rows[] = {
        {501, "函数的单调性讲义", "pdf", classes()[0], 3, 0},
        {502, "物理必修一知识框架", "docx", classes()[1], 26, 0},
        {503, "英语听力练习一", "mp3", classes()[2], 24 * 5, 1},
        {504, "指数函数练习卷", "pdf", classes()[0], 24 * 6, 0},
        {505, "匀变速直线运动习题", "docx", classes()[1], 24 * 7, 1},
        {506, "英语完形填空专项", "pdf", classes()[2], 24 * 8, 0},
        {507, "对数函数课堂笔记", "pdf", classes()[0], 24 * 9, 1},
        {508, "牛顿第二定律实验报告", "docx", classes()[1], 24 * 10, 0},
        {509, "英语听力练习二", "mp3", classes()[2], 24 * 11, 0},
        {510, "三角函数公式汇总", "pdf", classes()[0], 24 * 12, 1},
        {511, "力的合成与分解", "pdf", classes()[1], 24 * 13, 0},
        {512, "英语阅读理解精选", "docx", classes()[2], 24 * 14, 1},
        {513, "数列求和方法", "pdf", classes()[0], 24 * 15, 0},
        {514, "摩擦力专题", "pdf", classes()[1], 24 * 16, 0},
        {515, "英语作文范文", "docx", classes()[2], 24 * 17, 1},
        {516, "平面向量小结", "pdf", classes()[0], 24 * 18, 0},
        {517, "曲线运动复习", "pdf", classes()[1], 24 * 19, 0},
        {518, "英语语法填空", "pdf", classes()[2], 24 * 20, 1},
        {519, "不等式选讲", "pdf", classes()[0], 24 * 21, 0},
        {520, "化学先修导学案", "pdf", classes()[3], 24 * 22, 0},
    };
    std::vector<Value> list;
    for (const Row& r : rows) {
        // Gives "501.pdf" for the first row. serveFile later reads the path back from ResourceUrl,
        // so the address is put together only here.
        std::string file = std::to_string(r.id) + "." + r.extension;
        list.push_back(Value::Dictionary{
            {"Attribute", "class"},
            {"ClassCode", r.schoolClass.code},
            {"ClassName", DemoSchool::className(r.schoolClass.code)},
            {"CreateTime", clock.hoursAgo(r.hoursAgo)},
            {"KeyColor", "1"},
            {"KeyWord", r.schoolClass.subject},
            {"ResourceExtension", r.extension},
            {"ResourceName", r.name},
            {"ResourcePreviewUrl", server.url("/resource/previewUrl/" + std::to_string(r.id))},
            {"ResourceTypeName", "讲义"},
            {"ResourceUrl", server.url(kFilesPath + file)},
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

std::vector<Value> videos(const SchoolClock& clock, const FakeSchoolServer& server) {
    std::vector<Value> list;
    // The row's own number, from 701 on, is not the video's: Id counts the rows, while VideoId is
    // the id by which praise, counts and playback know the video.
    int id = 700;
    for (const DemoSchoolVideos::ClassVideo& video : DemoSchoolVideos::classVideos()) {
        // `schoolClass` is a position in classes(), so the two lists must be changed together.
        const StudentClass& schoolClass = classes()[static_cast<size_t>(video.schoolClass)];
        // ClassVideoId puts a 1 before the video's id, so "42" gives "142"; the seeding collects
        // these ids from the rows for the view log, so the form is set only here. MyViewCount
        // follows IsView, so that a video marked as viewed has been seen once.
        list.push_back(Value::Dictionary{{"Attribute", "class"},
                                         {"ClassCode", schoolClass.code},
                                         {"ClassName", DemoSchool::className(schoolClass.code)},
                                         {"CreateTime", clock.hoursAgo(video.hoursAgo)},
                                         {"KeyColor", "2"},
                                         {"KeyWord", schoolClass.subject},
                                         {"CourseCode", "K" + schoolClass.code},
                                         {"CourseName", DemoSchool::className(schoolClass.code)},
                                         {"VideoUrl", DemoSchool::videoPageAddress(server, video.id)},
                                         {"VideoName", video.name},
                                         {"Subject", schoolClass.subject},
                                         {"VideoId", video.id},
                                         // The class's record of the video, by which its view log names it.
                                         {"ClassVideoId", "1" + video.id},
                                         {"CommentedCount", 1},
                                         {"HasPraised", 0},
                                         {"HasStored", 0},
                                         {"Id", ++id},
                                         {"IsView", video.viewed ? 1 : 0},
                                         {"PraisedCount", 3},
                                         {"LimitViewCount", 10},
                                         {"MyViewCount", video.viewed ? 1 : 0},
                                         {"OutOfCount", 0},
                                         {"SchoolId", kSchoolId},
                                         {"StoredCount", 0},
                                         {"ViewCount", 18}});
    }
    return list;
}

// How many of `rows` (newest first) were published in the window the request asks about under
// `field`: after its start ("<field>startdate") and no later than its end ("<field>enddate").
int64_t publishedWithin(const std::vector<Value>& rows, const RecordedRequest& request,
                        const std::string& field) {
    // "yyyy-MM-dd HH:mm:ss.000" against "yyyy-MM-dd HH:mm:ss": the seconds decide.
    std::string after = request.field(field + "startdate").value_or("").substr(0, 19);
    std::string until = request.field(field + "enddate").value_or("").substr(0, 19);
    // Plain string comparison is enough for texts of this form. Without a start every row is past
    // it, as the empty string sorts before any date, and without an end there is no upper bound. A
    // row published exactly at the start is left out and one exactly at the end is counted, so
    // windows laid end to end count it once.
    return std::count_if(rows.begin(), rows.end(), [&](const Value& row) {
        std::string published = row["CreateTime"].string();
        return published > after && (until.empty() || published <= until);
    });
}

// The newest item of each kind, and how many were published in the window the study hub asks
// about, which starts when the student last loaded that kind's list.
Value statistics(const std::vector<Value>& resourceRows, const std::vector<Value>& videoRows,
                 const std::vector<Value>& testRows, const RecordedRequest& request) {
    // Takes row 0 of each list as its newest, so the lists must be newest first and none may be
    // empty. The name and date are the same for every request; only TotalCount depends on the
    // window asked about, under the field prefixes "resource", "video" and "exam".
    return Value::Array{
        Value::Dictionary{{"FileType", 1},
                          {"FileName", resourceRows[0]["ResourceName"]},
                          {"TotalCount", publishedWithin(resourceRows, request, "resource")},
                          {"Created", resourceRows[0]["CreateTime"]}},
        Value::Dictionary{{"FileType", 2},
                          {"FileName", videoRows[0]["VideoName"]},
                          {"TotalCount", publishedWithin(videoRows, request, "video")},
                          {"Created", videoRows[0]["CreateTime"]}},
        Value::Dictionary{{"FileType", 3},
                          {"FileName", testRows[0]["ExamName"]},
                          {"TotalCount", publishedWithin(testRows, request, "exam")},
                          {"Created", testRows[0]["CreateTime"]}},
    };
}

// Every lesson of the student's classes, numbered in each class in the order they are held.
Value lessons(const SchoolClock& clock) {
    // Id runs on through all the classes, while LessonNo starts again in each: after a first class
    // of ten lessons, with Ids 901 to 910, the second class's first lesson is Id 911 and LessonNo
    // 1. The Id comes from the list's size before the row is added, so a lesson put in earlier
    // shifts the Ids after it.
    Value::Array list;
    for (const StudentClass& c : classes()) {
        // Asked once for each class and repeated on all its lessons as BeginDate and EndDate,
        // beside each lesson's own SectBegin and SectEnd.
        DemoSchool::Lesson span = c.times.span();
        int64_t number = 0;
        for (const DemoSchool::Lesson& lesson : c.times.lessons()) {
            list.push_back(Value::Dictionary{{"Id", 901 + static_cast<int64_t>(list.size())},
                                             {"LessonNo", ++number},
                                             {"SectBegin", clock.schoolText(lesson.begin)},
                                             {"SectEnd", clock.schoolText(lesson.end)},
                                             {"ClassName", DemoSchool::className(c.code)},
                                             {"ClassCode", c.code},
                                             {"BeginDate", clock.schoolText(span.begin)},
                                             {"EndDate", clock.schoolText(span.end)},
                                             {"PrintAddress", c.printAddress},
                                             {"PrintTime", c.printTime()},
                                             {"CourseCode", "K" + c.code},
                                             {"CourseName", DemoSchool::className(c.code)},
                                             {"Teachers", DemoSchool::teacherNamesOf(c.code)}});
        }
    }
    return list;
}

// The rows of the study lists, newest first, as they are before any are counted.
struct StudyRows {
    std::vector<Value> resources;
    std::vector<Value> videos;
    std::vector<Value> tests;
};

// `studyTabAsked` turns true once the student's statistics are asked for.
void seedStudyLists(FakeSchoolServer& server, const StudyRows& study, const DemoSchool::ItemCounts& counts,
                    const std::shared_ptr<const DemoSchool::HandIns>& handIns,
                    const std::shared_ptr<std::atomic<bool>>& studyTabAsked) {
    const std::vector<Value>& resourceRows = study.resources;
    const std::vector<Value>& videoRows = study.videos;
    const std::vector<Value>& testRows = study.tests;
    for (const Value& row : resourceRows)
        serveFile(server, row, "ResourceUrl", "ResourceName", "ResourceExtension");
    // The last argument names the field that holds an item's id, which differs from list to list.
    // It must be the one given to counts.rows for the same type below, or the praise seeded here
    // would go under other ids than those counted.
    counts.seedPraise(resourceRows, kResourceType, "ResourceId");
    counts.seedPraise(videoRows, kVideoType, "VideoId");
    counts.seedPraise(testRows, kTestType, "ExamId");
    // Both method names get the same reply, so the call with a time stamp gives the same page as
    // the one without. The rows are captured by value because `study` belongs to the caller and is
    // gone by the time requests come.
    for (const char* method : {"GetStudentResourceListFromClassAndSubscription",
                               "GetStudentResourceListFromClassAndSubscriptionWithTimeStamp"}) {
        server.reply(kIndexPath, method, signedCourse([resourceRows, counts](const RecordedRequest& request) {
                         // Another student's code gets a normal reply with an empty list, not an
                         // error.
                         if (!isTheStudent(request, "studentcode")) return course(Value::Array{});
                         // The page is cut first and counted afterwards, so that counts are filled
                         // in only for the rows sent.
                         return course(counts.rows(pageOf(resourceRows, request, "ResourceName"), kResourceType,
                                                   "ResourceId", request));
                     }));
    }
    for (const char* method : {"GetStudentVideoListFromClassAndSubscription",
                               "GetStudentVideoListFromClassAndSubscriptionWithTimeStamp"}) {
        server.reply(kIndexPath, method, signedCourse([videoRows, counts](const RecordedRequest& request) {
                         if (!isTheStudent(request, "studentcode")) return course(Value::Array{});
                         return course(
                             counts.rows(pageOf(videoRows, request, "VideoName"), kVideoType, "VideoId", request));
                     }));
    }
    for (const char* method : {"GetExamListByStudentFromClassAndSubscription",
                               "GetExamListByStudentFromClassAndSubscriptionWithTimeStamp"}) {
        server.reply(kIndexPath, method,
                     signedCourse([testRows, counts, handIns](const RecordedRequest& request) {
                         if (!isTheStudent(request, "studentcode")) return course(Value::Array{});
                         // The tests are marked on each request, before the page is cut, rather
                         // than once at seeding: `handIns` is shared with the exam service, so the
                         // list can show what was handed in since.
                         Value page = pageOf(handIns->markedDone(testRows), request, "ExamName");
                         return course(counts.rows(page, kTestType, "ExamId", request));
                     }));
    }
    // This call names the student twice, by different ids: `userId` is compared with the chat id
    // and raises the flag, `studentcode` decides whether there is anything to show. The chat id is
    // worked out once, when the reply is set up.
    server.reply(kIndexPath, "GetLatestResourceVideoExamStatistics",
                 signedCourse([study, studyTabAsked, chatId = DemoSchool::boundStudent(server).chatId()](
                                  const RecordedRequest& request) {
                     // Set before the student code is looked at, so the flag goes up even when the
                     // reply is empty. Nothing here lowers it again.
                     if (request.field("userId") == chatId) *studyTabAsked = true;
                     if (!isTheStudent(request, "studentcode")) return course(Value::Array{});
                     return course(statistics(study.resources, study.videos, study.tests, request));
                 }));
    server.reply(kIndexPath, "GetSubjectByStudent", signedCourse([](const RecordedRequest&) {
                     // This one call carries its message under "message".
                     return ScriptedReply::json(
                         Value::Dictionary{{"State", 1},
                                           {"message", ""},
                                           {"Data", Value::Array{"数学", "物理", "英语", "化学"}}});
                 }));
    // Answers for any id without looking it up: "42" gets the cc_id "cc-42", and a request without
    // an id gets "cc-".
    server.reply(kIndexPath, "GetVideoDetailInfoByVideoId", signedCourse([](const RecordedRequest& request) {
                     std::string id = request.field("videoId").value_or("");
                     return course(Value::Dictionary{
                         {"data", Value::Dictionary{{"id", id}, {"cc_id", "cc-" + id}, {"cc_image_0", ""}}}});
                 }));
}

// Every video the school's lists name: the class videos and the channels'.
std::vector<std::string> namedVideoIds() {
    // Playback is seeded from this list, so a video added to either source is covered without a
    // change here. An id named by both would stand in it twice.
    std::vector<std::string> ids;
    for (const DemoSchoolVideos::ClassVideo& video : DemoSchoolVideos::classVideos()) ids.push_back(video.id);
    for (const std::string& id : DemoSchool::channelVideoIds()) ids.push_back(id);
    return ids;
}

// The ids the bound student is asked about by: the account's, and the chat server's the app
// takes for the session.
std::vector<std::string> followerIds(const FakeSchoolServer& server) {
    SchoolStudent student = DemoSchool::boundStudent(server);
    return {student.userId(), student.chatId()};
}

// The lesson calendar, teachers, classmates and class groups; the class pages answer the rest.
// Everyone the class lists name besides `students` answers the avatar service under each of their
// ids with the portrait those lists show, so that a comment or a notice shows the same face.
void seedClasses(FakeSchoolServer& server, SchoolScript& school, const SchoolClock& clock,
                 const std::vector<SchoolStudent>& students) {
    server.reply("/Calendar", "GetStudentLessonEntityList",
                 signedCourse([clock](const RecordedRequest& request) {
                     // The lessons are worked out anew for each request, from a copy of the
                     // seeding's clock.
                     if (!isTheStudent(request, "studentCode")) return course(Value::Array{});
                     return course(lessons(clock));
                 }));

    // The same rows supply both the portraits served and the addresses the avatar service gives
    // below, which keeps the two alike.
    Value teachers = DemoSchool::teacherRows(server);
    DemoSchool::servePortraits(server, teachers);
    DemoSchool::seedTeachersForCart(server);
    DemoSchool::seedRosters(server);

    for (const Value& t : teachers.array()) {
        // Registered under the account's id and the chat's, since a caller may know a teacher by
        // either.
        for (const char* id : {"userId", "rongYunId"})
            school.addPortrait(t[id].string(), t["portrait"].string());
    }
    // Holds `students` by reference, which is enough because it is used only before this function
    // returns; a reply must not capture it.
    auto isStudent = [&students](const std::string& userId) {
        return std::any_of(students.begin(), students.end(),
                           [&](const SchoolStudent& s) { return s.userId() == userId; });
    };
    for (const StudentClass& c : classes()) {
        for (const DemoSchool::ClassMember& m : DemoSchool::groupStudentsOf(c.code)) {
            // The students in the list were enrolled with portrait addresses of their own, which
            // this must not replace.
            if (isStudent(m.userId)) continue;
            // Someone in several classes comes up more than once; the address depends only on the
            // chat id, so the repeat registers the same one.
            for (const std::string& id : {m.userId, m.chatId})
                school.addPortrait(id, server.url("/images/" + m.chatId + ".png"));
        }
    }
}

}  // namespace

namespace DemoSchool {

// Builds the student afresh on each call, always with the same ids, so that the study lists, the
// channels and the seeding can each ask for it and mean the same person. Only the two dates depend
// on when it is called, as each call starts clocks of its own.
SchoolStudent boundStudent(const FakeSchoolServer& server) {
    SchoolStudent student;
    student.loginName = "13800138000";
    student.password = kDemoPassword;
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
    // This record ties the account to a student code and a school; the code is the one
    // isTheStudent compares with. The binding is dated 1440 hours, or sixty days, back.
    student.userType = Value::Dictionary{{"BindDate", SchoolClock().hoursAgo(24 * 60)},
                                         {"Code", kStudentCode},
                                         {"Type", 1},
                                         {"schoolId", kSchoolId},
                                         {"StudentName", "王小卡"}};
    student.chat =
        Value::Dictionary{{"realId", "rc30001"}, {"userId", "30001"}, {"token", "demo-token-30001"}};
    // The picture is named after the chat's realId, the same form seedClasses uses for classmates.
    student.portraitUrl = server.url("/images/rc30001.png");
    return student;
}

// Leaves userType unset, which is what makes this student unbound: there is no student code and no
// school. The ids, phone number and tokens all differ from the bound student's, so that the two
// can be told apart by any of them.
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
    // Later steps pick the students by position: 0 is the bound one, 1 the unbound one. Swapping
    // them would give the favourites and the reads the wrong owner.
    std::vector<SchoolStudent> students{boundStudent(server), unboundStudent(server)};
    for (const auto& student : students) {
        school->enrol(student);
        servePortrait(server, student.portraitUrl);
    }
    // One record of accounts, shared by the account desk and by praise, comments, favourites,
    // reads and channels, so that an account known to one is known to them all.
    auto accounts = std::make_shared<KnownAccounts>();
    DemoSchoolAccounts::seed(server, school, students, accounts);

    // The current version is the one the app's bundle carries, so no update is offered.
    Value bundleVersion(Bundle::main().stringForInfoDictionaryKey("CFBundleVersion"));
    server.reply("/imserver/appversion/getversion.do", "",
                 imReply(Value::Array{Value::Dictionary{{"status", 1},
                                                        {"buildCode", bundleVersion.integer()},
                                                        {"url", ""},
                                                        {"updateType", 0},
                                                        {"description", ""}}}));
    // One clock for the lists below, so that their times are all measured from the same moment;
    // the lambda keeps its own copy, which makes it fit to be stored.
    SchoolClock clock;
    HoursAgo hoursAgo = [clock](double hours) { return clock.hoursAgo(hours); };
    auto praise = std::make_shared<DemoSchoolPraise>(accounts);
    praise->serve(server);
    // Comments ask about an item when they need to know, through a callback that keeps `praise`
    // alive. A list taken now would be too early, as the praise of the study lists is seeded
    // further down.
    auto comments = seedComments(server, clock.hoursAgo(2), accounts,
                                 [praise](const std::string& sourceType, const std::string& sourceId) {
                                     return praise->knows(sourceType, sourceId);
                                 });
    // The rows of the lists a favourite may name, shared with those lists.
    StudyRows study{resources(clock, server), videos(clock, server), classTests(hoursAgo)};
    // Made once here because favourites, reads and the channels all need the same rows.
    std::vector<Value> channelFiles = channelFileRows(server, hoursAgo);
    auto favourites = std::make_shared<DemoSchoolFavourites>(
        DemoSchoolFavourites::Items{study.resources, study.videos, study.tests, channelFiles},
        students[0].userId(), students[1].userId(), accounts);
    // A class's materials are these same items, under the same ids.
    std::vector<Value> opened = study.resources;
    // Reads get the study files and the channel files as one list; videos are left out, as their
    // views are kept by class video id below.
    opened.insert(opened.end(), channelFiles.begin(), channelFiles.end());
    auto reads =
        std::make_shared<DemoSchoolReads>(DemoSchoolReplies::kStudentCode, students[0].userId(), accounts, opened);
    reads->serve(server);
    // Collected from the finished rows rather than put together again, so that the view log
    // accepts exactly the ids the list hands out.
    std::set<std::string> classVideoIds;
    for (const Value& video : study.videos) classVideoIds.insert(video["ClassVideoId"].string());
    reads->serveViews(server, std::move(classVideoIds));
    // Needs all four services built. It is passed on to the study lists, channels, class pages and
    // favourites, so that an item's numbers come from the same place wherever it is shown.
    ItemCounts counts{comments, praise, favourites, reads};
    // The study lists, class pages and favourites all share this one record of hand-ins, so that a
    // test is marked the same in each.
    auto handIns = seedExamService(server, study.tests);
    // Links two services that do not know each other: the statistics reply raises the flag and the
    // chat is given the same one to look at. It is atomic so that one reply may set it while
    // another reads it.
    auto studyTabAsked = std::make_shared<std::atomic<bool>>(false);
    seedStudyLists(server, study, counts, handIns, studyTabAsked);
    DemoSchool::seedChannels(server, followerIds(server), hoursAgo, channelFiles, counts, accounts);
    seedClasses(server, *school, clock, students);
    seedChat(server, studyTabAsked);
    seedCatalogue(server);
    seedEnrolment(server);
    // Built from the study rows themselves, so the ids on a class page match those in the reads,
    // the counts and the favourites.
    seedClassPages(server, classMaterials(study.resources, study.videos, study.tests), counts, handIns);
    seedPlayback(server, *comments, clock.hoursAgo(3), namedVideoIds());
    // Favourites are built early because the counts need them, but served only here because their
    // replies need the counts and the hand-ins in turn.
    favourites->serve(server, counts, handIns);
}

}  // namespace DemoSchool
