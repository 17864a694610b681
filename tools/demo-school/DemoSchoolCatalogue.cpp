#include <string>
#include <vector>

#include "demo-school/DemoSchool.h"
#include "demo-school/DemoSchoolOffers.h"
#include "demo-school/DemoSchoolReplies.h"

namespace {

using DemoSchoolReplies::course;
using DemoSchoolReplies::signedCourse;

// The catalogue's classes by quarter and, in the summer holiday, by period (0 outside it).
struct CatalogueClass {
    const char* code;
    const char* quarter;
    int periodId;
};

const CatalogueClass kCatalogue[] = {
    {"C1701", "2", 1}, {"C1702", "2", 2}, {"C1703", "3", 0}, {"C1601", "3", 0}};

const char* const kCampuses[][2] = {{"QSF", "青石坊校区"}, {"AP", "安平校区"}, {"BJ", "滨江校区"}};

Value catalogueRow(const CatalogueClass& c) {
    Value::Dictionary d = DemoSchoolReplies::enrolmentClassRow(*DemoSchool::offeredClass(c.code));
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
                     // Any class offered anywhere, as a code typed or scanned names it.
                     auto offer = DemoSchool::offeredClass(request.field("ClassCode").value_or(""));
                     return course(offer ? Value(DemoSchoolReplies::enrolmentClassRow(*offer)) : Value());
                 }));
    Value::Array areas;
    for (const auto& [code, name] : kCampuses)
        areas.push_back(Value::Dictionary{{"Code", code}, {"Name", name}});
    server.reply("/Area", "GetAreaListBySchoolId",
                 signedCourse([areas](const RecordedRequest&) { return course(areas); }));
    server.reply("/Class", "GetWTFClassList", signedCourse([](const RecordedRequest& request) {
                     std::string quarter = request.field("Quarter").value_or("");
                     Value::Array found;
                     for (const CatalogueClass& c : kCatalogue) {
                         if (quarter == c.quarter) found.push_back(catalogueRow(c));
                     }
                     return course(found);
                 }));
    server.reply("/imserver/studentintentclass/add.do", DemoSchoolReplies::im(Value()));
}

}  // namespace DemoSchool
