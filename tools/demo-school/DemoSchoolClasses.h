#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Date.h"

#include "demo-school/DemoSchoolPraise.h"
#include "demo-school/DemoSchoolTests.h"
#include "demo-school/FakeSchoolServer.h"

// The demo school's class pages: the student's classes by status (days as milliseconds; two in
// class, one finished, one not started), each class's materials (what it published in the study
// lists), the class statistics counted from those materials as her list shows them, the class
// information with its address and, for the first class only, coordinates. A class counts as many
// members as it has students.
namespace DemoSchool {

struct StudentClass {
    std::string code;
    std::string subject;
    int status;  // 0 in class, 1 finished, 2 not started
    // The lesson of every week: its weekday (1 Sunday to 7 Saturday) and hours, in the device's zone.
    int weekday;
    int beginHour, beginMinute, endHour, endMinute;
    std::string printAddress;
    bool located;

    // "每周六 09:00-11:00"
    std::string printTime() const;
    // Its weekday as the enrolment timetable titles it: "星期六".
    std::string timetableDay() const;
};

// Maths, physics and English in that order, then the class not started yet.
const std::vector<StudentClass>& studentClasses();

// The day (year, month and day, in the device's zone) of a lesson `daysFromFirstAsk` days from the
// first time any list asked, in the same month: that many days before instead when it would fall
// past the month's end.
DateComponents lessonDay(int daysFromFirstAsk);

// The first and last lesson of one of the student's classes, on its weekday at its hours, counted
// from the first time any list asks, so that every list that names the class (hers, the lessons,
// the teachers' pages, the catalogue) gives the same; nothing for another class.
struct ClassSpan {
    Date begin;
    Date end;
};
std::optional<ClassSpan> studentClassSpan(const std::string& code);

// `materials`: classMaterials() of the study lists; `handIns` marks the tests handed in done.
void seedClassPages(FakeSchoolServer& server, const std::vector<Value>& materials, const ItemCounts& counts,
                    const std::shared_ptr<const HandIns>& handIns);

}  // namespace DemoSchool
