/*
 * Turns a few constant tables into the class lists and group lists that the demo server answers
 * with. A handler set up by seedRosters reads the class code from the request, the matching roster
 * is expanded into ClassMember records, and those become the rows of the reply. Classmate lists
 * and group lists both start from studentsOf, so they agree on who is in a class. The tables don't
 * change while the server runs, so requests may come in any order and repeat.
 */
#include "demo-school/DemoSchoolRosters.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "demo-school/DemoSchoolPortraits.h"
#include "demo-school/DemoSchoolReplies.h"
#include "demo-school/DemoSchoolTeachers.h"

namespace {

using DemoSchool::ClassMember;
using DemoSchoolReplies::im;
using DemoSchoolReplies::kSchoolId;
using DemoSchoolReplies::kStudentCode;

// Her chat id differs from her user id, while the classmates below use one id for both.
const ClassMember kStudent{"30001", "rc30001", kStudentCode, "王小卡", false};
const ClassMember kNamedClassmates[] = {{"30011", "30011", "S2016111", "张小雨", false},
                                        {"30012", "30012", "S2016112", "陈一鸣", true}};

// The rest of the students, each in 高一数学提高班 and in one of the other classes.
const char* const kMoreStudents[] = {
    "李思远", "王雨桐", "赵子涵", "刘浩然", "孙嘉怡", "周梓轩", "吴欣怡", "郑宇航", "冯诗涵",
    "何俊杰", "许晓彤", "韩明哲", "杨佳琪", "朱一凡", "秦雅文", "高子墨", "林可欣", "罗天佑",
    "梁思琪", "宋博文", "唐若溪", "徐志远", "马晨曦", "胡梦瑶", "郭昊天", "曹雨萱", "谢文博",
    "邓佳宁", "彭泽宇", "萧婉清", "蒋浩宇", "蔡欣然", "潘子豪", "田语嫣", "董睿哲"};

// The index fixes the ids and the code, so a student is the same person in every class: index 0
// becomes 30201 and S2016201, index 34 becomes 30235 and S2016235. The index must be within
// kMoreStudents.
ClassMember moreStudent(size_t index) {
    std::string number = std::to_string(201 + index);
    return {"30" + number, "30" + number, "S2016" + number, kMoreStudents[index], false};
}

// A class's students besides the bound student: named classmates and a run of the others.
struct Roster {
    const char* classCode;
    // Indexes into kNamedClassmates, listed right after the bound student.
    std::vector<size_t> named;
    // A half-open run of kMoreStudents indexes: 14 to 26 takes in 14 through 25, twelve students.
    size_t moreFrom;
    size_t moreTo;
};

// With the bound student counted, the classes hold 38, 16, 14 and 10 students. The runs of the
// last three meet at 14 and 26 without overlap, which puts each of the further students in just
// one of them.
const Roster kRosters[] = {
    {"C1601", {0, 1}, 0, std::size(kMoreStudents)},
    {"C1602", {1}, 0, 14},
    {"C1503", {0}, 14, 26},
    {"C1604", {}, 26, std::size(kMoreStudents)},
};

// An account in 高一数学提高班's group that has bound no student code yet.
const ClassMember kNewcomer{"30002", "rc30002", "", "新同学", false};
const char* const kNewcomersGroup = "C1601";

Value classmateRow(const FakeSchoolServer& server, const ClassMember& m) {
    return Value::Dictionary{{"myId", m.userId},
                             {"code", m.code},
                             {"email", ""},
                             {"name", m.name},
                             {"nickName", m.name},
                             {"portrait", server.url("/images/" + m.userId + ".png")},
                             {"schoolId", kSchoolId},
                             {"sex", "0"},
                             {"userId", m.userId}};
}

// The day an ended session ended.
std::string sessionEnd() {
    // Worked out on first use and then kept, so the day stays the same in all replies even when
    // the server runs past midnight.
    static const std::string day = DemoSchoolReplies::daysFromNow(-30).substr(0, 10);
    return day;
}

// Names the member by chat id where classmateRow uses the user id. A member with an empty code
// counts as not bound, and expiryDate holds a day only when the session has ended.
Value groupStudentRow(const FakeSchoolServer& server, const ClassMember& m) {
    return Value::Dictionary{{"userId", m.chatId},
                             {"name", m.name},
                             {"portrait", server.url("/images/" + m.chatId + ".png")},
                             {"code", m.code},
                             {"schoolId", kSchoolId},
                             {"isRenew", "0"},
                             {"sex", "0"},
                             {"isBind", m.code.empty() ? "0" : "1"},
                             {"expiryDate", m.sessionEnded ? Value(sessionEnd()) : Value()}};
}

// The classmates of the student in one class, or in all her classes (each once) for none.
std::vector<ClassMember> classmatesIn(const std::string& classCode) {
    std::vector<ClassMember> found;
    for (const Roster& roster : kRosters) {
        // An empty class code lets every roster through. The walk then meets each classmate twice,
        // once in C1601 and once in another class, and the check by code below keeps the first,
        // which leaves 37.
        if (!classCode.empty() && classCode != roster.classCode) continue;
        for (const ClassMember& m : DemoSchool::studentsOf(roster.classCode)) {
            bool known = std::any_of(found.begin(), found.end(),
                                     [&](const ClassMember& f) { return f.code == m.code; });
            if (m.code != kStudentCode && !known) found.push_back(m);
        }
    }
    return found;
}

Value classmatesAnswer(const FakeSchoolServer& server, const RecordedRequest& request) {
    Value::Array rows;
    // A request without a student code compares unequal too, so it gets the same empty list as one
    // with a wrong code.
    if (request.field("studentCode") != kStudentCode) return rows;
    for (const ClassMember& m : classmatesIn(request.field("classCode").value_or("")))
        rows.push_back(classmateRow(server, m));
    return rows;
}

// A class without a roster gets no teachers either, even if the teachers' table knows it: C1701 is
// taught by T1001 but has no students here, so both lists are empty.
Value groupOf(const FakeSchoolServer& server, const std::string& classCode) {
    Value::Array rows;
    for (const ClassMember& m : DemoSchool::groupStudentsOf(classCode))
        rows.push_back(groupStudentRow(server, m));
    return Value::Dictionary{
        {"teacherList", rows.empty() ? Value(Value::Array{}) : DemoSchool::teachersOf(server, classCode)},
        {"studentList", rows}};
}

}  // namespace

