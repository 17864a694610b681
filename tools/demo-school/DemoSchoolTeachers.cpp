/*
 * Answers who teaches a class from two constant tables, one of teachers and one linking class
 * codes to teacher codes. All the lookups by class go through teaches, so rows, names and the
 * yes-or-no answer cannot disagree. The rows are built anew on each call, because the portrait
 * address depends on the server passed in.
 */
#include "demo-school/DemoSchoolTeachers.h"

#include <algorithm>
#include <vector>

#include "demo-school/DemoSchoolReplies.h"

namespace {

struct Teacher {
    const char* userId;
    const char* code;
    const char* name;
    const char* sex;
    const char* topFlag;
};

const Teacher kTeachers[] = {{"40001", "T1001", "李老师", "1", "1"}, {"40002", "T1002", "王老师", "0", "0"}};

struct Taught {
    const char* classCode;
    std::vector<const char*> teacherCodes;
};

// A teacher code used here needs an entry in kTeachers. With no such entry teaches would still say
// yes, while the lists, which walk kTeachers, would leave the teacher out.
const Taught kTaught[] = {
    {"C1601", {"T1001"}}, {"C1602", {"T1001"}}, {"C1503", {"T1002"}},          {"C1604", {"T1001"}},
    {"C1701", {"T1001"}}, {"C1702", {"T1002"}}, {"C1703", {"T1001", "T1002"}}, {"C1704", {"T1001"}},
    {"C1705", {"T1001"}}, {"C1706", {"T1002"}},
};

Value teacherRow(const FakeSchoolServer& server, const Teacher& t) {
    return Value::Dictionary{{"userId", t.userId},
                             {"code", t.code},
                             {"name", t.name},
                             {"nickName", t.name},
                             {"portrait", server.url(std::string("/images/teacher-") + t.userId + ".png")},
                             {"rongYunId", std::string("rc") + t.userId},
                             {"schoolId", DemoSchoolReplies::kSchoolId},
                             {"sex", t.sex},
                             {"status", "0"},
                             {"topFlag", t.topFlag}};
}

// The teachers of the class, in the order the school lists them.
std::vector<const Teacher*> teachersOfClass(const std::string& classCode) {
    // The order is that of kTeachers, not of the codes in kTaught. The pointers lead into that
    // constant table, so they stay valid for the whole run.
    std::vector<const Teacher*> found;
    for (const Teacher& t : kTeachers) {
        if (DemoSchool::teaches(t.code, classCode)) found.push_back(&t);
    }
    return found;
}

}  // namespace

namespace DemoSchool {

Value teacherRows(const FakeSchoolServer& server) {
    Value::Array rows;
    for (const Teacher& t : kTeachers) rows.push_back(teacherRow(server, t));
    return rows;
}

Value teachersOf(const FakeSchoolServer& server, const std::string& classCode) {
    Value::Array rows;
    for (const Teacher* t : teachersOfClass(classCode)) rows.push_back(teacherRow(server, *t));
    return rows;
}

// The comma goes before each name but the first, so a class with one teacher has none and an
// unknown class gives an empty text.
std::string teacherNamesOf(const std::string& classCode) {
    std::string names;
    for (const Teacher* t : teachersOfClass(classCode))
        names += (names.empty() ? "" : ",") + std::string(t->name);
    return names;
}

// One side of each comparison is a std::string, so the codes are compared by their characters and
// not by pointer.
bool teaches(const std::string& teacherCode, const std::string& classCode) {
    return std::any_of(std::begin(kTaught), std::end(kTaught), [&](const Taught& taught) {
        return taught.classCode == classCode &&
               std::find(taught.teacherCodes.begin(), taught.teacherCodes.end(), teacherCode) !=
                   taught.teacherCodes.end();
    });
}

}  // namespace DemoSchool
