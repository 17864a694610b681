#pragma once

#include <string>

#include "Platform/Foundation/Value.h"
#include "demo-school/FakeSchoolServer.h"

// The demo school's teachers and who teaches which class: 李老师 the student's maths, physics and
// chemistry and the maths classes on offer, 王老师 her English class and the English classes on
// offer, and both 高一物理秋季班. Every list that names a class's teachers (the class's lessons,
// groups and summary, the catalogue, a teacher's page) takes them from here.
namespace DemoSchool {

// Every teacher, as the class lists give them.
Value teacherRows(const FakeSchoolServer& server);
// The teachers of the class `classCode`, as the class lists give them; none for a class unknown.
Value teachersOf(const FakeSchoolServer& server, const std::string& classCode);
// Their names as a class's card shows them: "李老师,王老师".
std::string teacherNamesOf(const std::string& classCode);
bool teaches(const std::string& teacherCode, const std::string& classCode);

}  // namespace DemoSchool
