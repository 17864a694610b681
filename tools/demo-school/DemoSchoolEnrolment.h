#pragma once

#include "demo-school/FakeSchoolServer.h"

// The demo school's enrolment web pages. The cart page takes the app's form POST of class codes,
// checks its cart key against the bundle's and the student code against the school's, records
// the classes the school offers for the student, each once, and answers an HTML page naming and
// pricing them as the school offers them, with a cookie that tells the student's later pages apart;
// the order page lists the classes recorded for the student of that cookie, or without one for the
// school's one student with a student code, named and priced alike. Orders are kept per student for
// as long as the school runs, whichever run of the app asks.
namespace DemoSchool {

void seedEnrolment(FakeSchoolServer& server);

}  // namespace DemoSchool
