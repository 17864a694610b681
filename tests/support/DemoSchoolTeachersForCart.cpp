#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/CodeCanvas.h"
#include "support/DemoSchool.h"
#include "support/DemoSchoolClasses.h"
#include "support/DemoSchoolPortraits.h"
#include "support/DemoSchoolReplies.h"

namespace {

using DemoSchoolReplies::course;
using DemoSchoolReplies::signedCourse;

struct TeacherClass {
    const char* teacherCode;
    const char* classStatus;  // "2" not started, "0" in progress
    const char* code;
    const char* name;
    const char* printTime;
    const char* hot;
};

const std::vector<TeacherClass>& cartClasses() {
    static const std::vector<TeacherClass> classes{
        {"T1001", "2", "C1701", "高一数学暑假班", "每天 08:30-10:30", "hot"},
        {"T1001", "2", "C1704", "高一数学秋季班", "每周六 14:00-16:00", "new"},
        {"T1001", "0", "C1601", "高一数学提高班", "每周六 09:00-11:00", "full"},
        {"T1002", "2", "C1702", "高一英语暑假班", "每天 14:00-16:00", "remain"},
        {"T1002", "0", "C1602", "高一英语阅读班", "每周日 09:00-11:00", "busy"},
    };
    return classes;
}

Value cartClassRow(const TeacherClass& c, const char* teacherName) {
    return DemoSchoolReplies::enrolmentClassRow({c.code, c.name, Value(c.classStatus).integer(),
                                                 "2016-07-11 08:30:00", "2016-12-31 11:00:00", c.printTime,
                                                 teacherName, c.hot});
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

void seedTeachersForCart(FakeSchoolServer& server, const Value& teachers) {
    Value::Array all = teachers.array();
    all.push_back(secondTeacher(server));
    servePortraits(server, all);
    server.reply("/imserver/teacher/getmyteacher.do", DemoSchoolReplies::im(all));
    server.reply("/Class", "GetClassListFilterByTeacherCode",
                 signedCourse([all](const RecordedRequest& request) {
                     std::string teacherCode = request.field("teacherCode").value_or("");
                     std::string status = request.field("classStatus").value_or("");
                     std::string teacherName;
                     for (const Value& teacher : all) {
                         if (teacher["code"].string() == teacherCode) teacherName = teacher["name"].string();
                     }
                     Value::Array found = classesOfTheClassTeacher(request);
                     for (const TeacherClass& c : cartClasses()) {
                         if (teacherCode == c.teacherCode && status == c.classStatus)
                             found.push_back(cartClassRow(c, teacherName.c_str()));
                     }
                     return course(found);
                 }));
}

void writeClassCodePhoto(const std::filesystem::path& photosDirectory) {
    CodeCanvas sheet(480, 360);
    sheet.drawQRCode("C1701", 150, 90, 6);
    std::filesystem::create_directories(photosDirectory);
    std::ofstream(photosDirectory / "高一数学暑假班.png", std::ios::binary) << sheet.png();
}

}  // namespace DemoSchool
