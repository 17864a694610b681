/*
 * Answers the student's class pages: her classes, the details of one, a class's materials and the
 * statistics over them. The materials are copied into the handlers at seeding, and at each ask
 * `handIns` gives them back with the tests marked. The list then filters these rows, cuts the page
 * and adds the counts, while the statistics mark what the student has read and count by type. Both
 * start from the same marked rows, so a change to the marking reaches the list and the numbers
 * together.
 */
#include "demo-school/DemoSchoolClasses.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Foundation/Calendar.h"
#include "demo-school/DemoSchoolClassNames.h"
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
    DemoSchool::Lesson span = c.times.span();
    int64_t begin = span.begin.millisecondsSince1970();
    int64_t end = span.end.millisecondsSince1970();
    // `capacity` is the number of students on the class's roster, not a limit of places. It goes
    // out as text, while the two lesson counts are numbers.
    return Value::Dictionary{{"name", DemoSchool::className(c.code)},
                             {"code", c.code},
                             {"printTime", c.printTime()},
                             {"printAddress", c.printAddress},
                             {"capacity", std::to_string(DemoSchool::studentsOf(c.code).size())},
                             {"totalLessonCount", static_cast<int64_t>(c.times.lessons().size())},
                             {"hasOutLessonCount", c.times.lessonsBeforeFirstAsk()},
                             {"beginDate", begin},
                             {"endDate", std::to_string(end)}};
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
    // A missing search text is empty and is found in each name, so all the class's rows pass. The
    // search comes before the paging, so pages are cut from the matches alone.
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

// statisticsOf() asks for type 1 as documents, 2 as videos and 3 as tests.
Opened openedOf(const std::vector<Value>& classMaterials, int64_t fileType) {
    Opened counted;
    for (const Value& row : classMaterials) {
        if (row["FileType"].integer() != fileType) continue;
        ++counted.all;
        // IsView counts as yes or no: a row holding 5 adds 1, like a row holding 1.
        counted.opened += row["IsView"].integer() != 0 ? 1 : 0;
    }
    return counted;
}

// How far the student has come with the class: documents read, videos watched, the share of tests
// done, counted from the materials its list shows.
Value statisticsOf(const std::vector<Value>& materials, const std::string& classCode) {
    // The rows have to carry their IsView marks already. ExamPercent multiplies before the
    // whole-number division: one test of three gives 100 * 1 / 3 = 33, where 1 / 3 first would
    // give 0. A class without tests gets 0, which also avoids dividing by zero.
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

}  // namespace

namespace DemoSchool {

const std::vector<StudentClass>& studentClasses() {
    // The classes under way have had six lessons before the first ask, as their statistics say:
    // maths meets today, two lessons back to back, so that the schedule opens on its lessons, and
    // physics three days away.
    static const std::vector<StudentClass> list = [] {
        // Maths began three weeks back with two lessons a day: the days 21, 14 and 7 back make the
        // six, and today's two complete the 8.
        constexpr int kWeek = kDaysPerWeek;
        // Used both for the weekday and for the first day, so that the two agree: 3 - 6 * 7 = -39,
        // and weekly steps give -39, -32, -25, -18, -11 and -4, the six lessons held, with the
        // next on day 3.
        int physicsDay = 3;
        return std::vector<StudentClass>{
            {"C1601",
             "数学",
             {weekdayFromFirstAsk(0), 10, 0, 13, 10, -3 * kWeek, 8, 2},
             "青石坊校区 301 教室",
             true},
            {"C1602",
             "物理",
             {weekdayFromFirstAsk(physicsDay), 14, 0, 16, 0, physicsDay - 6 * kWeek, 16},
             "青石坊校区 205 教室",
             false},
            {"C1503", "英语", {4, 18, 30, 20, 30, -200, 16}, "青石坊校区 102 教室", false},
            {"C1604", "化学", {6, 18, 30, 20, 30, 20, 16}, "青石坊校区 303 教室", false},
        };
    }();
    return list;
}

// Points into the static list of studentClasses(), so the pointer stays valid while the program
// runs. Null for a code that is not in it, which the caller has to test.
const StudentClass* studentClass(const std::string& code) {
    for (const StudentClass& c : studentClasses()) {
        if (c.code == code) return &c;
    }
    return nullptr;
}

void seedClassPages(FakeSchoolServer& server, const std::vector<Value>& materials, const ItemCounts& counts,
                    const std::shared_ptr<const HandIns>& handIns) {
    server.reply("/imserver/class/getmyclass.do", "", signedCourse([](const RecordedRequest& request) {
                     Value::Array rows;
                     // A request without a student code differs from kStudentCode too and gets the
                     // empty list.
                     if (request.field("studentCode") != kStudentCode) return im(rows);
                     auto status = request.field("status");
                     for (const DemoSchool::StudentClass& c : DemoSchool::studentClasses()) {
                         // Without a status all the classes are listed; with one, each class's
                         // status is compared in its text form.
                         if (!status || *status == std::to_string(c.times.status()))
                             rows.push_back(studentClassRow(c));
                     }
                     return im(rows);
                 }));
    server.reply("/imserver/class/getclassinfo.do", "", [](const RecordedRequest& request) {
        for (const DemoSchool::StudentClass& c : DemoSchool::studentClasses()) {
            if (request.field("classCode") != c.code) continue;
            // The coordinates go out as text, or as empty values for a class not marked `located`;
            // C1601 is the one that is.
            return im(Value::Dictionary{{"code", c.code},
                                        {"name", className(c.code)},
                                        {"printAddress", c.printAddress},
                                        {"latitude", c.located ? Value("31.2304") : Value()},
                                        {"longitude", c.located ? Value("121.4737") : Value()}});
        }
        return im(Value());
    });
    server.reply("/Index", "GetClassStuffListByStudent",
                 signedCourse([materials, counts, handIns](const RecordedRequest& request) {
                     if (request.field("studentcode") != kStudentCode) return course(Value::Array{});
                     // Marked at each ask and not once at seeding, so the page follows what
                     // `handIns` holds by then.
                     Value page = materialPage(handIns->markedDone(materials), request);
                     return course(counts.rows(page, "", "FileId", request));
                 }));
    server.reply("/Index", "GetClassStatisticsEntityByStudent",
                 signedCourse([materials, counts, handIns](const RecordedRequest& request) {
                     std::string studentCode = request.field("studentcode").value_or("");
                     // Lets only the student's own classes through: another student, or a code not
                     // in the table, falls past the loop to the empty answer.
                     for (const StudentClass& c : studentClasses()) {
                         if (studentCode != kStudentCode || request.field("classcode") != c.code) continue;
                         std::vector<Value> seen;
                         // The marks are set before statisticsOf() runs, as it counts by IsView.
                         // Rows of all classes are marked here, and it picks out those of the one
                         // asked for.
                         for (const Value& row : handIns->markedDone(materials))
                             seen.push_back(counts.reads->markedForStudent(row, studentCode));
                         return course(statisticsOf(seen, c.code));
                     }
                     return course(Value());
                 }));
}

}  // namespace DemoSchool
