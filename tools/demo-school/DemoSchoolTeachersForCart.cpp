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

namespace {

using DemoSchoolReplies::course;
using DemoSchoolReplies::signedCourse;

// The classes of each teacher by status ("2" not started, "0" in progress), as both the teacher's
// page and the cart's picker list them.
struct TeacherClass {
    const char* teacherCode;
    const char* classStatus;
    const char* code;
};

const TeacherClass kTeacherClasses[] = {
    {"T1001", "2", "C1705"}, {"T1001", "2", "C1701"}, {"T1001", "2", "C1704"}, {"T1001", "0", "C1601"},
    {"T1001", "0", "C1602"}, {"T1002", "2", "C1702"}, {"T1002", "0", "C1706"},
};

Value teacherClassRow(const TeacherClass& c) {
    return DemoSchoolReplies::enrolmentClassRow(
        *DemoSchool::offeredClass(c.code, Value(c.classStatus).integer()));
}

// The teacher's page asks in lower case, the cart's picker in camel case.
std::string fieldOf(const RecordedRequest& request, const char* lower, const char* camel) {
    return request.field(lower).value_or(request.field(camel).value_or(""));
}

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

Value seedTeachersForCart(FakeSchoolServer& server, const Value& teachers) {
    Value::Array all = teachers.array();
    all.push_back(secondTeacher(server));
    servePortraits(server, all);
    // The teachers of one class of the student's, or all her teachers for none.
    auto teachersOf = [teachers, all](const RecordedRequest& request) {
        std::string classCode = request.field("classCode").value_or("");
        if (classCode.empty()) return Value(all);
        for (const StudentClass& c : studentClasses()) {
            if (c.code == classCode) return teachers;
        }
        return Value(Value::Array{});
    };
    server.reply("/imserver/teacher/getmyteacher.do", "", [teachersOf](const RecordedRequest& request) {
        return DemoSchoolReplies::im(teachersOf(request));
    });
    server.reply(
        "/imserver/teacher/getmyteacherforpage.do", "", [teachersOf](const RecordedRequest& request) {
            return DemoSchoolReplies::im(DemoSchoolReplies::pageOfPeople(teachersOf(request), request));
        });
    server.reply("/Class", "GetClassListFilterByTeacherCode",
                 signedCourse([](const RecordedRequest& request) {
                     std::string teacherCode = fieldOf(request, "teachercode", "teacherCode");
                     std::string status = fieldOf(request, "classstatus", "classStatus");
                     Value::Array found;
                     for (const TeacherClass& c : kTeacherClasses) {
                         if (teacherCode == c.teacherCode && status == c.classStatus)
                             found.push_back(teacherClassRow(c));
                     }
                     return course(found);
                 }));
    return all;
}

void writeClassCodePhoto(const std::filesystem::path& photosDirectory) {
    CodeCanvas sheet(480, 360);
    sheet.drawQRCode("C1701", 150, 90, 6);
    std::filesystem::create_directories(photosDirectory);
    std::ofstream(photosDirectory / (className("C1701") + ".png"), std::ios::binary) << sheet.png();
}

}  // namespace DemoSchool
