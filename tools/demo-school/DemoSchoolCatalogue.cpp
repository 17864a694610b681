#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "demo-school/DemoSchool.h"
#include "demo-school/DemoSchoolOffers.h"
#include "demo-school/DemoSchoolReplies.h"

namespace {

using DemoSchoolReplies::course;
using DemoSchoolReplies::signedCourse;

// The catalogue's classes by quarter and, in the summer holiday, by period (0 outside it), and the
// grade each is for.
struct CatalogueClass {
    const char* code;
    const char* quarter;
    int periodId;
    const char* grade;
};

const CatalogueClass kCatalogue[] = {
    {"C1701", "2", 1, "高一"}, {"C1702", "2", 2, "高一"}, {"C1703", "3", 0, "高一"}, {"C1601", "3", 0, "高一"},
    {"C1602", "3", 0, "高一"}};

const char* const kCampuses[][2] = {{"QSF", "青石坊校区"}, {"AP", "安平校区"}, {"BJ", "滨江校区"}};

// The campus whose name the class's address begins with.
std::string campusOf(const Value::Dictionary& row) {
    for (const auto& [code, name] : kCampuses) {
        if (row.at("PrintAddress").string().starts_with(name)) return code;
    }
    return {};
}

// "HH:mm" of the request's `hourField` and `minuteField`, within a day whatever it sends; empty
// when it sends no hour.
std::string timeAsked(const RecordedRequest& request, const char* hourField, const char* minuteField) {
    std::string hour = request.field(hourField).value_or("");
    if (hour.empty()) return {};
    int64_t minute = Value(request.field(minuteField).value_or("0")).integer();
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(std::clamp<int64_t>(Value(hour).integer(), 0, 23)),
                  static_cast<int>(std::clamp<int64_t>(minute, 0, 59)));
    return text;
}

// Whether the class is one the search asks for: every condition it sends holds (an empty one, or
// the period "-1", asks for any).
bool answers(const CatalogueClass& c, const Value::Dictionary& row, const RecordedRequest& request) {
    auto asked = [&](const char* field) { return request.field(field).value_or(""); };
    auto matches = [&](const char* field, const std::string& value) {
        return asked(field).empty() || asked(field) == value;
    };
    std::string period = asked("period");
    // "每周一 18:30-20:30": the hours after the days.
    std::string printTime = row.at("PrintTime").string();
    std::string hours = printTime.substr(printTime.find(' ') + 1);
    std::string earliest = timeAsked(request, "beginHour", "beginMin");
    std::string latest = timeAsked(request, "endHour", "endMin");
    return matches("Quarter", c.quarter) && matches("grade", c.grade) && matches("areaCode", campusOf(row)) &&
           (period.empty() || period == "-1" || period == std::to_string(c.periodId)) &&
           (earliest.empty() || hours.substr(0, 5) >= earliest) && (latest.empty() || hours.substr(6) <= latest);
}

Value::Dictionary catalogueRow(const CatalogueClass& c) {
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
                     std::vector<Value> found;
                     for (const CatalogueClass& c : kCatalogue) {
                         Value::Dictionary row = catalogueRow(c);
                         if (answers(c, row, request)) found.push_back(row);
                     }
                     return course(DemoSchoolReplies::pageOfRows(found, request, "pageIndex", "pageSize"));
                 }));
    server.reply("/imserver/studentintentclass/add.do", DemoSchoolReplies::im(Value()));
}

}  // namespace DemoSchool
