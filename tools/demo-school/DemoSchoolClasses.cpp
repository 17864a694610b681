#include "demo-school/DemoSchoolClasses.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Date.h"
#include "demo-school/DemoSchoolClassNames.h"
#include "demo-school/DemoSchoolPlayback.h"
#include "demo-school/DemoSchoolReads.h"
#include "demo-school/DemoSchoolReplies.h"
#include "demo-school/DemoSchoolRosters.h"

namespace {

using DemoSchoolReplies::course;
using DemoSchoolReplies::im;
using DemoSchoolReplies::kStudentCode;
using DemoSchoolReplies::signedCourse;

// The first and last day go out as milliseconds, once as a number and once as digits.
Value studentClassRow(const DemoSchool::StudentClass& c) {
    // By status: in class, finished, not started.
    const int lessonsHad[] = {6, 16, 0};
    DemoSchool::ClassSpan span = *DemoSchool::studentClassSpan(c.code);
    int64_t begin = span.begin.millisecondsSince1970();
    int64_t end = span.end.millisecondsSince1970();
    return Value::Dictionary{{"name", DemoSchool::className(c.code)},
                             {"code", c.code},
                             {"printTime", c.printTime()},
                             {"printAddress", c.printAddress},
                             {"capacity", std::to_string(DemoSchool::studentsOf(c.code).size())},
                             {"totalLessonCount", 16},
                             {"hasOutLessonCount", lessonsHad[c.status]},
                             {"beginDate", begin},
                             {"endDate", std::to_string(end)}};
}

// A document, an audio file, a video and a test of the class, newest first. Of a finished class the
// student has read the handout and done the test.
std::vector<Value> materialsOf(const DemoSchool::StudentClass& c) {
    std::string name = DemoSchool::className(c.code);
    struct Material {
        int fileType;
        const char* suffix;
        const char* extension;
        bool openedOnceFinished;
    } kinds[] = {{1, "讲义", "pdf", true}, {1, "听力", "mp3", false}, {2, "视频课", "mp4", false},
                 {3, "单元测试", "", true}};
    constexpr int kFinished = 1;
    std::vector<Value> rows;
    int id = c.firstMaterial;
    for (const auto& [fileType, suffix, extension, openedOnceFinished] : kinds) {
        rows.push_back(Value::Dictionary{
            {"Id", id},
            {"SchoolId", 1},
            {"ClassCode", c.code},
            {"className", name},
            {"FileType", fileType},
            {"FileId", std::to_string(id)},
            {"SourceId", id + 1000},
            {"FileName", name + suffix},
            {"ExtenName", extension},
            {"FilePath", "/class/" + c.code},
            {"SystemName", "m" + std::to_string(id)},
            {"IsView", c.status == kFinished && openedOnceFinished ? 1 : 0},
            {"ViewCount", 3},
            {"LimitViewCount", fileType == 2 ? Value(5) : Value("")},
            {"MyViewCount", 0},
            {"DownLoadCount", ""},
            {"StoredCount", 0},
            {"CommentedCount", 0},
            {"PraisedCount", 0},
            {"HasStored", 0},
            {"HasPraised", 0},
            {"CreateTime", "2016-03-01 09:00:00"},
            {"BeginDate", fileType == 3 ? Value("2016-03-01 09:00:00") : Value()},
            {"EndDate", fileType == 3 ? Value(DemoSchoolReplies::daysFromNow(30)) : Value()}});
        ++id;
    }
    return rows;
}

// The rows of `materials` that belong to the class `classCode`.
std::vector<Value> materialsOfClass(const std::vector<Value>& materials, const std::string& classCode) {
    std::vector<Value> rows;
    for (const Value& row : materials) {
        if (row["ClassCode"].string() == classCode) rows.push_back(row);
    }
    return rows;
}

// The page a request asks for of the class's materials whose name holds its search text.
Value materialPage(const std::vector<Value>& materials, const RecordedRequest& request) {
    std::string name = request.field("filename").value_or("");
    std::vector<Value> matching;
    for (const Value& row : materialsOfClass(materials, request.field("classcode").value_or(""))) {
        if (row["FileName"].string().find(name) != std::string::npos) matching.push_back(row);
    }
    return DemoSchoolReplies::pageOfRows(matching, request, "pageindex", "pagesize");
}

// How many of the class's materials are of `fileType`, and how many of them the student has opened.
struct Opened {
    int64_t all = 0;
    int64_t opened = 0;
};

Opened openedOf(const std::vector<Value>& classMaterials, int64_t fileType) {
    Opened counted;
    for (const Value& row : classMaterials) {
        if (row["FileType"].integer() != fileType) continue;
        ++counted.all;
        counted.opened += row["IsView"].integer() != 0 ? 1 : 0;
    }
    return counted;
}

// How far the student has come with the class: documents read, videos watched, the share of tests
// done, counted from the materials its list shows.
Value statisticsOf(const std::vector<Value>& materials, const std::string& classCode) {
    std::vector<Value> ofClass = materialsOfClass(materials, classCode);
    Opened documents = openedOf(ofClass, 1);
    Opened videos = openedOf(ofClass, 2);
    Opened tests = openedOf(ofClass, 3);
    return Value::Dictionary{{"SchoolId", DemoSchoolReplies::kSchoolId},
                             {"ClassCode", classCode},
                             {"ClassName", DemoSchool::className(classCode)},
                             {"ResCount", documents.all},
                             {"ResReadCount", documents.opened},
                             {"VideoCount", videos.all},
                             {"VideoViewCount", videos.opened},
                             {"ExamCount", tests.all},
                             {"ExamPercent", std::to_string(tests.all ? 100 * tests.opened / tests.all : 0)}};
}

// The documents and audio files at the addresses the app makes of their parts.
void serveMaterials(FakeSchoolServer& server, const std::vector<Value>& materials) {
    for (const Value& row : materials) {
        if (row["FileType"].integer() != 1) continue;
        DemoSchool::serveStudyFile(server, row["FilePath"].string(), row["SystemName"].string(),
                                   row["ExtenName"].string(), row["FileName"].string());
    }
}

}  // namespace

