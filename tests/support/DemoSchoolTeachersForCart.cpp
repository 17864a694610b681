/*
 * Seeds the server with the student's teachers plus a second one, and with the classes each of
 * them teaches. Two replies give the teachers, whole or by page, and a third gives one teacher's
 * classes of one status. The teacher's code joins the two sets of data. The responders hold their
 * own copies of the teacher lists, so they go on working after seeding returns. A separate
 * function writes a picture holding one class's QR code.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/CodeCanvas.h"
#include "support/DemoSchool.h"
#include "support/DemoSchoolClassNames.h"
#include "support/DemoSchoolClasses.h"
#include "support/DemoSchoolPortraits.h"
#include "support/DemoSchoolReplies.h"

namespace {

using DemoSchoolReplies::course;
using DemoSchoolReplies::signedCourse;

// The classes of each teacher by status, as both the teacher's page and the cart's picker list
// them.
struct TeacherClass {
    // Must equal the "code" of a teacher in the seeded list, or the class's row is left without a
    // teacher's name.
    const char* teacherCode;
    const char* classStatus;  // "2" not started, "0" in progress
    // Also the key by which `DemoSchool::className` gives the class its name.
    const char* code;
    const char* printTime;
    const char* printAddress;
    const char* begin;
    const char* end;
    const char* hot;
};

// Made on the first call and shared from then on. Replies list the classes in this order.
const std::vector<TeacherClass>& teacherClasses() {
    static const std::vector<TeacherClass> classes{
        {"T1001", "2", "C1705", "每周六 14:00-16:00", "青石坊校区 302 教室", "2016-07-09 14:00:00",
         "2016-08-27 16:00:00", "new"},
        {"T1001", "2", "C1701", "每天 08:30-10:30", "安平校区 201 教室", "2016-07-11 08:30:00",
         "2016-07-20 10:30:00", "hot"},
        {"T1001", "2", "C1704", "每周六 14:00-16:00", "安平校区 201 教室", "2016-09-10 14:00:00",
         "2016-12-31 16:00:00", "new"},
        {"T1001", "0", "C1601", "每周六 09:00-11:00", "青石坊校区 301 教室", "2016-02-20 09:00:00",
         "2016-06-25 11:00:00", "full"},
        {"T1001", "0", "C1602", "每周日 14:00-16:00", "青石坊校区 205 教室", "2016-02-21 14:00:00",
         "2016-06-26 16:00:00", "busy"},
        {"T1002", "2", "C1702", "每天 14:00-16:00", "安平校区 201 教室", "2016-07-25 14:00:00",
         "2016-08-03 16:00:00", "remain"},
        {"T1002", "0", "C1706", "每周日 09:00-11:00", "安平校区 201 教室", "2016-03-06 09:00:00",
         "2016-07-03 11:00:00", "busy"},
    };
    return classes;
}

// The status is text in the table so that it can be compared with the request's field, and goes
// into the row as a number, "2" as 2.
Value teacherClassRow(const TeacherClass& c, const std::string& teacherName) {
    std::string name = DemoSchool::className(c.code);
    Value::Dictionary row = DemoSchoolReplies::enrolmentClassRow(
        {c.code, name.c_str(), Value(c.classStatus).integer(), c.begin, c.end, c.printTime, teacherName.c_str(),
         c.hot});
    // The shared row is built without the address, so it is added here.
    row["PrintAddress"] = c.printAddress;
    return row;
}

// The teacher's page asks in lower case, the cart's picker in camel case.
std::string fieldOf(const RecordedRequest& request, const char* lower, const char* camel) {
    // The lower-case field wins when both are sent, and a request with neither gives empty text,
    // which matches no class.
    return request.field(lower).value_or(request.field(camel).value_or(""));
}

// The code "T1002" ties this teacher to the two classes listed under it above. The server is
// needed because the portrait's address lies on it.
Value secondTeacher(const FakeSchoolServer& server) {
    return Value::Dictionary{{"userId", "40002"},
                             {"code", "T1002"},
                             {"name", "王老师"},
                             {"nickName", "王老师"},
                             {"portrait", server.url("/images/teacher-40002.png")},
                             {"rongYunId", "rc40002"},
                             {"schoolId", 1},
                             {"sex", "0"},
                             {"status", "0"},
                             {"topFlag", "0"}};
}

}  // namespace

namespace DemoSchool {

void seedTeachersForCart(FakeSchoolServer& server, const Value& teachers) {
    // Works on a copy: `teachers` itself stays without the second teacher and is what the
    // student's own classes answer with.
    Value::Array all = teachers.array();
    all.push_back(secondTeacher(server));
    // Comes after the second teacher is added, so that his portrait is among those passed on.
    servePortraits(server, all);
    // The teachers of one class of the student's, or all her teachers for none.
    auto teachersOf = [teachers, all](const RecordedRequest& request) {
        std::string classCode = request.field("classCode").value_or("");
        // Wrapped in `Value` because the lambda declares no return type, so all its returns must
        // have the same one.
        if (classCode.empty()) return Value(all);
        // Each of the student's classes has the same teachers, so the code only has to be one of
        // hers.
        for (const StudentClass& c : studentClasses()) {
            if (c.code == classCode) return teachers;
        }
        // A class that is not the student's has no teachers here, even one from the cart's table
        // such as C1705.
        return Value(Value::Array{});
    };
    server.reply("/imserver/teacher/getmyteacher.do", "", [teachersOf](const RecordedRequest& request) {
        return DemoSchoolReplies::im(teachersOf(request));
    });
    // Picks the teachers exactly as the reply above does, then cuts out the page the request asks
    // for.
    server.reply(
        "/imserver/teacher/getmyteacherforpage.do", "", [teachersOf](const RecordedRequest& request) {
            return DemoSchoolReplies::im(DemoSchoolReplies::pageOfPeople(teachersOf(request), request));
        });
    server.reply("/Class", "GetClassListFilterByTeacherCode",
                 signedCourse([all](const RecordedRequest& request) {
                     std::string teacherCode = fieldOf(request, "teachercode", "teacherCode");
                     std::string status = fieldOf(request, "classstatus", "classStatus");
                     std::string teacherName;
                     for (const Value& teacher : all) {
                         // A code no teacher has leaves the name empty.
                         if (teacher["code"].string() == teacherCode) teacherName = teacher["name"].string();
                     }
                     Value::Array found;
                     for (const TeacherClass& c : teacherClasses()) {
                         // Both must match exactly: "T1001" with "2" gives C1705, C1701 and C1704,
                         // while "T1002" with "0" gives C1706 alone. No match gives an empty list,
                         // not an error.
                         if (teacherCode == c.teacherCode && status == c.classStatus)
                             found.push_back(teacherClassRow(c, teacherName));
                     }
                     return course(found);
                 }));
}

void writeClassCodePhoto(const std::filesystem::path& photosDirectory) {
    CodeCanvas sheet(480, 360);
    sheet.drawQRCode("C1701", 150, 90, 6);
    // Does nothing when the directory is already there, and makes missing parents too; the stream
    // below would not create them.
    std::filesystem::create_directories(photosDirectory);
    // The file is named after the class, not its code. Binary mode keeps the PNG's bytes from
    // being changed as line ends on platforms that translate them.
    std::ofstream(photosDirectory / (className("C1701") + ".png"), std::ios::binary) << sheet.png();
}

}  // namespace DemoSchool
