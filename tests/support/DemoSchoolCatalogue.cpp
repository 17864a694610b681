/*
 * Answers the enrolment catalogue's requests from one fixed table of classes: a class by its code,
 * the classes of a quarter, and the list of campuses. Each table entry passes through catalogueRow
 * when a request arrives, while the campus list is built once at seeding.
 */
#include <string>
#include <vector>

#include "support/DemoSchool.h"
#include "support/DemoSchoolClassNames.h"
#include "support/DemoSchoolReplies.h"

namespace {

using DemoSchoolReplies::course;
using DemoSchoolReplies::signedCourse;

struct CatalogueClass {
    const char* code;
    const char* quarter;
    int periodId;  // 0 outside the summer holiday
    const char* beginDate;
    const char* endDate;
    const char* printTime;
    const char* hot;
};

// Dates are the school's texts, read in the device's zone: 2016-09-05 is a Monday.
const std::vector<CatalogueClass>& catalogue() {
    // The dates fit the printed weekdays, 2016-09-05 being a Monday and 2016-09-10 a Saturday, so
    // move them in whole weeks.
    static const std::vector<CatalogueClass> classes{
        {"C1701", "2", 1, "2016-07-11 08:30:00", "2016-07-20 10:30:00", "每天 08:30-10:30",
         "hot"},
        {"C1702", "2", 2, "2016-07-25 14:00:00", "2016-08-03 16:00:00", "每天 14:00-16:00",
         "remain"},
        {"C1703", "3", 0, "2016-09-05 18:30:00", "2016-12-26 20:30:00",
         "每周一 18:30-20:30", "new"},
        {"C1601", "3", 0, "2016-09-10 09:00:00", "2016-12-31 11:00:00",
         "每周六 09:00-11:00", "full"},
    };
    return classes;
}

const char* const kCampuses[][2] = {{"QSF", "青石坊校区"}, {"AP", "安平校区"}, {"BJ", "滨江校区"}};

Value catalogueRow(const CatalogueClass& c) {
    // Kept in a local because the row below takes a plain pointer into it, which must stay valid
    // during the call.
    std::string name = DemoSchool::className(c.code);
    Value::Dictionary d = DemoSchoolReplies::enrolmentClassRow(
        {c.code, name.c_str(), 2, c.beginDate, c.endDate, c.printTime, "李老师,王老师", c.hot});
    // Both keys are set to null first, so a class without a period still carries them. C1701 then
    // gets 1 and "第1期".
    d["PeriodId"] = Value();
    d["Period"] = Value();
    if (c.periodId) {
        d["PeriodId"] = c.periodId;
        d["Period"] = "第" + std::to_string(c.periodId) + "期";
    }
    return d;
}

}  // namespace

namespace DemoSchool {

void seedCatalogue(FakeSchoolServer& server) {
    server.reply("/Class", "GetClassDetailByClassCode", signedCourse([](const RecordedRequest& request) {
                     std::string code = request.field("ClassCode").value_or("");
                     for (const CatalogueClass& c : catalogue()) {
                         // An unknown or missing code falls out of the loop and gives null data.
                         if (code == c.code) return course(catalogueRow(c));
                     }
                     return course(Value());
                 }));
    Value::Array areas;
    for (const auto& [code, name] : kCampuses)
        areas.push_back(Value::Dictionary{{"Code", code}, {"Name", name}});
    server.reply("/Area", "GetAreaListBySchoolId",
                 signedCourse([areas](const RecordedRequest&) { return course(areas); }));
    server.reply("/Class", "GetWTFClassList", signedCourse([](const RecordedRequest& request) {
                     std::string quarter = request.field("Quarter").value_or("");
                     Value::Array found;
                     for (const CatalogueClass& c : catalogue()) {
                         // Quarter "2" finds C1701 and C1702; a missing quarter gives an empty
                         // list.
                         if (quarter == c.quarter) found.push_back(catalogueRow(c));
                     }
                     return course(found);
                 }));
    server.reply("/imserver/studentintentclass/add.do", DemoSchoolReplies::im(Value()));
}

}  // namespace DemoSchool