namespace DemoSchool {

const Date& firstAsked() {
    static const Date date = Date::now();
    return date;
}

DateComponents lessonDay(int daysFromFirstAsk) {
    Calendar calendar = Calendar::currentCalendar();
    DateComponents first = calendar.components(firstAsked());
    int today = first.day.value_or(1);
    int away = std::abs(daysFromFirstAsk);
    int day = today + away <= calendar.numberOfDaysInMonth(firstAsked()) ? today + away : today - away;
    return {.year = first.year, .month = first.month, .day = day};
}

const std::vector<StudentClass>& studentClasses() {
    // The classes under way meet on the weekdays of the lessons the schedule shows: maths today, so
    // that the schedule opens on its lessons, and physics three days away in the same month.
    static const std::vector<StudentClass> list = [] {
        auto weekdayOf = [](DateComponents day) {
            Calendar calendar = Calendar::currentCalendar();
            day.hour = 12;
            return calendar.weekday(calendar.dateFromComponents(day));
        };
        return std::vector<StudentClass>{
            {"C1601", "数学", 0, weekdayOf(lessonDay(0)), 10, 0, 13, 10, "青石坊校区 301 教室", 401, true},
            {"C1602", "物理", 0, weekdayOf(lessonDay(3)), 14, 0, 16, 0, "青石坊校区 205 教室", 411, false},
            {"C1503", "英语", 1, 4, 18, 30, 20, 30, "青石坊校区 102 教室", 421, false},
            {"C1604", "化学", 2, 6, 18, 30, 20, 30, "青石坊校区 303 教室", 431, false},
        };
    }();
    return list;
}

std::string StudentClass::printTime() const {
    static const char* const kWeekdays[] = {"日", "一", "二", "三", "四", "五", "六"};
    char hours[16];
    std::snprintf(hours, sizeof hours, "%02d:%02d-%02d:%02d", beginHour, beginMinute, endHour, endMinute);
    return std::string("每周") + kWeekdays[(weekday + 6) % 7] + " " + hours;
}

std::string StudentClass::timetableDay() const {
    static const char* const kTitles[] = {"星期天", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    return kTitles[(weekday + 6) % 7];
}

std::optional<ClassSpan> studentClassSpan(const std::string& code) {
    struct Days {
        int began;
        int ends;
    };
    // By status: in class, finished, not started; days before and after the first ask.
    const Days spans[] = {{-40, 70}, {-200, -90}, {20, 130}};
    Calendar calendar = Calendar::currentCalendar();
    for (const StudentClass& c : studentClasses()) {
        if (c.code != code) continue;
        // The class's weekday on or before the day `days` away, at `hour`:`minute`.
        auto lesson = [&](int days, int hour, int minute) {
            Date day = calendar.startOfDay(firstAsked().dateByAddingTimeInterval(days * 86400.0));
            int back = (calendar.weekday(day) - c.weekday + 7) % 7;
            return calendar.dateByAddingComponents({.day = -back, .hour = hour, .minute = minute}, day);
        };
        const Days& days = spans[c.status];
        return ClassSpan{lesson(days.began, c.beginHour, c.beginMinute),
                         lesson(days.ends, c.endHour, c.endMinute)};
    }
    return std::nullopt;
}

void seedClassPages(FakeSchoolServer& server, const std::vector<Value>& materials, const ItemCounts& counts) {
    server.reply("/imserver/class/getmyclass.do", "", signedCourse([](const RecordedRequest& request) {
                     Value::Array rows;
                     if (request.field("studentCode") != kStudentCode) return im(rows);
                     auto status = request.field("status");
                     for (const DemoSchool::StudentClass& c : DemoSchool::studentClasses()) {
                         if (!status || *status == std::to_string(c.status))
                             rows.push_back(studentClassRow(c));
                     }
                     return im(rows);
                 }));
    server.reply("/imserver/class/getclassinfo.do", "", [](const RecordedRequest& request) {
        for (const DemoSchool::StudentClass& c : DemoSchool::studentClasses()) {
            if (request.field("classCode") != c.code) continue;
            return im(Value::Dictionary{{"code", c.code},
                                        {"name", className(c.code)},
                                        {"printAddress", c.printAddress},
                                        {"latitude", c.located ? Value("31.2304") : Value()},
                                        {"longitude", c.located ? Value("121.4737") : Value()}});
        }
        return im(Value());
    });
    serveMaterials(server, materials);
    counts.seedPraise(materials, "", "FileId");
    server.reply("/Index", "GetClassStuffListByStudent",
                 signedCourse([materials, counts](const RecordedRequest& request) {
                     if (request.field("studentcode") != kStudentCode) return course(Value::Array{});
                     return course(counts.rows(materialPage(materials, request), "", "FileId", request));
                 }));
    server.reply("/Index", "GetClassStatisticsEntityByStudent",
                 signedCourse([materials, counts](const RecordedRequest& request) {
                     std::string studentCode = request.field("studentcode").value_or("");
                     for (const StudentClass& c : studentClasses()) {
                         if (studentCode != kStudentCode || request.field("classcode") != c.code) continue;
                         std::vector<Value> seen;
                         for (const Value& row : materials)
                             seen.push_back(counts.reads->markedForStudent(row, studentCode));
                         return course(statisticsOf(seen, c.code));
                     }
                     return course(Value());
                 }));
}

std::vector<Value> classMaterials() {
    std::vector<Value> rows;
    for (const StudentClass& c : studentClasses()) {
        for (const Value& row : materialsOf(c)) rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> classMaterialVideoIds() {
    std::vector<std::string> ids;
    for (const DemoSchool::StudentClass& c : DemoSchool::studentClasses()) {
        for (const Value& row : materialsOf(c)) {
            if (row["FileType"].integer() == 2) ids.push_back(row["FileId"].string());
        }
    }
    return ids;
}

}  // namespace DemoSchool
