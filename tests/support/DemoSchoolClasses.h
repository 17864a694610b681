#pragma once

#include <string>
#include <vector>

#include "support/DemoSchoolPraise.h"
#include "support/FakeSchoolServer.h"

// The demo school's class pages: the student's classes by status (days as milliseconds; two in
// class, one finished, one not started), each class's materials (a document, an audio file, a video and a
// test) with their documents and audio files, the class statistics counted from those materials,
// the class information with its address and, for the first class only, coordinates. A class
// counts as many members as it has students.
namespace DemoSchool {

struct StudentClass {
    std::string code;
    std::string subject;
    int status;  // 0 in class, 1 finished, 2 not started
    std::string printTime;
    std::string printAddress;
    int firstMaterial;
    bool located;
};

// Maths, physics and English in that order, then the class not started yet.
const std::vector<StudentClass>& studentClasses();

// Every class's materials, as the class's list shows them before any are counted; made once for
// all that show them, as their dates are counted from the moment they are made.
std::vector<Value> classMaterials();
// `materials`: classMaterials().
void seedClassPages(FakeSchoolServer& server, const std::vector<Value>& materials, const ItemCounts& counts);
// The ids of the classes' videos, for the video host.
std::vector<std::string> classMaterialVideoIds();

}  // namespace DemoSchool
