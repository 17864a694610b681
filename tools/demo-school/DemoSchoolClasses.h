#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "demo-school/DemoSchoolLessons.h"
#include "demo-school/DemoSchoolPraise.h"
#include "demo-school/DemoSchoolTests.h"
#include "demo-school/FakeSchoolServer.h"

// The demo school's class pages: the student's classes by status (days as milliseconds; two in
// class, one finished, one not started, by their days), each class's materials (what it published in the
// study lists), the class statistics counted from those materials as her list shows them, the class
// information with its address and, for the first class only, coordinates. A class counts as many
// members as it has students.
namespace DemoSchool {

struct StudentClass {
    std::string code;
    std::string subject;
    ClassTimes times;
    std::string printAddress;
    bool located;

    std::string printTime() const { return times.printTime(); }
    std::string timetableDay() const { return times.timetableDay(); }
};

// Maths, physics and English in that order, then the class not started yet.
const std::vector<StudentClass>& studentClasses();
// One of hers by its code; null for another class.
const StudentClass* studentClass(const std::string& code);

// `materials`: classMaterials() of the study lists; `handIns` marks the tests handed in done.
void seedClassPages(FakeSchoolServer& server, const std::vector<Value>& materials, const ItemCounts& counts,
                    const std::shared_ptr<const HandIns>& handIns);

}  // namespace DemoSchool
