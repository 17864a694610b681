#pragma once

#include <filesystem>

#include "demo-school/FakeSchoolServer.h"
#include "demo-school/SchoolScript.h"

// A small school to try the app against: a student with a bound student code, an account
// without one, two classes with lessons, an enrolment catalogue, teachers and classmates, a few resources,
// videos and tests, subjects and the newest-item statistics, the read logs, favourites and praise,
// a channel search whose follows are kept per account, and the enrolment web pages (cart and
// orders). seed() teaches a FakeSchoolServer every reply; like the real services it checks
// signatures and the enciphered login fields (with the keys of the loaded bundle) and answers
// only the student code and user id it knows. Dates are counted from the moment of seeding: what
// was published recently before it, and the classes' days around it.
//
//   FakeSchoolServer server(8780);
//   DemoSchool::seed(server);
//   // sign in with DemoSchool::boundStudent(server).loginName and its password
namespace DemoSchool {

// "13800138000" / "kavo2016": student 王小卡 with student code "S2016101" at school 1.
SchoolStudent boundStudent(const FakeSchoolServer& server);
// "13800138001" / "kavo2016": an account with no student code bound yet.
SchoolStudent unboundStudent(const FakeSchoolServer& server);

void seed(FakeSchoolServer& server);
// The enrolment catalogue: class lookup by code, the campuses, the classes of the summer holiday
// (by period) and of the autumn, and the sign-up intent report. Part of seed().
void seedCatalogue(FakeSchoolServer& server);

// The classes of each teacher by status, for the teacher's page and for picking classes by teacher,
// and the student's teachers: those of one of her classes, or of all of them, whole and page by
// page. Part of seed().
void seedTeachersForCart(FakeSchoolServer& server);
// A photo of the QR code of 高一数学暑假班 (C1701), as a photo album on the device would hold it.
void writeClassCodePhoto(const std::filesystem::path& photosDirectory);

}  // namespace DemoSchool
