#pragma once

#include <string>
#include <vector>

#include "support/FakeSchoolServer.h"

// The demo school's class pages: the student's classes by status (days as milliseconds; two in
// class, one finished, one not started), each class's materials (a document, an audio file, a video and a
// test) with their documents and audio files, the class information with its address and, for the
// first class only, coordinates, and the classes of teacher 李老师 by status.
namespace DemoSchool {

void seedClassPages(FakeSchoolServer& server);
// The ids of the classes' videos, for the video host.
std::vector<std::string> classMaterialVideoIds();
// The classes of teacher 李老师 of the status a "GetClassListFilterByTeacherCode" request asks
// (either field spelling); none for another teacher. The cart's teacher picker serves them.
Value::Array classesOfTheClassTeacher(const RecordedRequest& request);

}  // namespace DemoSchool
