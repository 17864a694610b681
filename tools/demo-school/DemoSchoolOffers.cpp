#include "demo-school/DemoSchoolOffers.h"

#include "Platform/Foundation/DateFormatter.h"
#include "demo-school/DemoSchoolClassNames.h"
#include "demo-school/DemoSchoolClasses.h"
#include "demo-school/DemoSchoolRosters.h"
#include "demo-school/DemoSchoolTeachers.h"

namespace {

using DemoSchool::ClassTimes;

struct Offer {
    const char* code;
    const char* hot;
    int64_t fee;
    int64_t normalCount;
    // When and where it runs.
    ClassTimes times;
    const char* printAddress;
};

constexpr int kEveryDay = ClassTimes::kEveryDay;
constexpr int kMonday = 2;
constexpr int kSaturday = 7;
constexpr int kSunday = 1;
// Stands for the times of a class of the student's, which her own list gives.
const ClassTimes kHers{};

// Days from the first ask. A teacher teaches one class at a time: the maths summer class begins
// after 高一数学提高班's last lesson, the evening classes meet on days apart or one after another.
const Offer kOffers[] = {
    {"C1705", "new", 2000, 30, {kSaturday, 18, 30, 20, 30, 7, 6}, "青石坊校区 302 教室"},
    {"C1701", "hot", 1800, 30, {kEveryDay, 8, 30, 10, 30, 29, 10}, "安平校区 201 教室"},
    {"C1702", "remain", 1600, 30, {kEveryDay, 14, 0, 16, 0, 43, 10}, "安平校区 201 教室"},
    {"C1704", "new", 2200, 30, {kSaturday, 18, 30, 20, 30, 49, 16}, "安平校区 201 教室"},
    {"C1703", "new", 2400, 30, {kMonday, 18, 30, 20, 30, 7, 16}, "安平校区 201 教室"},
    {"C1706", "busy", 1500, 30, {kSunday, 9, 0, 11, 0, -35, 16}, "安平校区 201 教室"},
    // The demo student's classes: one full, one nearly, one just opened.
    {"C1601", "full", 2600, 38, kHers, nullptr},
    {"C1602", "busy", 2600, 20, kHers, nullptr},
    {"C1604", "new", 2400, 30, kHers, nullptr},
};

constexpr int64_t kUsualMembers = 25;

// The school's texts of the first and last lesson, read in the device's zone.
struct Dated {
    int64_t status;
    std::string beginDate;
    std::string endDate;
};

Dated datesOf(const ClassTimes& times) {
    DemoSchool::Lesson span = times.span();
    DateFormatter format("yyyy-MM-dd HH:mm:ss");
    return {times.status(), format.stringFromDate(span.begin), format.stringFromDate(span.end)};
}

}  // namespace

namespace DemoSchool {

std::optional<DemoSchoolReplies::EnrolmentClass> offeredClass(const std::string& code) {
    for (const Offer& o : kOffers) {
        if (code != o.code) continue;
        const StudentClass* hers = studentClass(code);
        const ClassTimes& times = hers ? hers->times : o.times;
        Dated dated = datesOf(times);
        auto students = static_cast<int64_t>(studentsOf(code).size());
        return DemoSchoolReplies::EnrolmentClass{o.code,
                                                 className(o.code),
                                                 dated.status,
                                                 dated.beginDate,
                                                 dated.endDate,
                                                 times.printTime(),
                                                 teacherNamesOf(o.code),
                                                 o.hot,
                                                 hers ? hers->printAddress : o.printAddress,
                                                 o.fee,
                                                 students ? students : kUsualMembers,
                                                 o.normalCount};
    }
    return std::nullopt;
}

std::vector<std::string> offeredCodes() {
    std::vector<std::string> codes;
    for (const Offer& o : kOffers) codes.push_back(o.code);
    return codes;
}

}  // namespace DemoSchool