namespace DemoSchool {

std::vector<ClassMember> studentsOf(const std::string& classCode) {
    std::vector<ClassMember> students;
    for (const Roster& roster : kRosters) {
        if (classCode != roster.classCode) continue;
        students.push_back(kStudent);
        for (size_t named : roster.named) students.push_back(kNamedClassmates[named]);
        for (size_t i = roster.moreFrom; i < roster.moreTo; ++i) students.push_back(moreStudent(i));
    }
    return students;
}

// In C1601 the newcomer goes in at 1 + 2 = 3, behind the bound student and both named classmates,
// and the group grows from 38 to 39. An unknown class matches no roster and stays empty.
std::vector<ClassMember> groupStudentsOf(const std::string& classCode) {
    std::vector<ClassMember> members = studentsOf(classCode);
    for (const Roster& roster : kRosters) {
        // Among the classmates the student knows, so that the group's first faces show all kinds.
        if (classCode == roster.classCode && classCode == kNewcomersGroup)
            members.insert(members.begin() + static_cast<std::ptrdiff_t>(1 + roster.named.size()), kNewcomer);
    }
    return members;
}

// The handlers hold the server by reference to build portrait addresses, so it must outlive them
// and stay where it is.
void seedRosters(FakeSchoolServer& server) {
    server.reply("/imserver/student/getmyclassmate.do", "",
                 [&server](const RecordedRequest& request) { return im(classmatesAnswer(server, request)); });
    server.reply("/imserver/student/getmyclassmateforpage.do", "", [&server](const RecordedRequest& request) {
        return im(DemoSchoolReplies::pageOfPeople(classmatesAnswer(server, request), request));
    });
    for (const char* path : {"/imserver/class/getmember.do", "/imserver/class/getallmember.do"}) {
        server.reply(path, "", [&server](const RecordedRequest& request) {
            return im(groupOf(server, request.field("classCode").value_or("")));
        });
    }
    // A classmate's portrait is the one the group shows.
    for (const Roster& roster : kRosters) servePortraits(server, groupOf(server, roster.classCode));
}

}  // namespace DemoSchool
