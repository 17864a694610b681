#include "demo-school/DemoSchoolOffers.h"

#include "Platform/Foundation/DateFormatter.h"
#include "demo-school/DemoSchoolClassNames.h"
#include "demo-school/DemoSchoolClasses.h"
#include "demo-school/DemoSchoolRosters.h"

namespace {

struct Offer {
    const char* code;
    const char* beginDate;
    const char* endDate;
    const char* printTime;
    const char* teacherNames;
    const char* hot;
    const char* printAddress;
    int64_t fee;
    int64_t normalCount;
};

// Dates are the school's texts, read in the device's zone: 2016-09-05 is a Monday.
const Offer kOffers[] = {
    {"C1701", "2016-07-11 08:30:00", "2016-07-20 10:30:00", "每天 08:30-10:30", "李老师", "hot",
     "安平校区 201 教室", 1800, 30},
    {"C1702", "2016-07-25 14:00:00", "2016-08-03 16:00:00", "每天 14:00-16:00", "王老师", "remain",
     "安平校区 201 教室", 1600, 30},
    {"C1703", "2016-09-05 18:30:00", "2016-12-26 20:30:00", "每周一 18:30-20:30", "李老师,王老师", "new",
     "安平校区 201 教室", 2400, 30},
    {"C1704", "2016-09-10 14:00:00", "2016-12-31 16:00:00", "每周六 14:00-16:00", "李老师", "new",
     "安平校区 201 教室", 2200, 30},
    {"C1705", "2016-07-09 14:00:00", "2016-08-27 16:00:00", "每周六 14:00-16:00", "李老师", "new",
     "青石坊校区 302 教室", 2000, 30},
    {"C1706", "2016-03-06 09:00:00", "2016-07-03 11:00:00", "每周日 09:00-11:00", "王老师", "busy",
     "安平校区 201 教室", 1500, 30},
    // The demo student's classes: one full, one nearly. They run when and where her own list says.
    {"C1601", nullptr, nullptr, nullptr, "李老师", "full", nullptr, 2600, 38},
    {"C1602", nullptr, nullptr, nullptr, "李老师", "busy", nullptr, 2600, 20},
};

constexpr int64_t kUsualMembers = 25;

// When and where the offer `o` runs: a class of the student's as her own list says, as the
// school's texts read in the device's zone.
struct Schedule {
    std::string beginDate;
    std::string endDate;
    std::string printTime;
    std::string printAddress;
};

Schedule scheduleOf(const Offer& o) {
    for (const DemoSchool::StudentClass& c : DemoSchool::studentClasses()) {
        if (c.code != o.code) continue;
        DemoSchool::ClassSpan span = *DemoSchool::studentClassSpan(c.code);
        DateFormatter format("yyyy-MM-dd HH:mm:ss");
        return {format.stringFromDate(span.begin), format.stringFromDate(span.end), c.printTime(),
                c.printAddress};
    }
    return {o.beginDate, o.endDate, o.printTime, o.printAddress};
}

}  // namespace

namespace DemoSchool {

std::optional<DemoSchoolReplies::EnrolmentClass> offeredClass(const std::string& code, int64_t status) {
    for (const Offer& o : kOffers) {
        if (code != o.code) continue;
        auto students = static_cast<int64_t>(studentsOf(code).size());
        Schedule schedule = scheduleOf(o);
        return DemoSchoolReplies::EnrolmentClass{o.code,
                                                 className(o.code),
                                                 status,
                                                 schedule.beginDate,
                                                 schedule.endDate,
                                                 schedule.printTime,
                                                 o.teacherNames,
                                                 o.hot,
                                                 schedule.printAddress,
                                                 o.fee,
                                                 students ? students : kUsualMembers,
                                                 o.normalCount};
    }
    return std::nullopt;
}

}  // namespace DemoSchool
