/*
 * Serves the teacher lists of the student and the list of offered classes a teacher gives, and
 * writes a picture with a class code as a QR code. The teacher handlers filter the shared teacher
 * rows by the student's classes, and the class handler filters the offers by teacher and status.
 * The handlers keep no state between requests, and writeClassCodePhoto works on its own without a
 * server.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "demo-school/CodeCanvas.h"
#include "demo-school/DemoSchool.h"
#include "demo-school/DemoSchoolClassNames.h"
#include "demo-school/DemoSchoolClasses.h"
#include "demo-school/DemoSchoolOffers.h"
#include "demo-school/DemoSchoolPortraits.h"
#include "demo-school/DemoSchoolReplies.h"
#include "demo-school/DemoSchoolTeachers.h"

namespace {

using DemoSchoolReplies::course;
using DemoSchoolReplies::signedCourse;

// The teacher's page asks in lower case, the cart's picker in camel case.
std::string fieldOf(const RecordedRequest& request, const char* lower, const char* camel) {
    // The lower-case field wins when both are present, and a request with neither gives an empty
    // text.
    return request.field(lower).value_or(request.field(camel).value_or(""));
}

// The teachers of one of the student's classes, or of all of them for none, each once.
Value teachersOfStudent(const FakeSchoolServer& server, const std::string& classCode) {
    // A class that is not one of the student's gives an empty list, even when the teachers' table
    // has teachers for it.
    if (!classCode.empty())
        return DemoSchool::studentClass(classCode) ? DemoSchool::teachersOf(server, classCode)
                                                   : Value(Value::Array{});
    // The outer loop runs over teachers and not over classes, so one who teaches several of her
    // classes, as T1001 does, is still added once.
    Value::Array hers;
    Value teachers = DemoSchool::teacherRows(server);
    for (const Value& teacher : teachers.array()) {
        bool teachesHer =
            std::any_of(DemoSchool::studentClasses().begin(), DemoSchool::studentClasses().end(),
                        [&](const DemoSchool::StudentClass& c) {
                            return DemoSchool::teaches(teacher["code"].string(), c.code);
                        });
        if (teachesHer) hers.push_back(teacher);
    }
    return hers;
}

}  // namespace

namespace DemoSchool {

// The list handlers refer back to the server, so it must outlive them.
void seedTeachersForCart(FakeSchoolServer& server) {
    servePortraits(server, teacherRows(server));
    server.reply("/imserver/teacher/getmyteacher.do", "", [&server](const RecordedRequest& request) {
        return DemoSchoolReplies::im(teachersOfStudent(server, request.field("classCode").value_or("")));
    });
    server.reply("/imserver/teacher/getmyteacherforpage.do", "", [&server](const RecordedRequest& request) {
        return DemoSchoolReplies::im(DemoSchoolReplies::pageOfPeople(
            teachersOfStudent(server, request.field("classCode").value_or("")), request));
    });
    // Every class the teacher teaches whose days give the status asked ("2" not started, "0" under way).
    server.reply("/Class", "GetClassListFilterByTeacherCode",
                 signedCourse([](const RecordedRequest& request) {
                     std::string teacherCode = fieldOf(request, "teachercode", "teacherCode");
                     // The status is compared as text with the offer's number, so "2" matches 2,
                     // and a request without a status finds nothing.
                     std::string status = fieldOf(request, "classstatus", "classStatus");
                     Value::Array found;
                     for (const std::string& code : offeredCodes()) {
                         auto offer = offeredClass(code);
                         if (teaches(teacherCode, code) && status == std::to_string(offer->status))
                             found.push_back(DemoSchoolReplies::enrolmentClassRow(*offer));
                     }
                     return course(found);
                 }));
}

// The directory is made first, because opening the file would not create it; one that already
// exists is no error. The picture is named after the class and written in binary mode, so that no
// line-end conversion changes the PNG bytes.
void writeClassCodePhoto(const std::filesystem::path& photosDirectory) {
    CodeCanvas sheet(480, 360);
    sheet.drawQRCode("C1701", 150, 90, 6);
    std::filesystem::create_directories(photosDirectory);
    std::ofstream(photosDirectory / (className("C1701") + ".png"), std::ios::binary) << sheet.png();
}

}  // namespace DemoSchool
