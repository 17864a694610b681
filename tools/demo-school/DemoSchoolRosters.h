#pragma once

#include <string>
#include <vector>

#include "Platform/Foundation/Value.h"
#include "demo-school/FakeSchoolServer.h"

// Who is in each of the demo student's classes. A class counts its students by student code: 王小卡
// is one of them in each, and her classmates are the others. Each class's group holds the class's
// teachers and students; 高一数学提高班's also holds 新同学, an account that joined the group before
// binding a student code, so the group has one member more than the class has students and teachers.
namespace DemoSchool {

struct ClassMember {
    std::string userId;
    // The chat server's id, by which the class group names the member.
    std::string chatId;
    std::string code;
    std::string name;
    // Whether the member's session has ended (a month before the school started).
    bool sessionEnded;
};

// The class's students, the bound student first; none for a class she is not in.
std::vector<ClassMember> studentsOf(const std::string& classCode);
// The students the class's group lists, in its order: the class's, and 新同学 in 高一数学提高班's.
std::vector<ClassMember> groupStudentsOf(const std::string& classCode);

// The classmates (one class's or all her classes'), paged and not, for the student code the school
// knows, and each class's group: its teachers, then its students. Part of seed().
void seedRosters(FakeSchoolServer& server);

}  // namespace DemoSchool
