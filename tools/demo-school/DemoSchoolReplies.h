#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/Value.h"
#include "demo-school/FakeSchoolServer.h"
#include "demo-school/SignatureChecks.h"

// What the parts of the demo school share: the student it knows, the envelopes it answers in,
// how it reads a page request, and the class rows of its enrolment service.
namespace DemoSchoolReplies {

// The one bound student's code and school.
inline constexpr char kStudentCode[] = "S2016101";
inline constexpr int64_t kSchoolId = 1;

// The course service's envelope; a list carries its length as "DataCount".
inline ScriptedReply course(const Value& data, int state = 1, const std::string& error = "") {
    Value::Dictionary body{{"State", state}, {"Error", error}, {"Data", data}};
    if (data.isArray()) body["DataCount"] = static_cast<int64_t>(data.count());
    return ScriptedReply::json(body);
}

// The course service's answer to an action: done, or refused with `refusal` when there is one.
inline ScriptedReply outcome(const std::string& refusal) {
    return refusal.empty() ? course(Value()) : course(Value(), 0, refusal);
}

// The IM/class server's envelope.
inline ScriptedReply im(const Value& data) {
    return ScriptedReply::json(Value::Dictionary{{"status", 1}, {"message", "成功"}, {"data", data}});
}

// An account is asked about by its user id or by its chat id, "rc" and the user id.
inline std::string accountOf(const std::string& userId) {
    return userId.starts_with("rc") ? userId.substr(2) : userId;
}

inline std::string askingAccount(const RecordedRequest& request) {
    for (const char* field : {"userid", "userId", "UserId"}) {
        if (auto id = request.field(field)) return accountOf(*id);
    }
    return {};
}

// A course responder that answers only signed requests.
inline FakeSchoolServer::Responder signedCourse(std::function<ScriptedReply(const RecordedRequest&)> answer) {
    return [answer = std::move(answer)](const RecordedRequest& request) {
        if (courseSignatureFault(request)) return course(Value(), 0, "签名错误");
        return answer(request);
    };
}

// A whole number of the request's `field` (`fallback` when it sends none), at least 1 and at most
// `limit`, so that any text it sends keeps the page arithmetic in range.
inline size_t countField(const RecordedRequest& request, const char* field, const char* fallback,
                         size_t limit) {
    int64_t asked = Value(request.field(field).value_or(fallback)).integer();
    return static_cast<size_t>(std::clamp<int64_t>(asked, 1, static_cast<int64_t>(limit)));
}

// The page of `rows` the request names under `indexField`, of as many rows as it names under
// `sizeField` (10 by default); past the last row every page is empty.
inline Value::Array pageOfRows(const std::vector<Value>& rows, const RecordedRequest& request,
                               const char* indexField, const char* sizeField) {
    size_t size = countField(request, sizeField, "10", rows.size() + 1);
    size_t first = (countField(request, indexField, "1", rows.size() + 1) - 1) * size;
    Value::Array page;
    for (size_t i = first; i < rows.size() && i < first + size; ++i) page.push_back(rows[i]);
    return page;
}

// The page the request asks for ("pageindex", "pagesize", 10 by default) of the rows that match its
// file-name search and subject filter and, for a stamped list, were published before its
// "timestamp". Rows are newest first.
inline Value pageOf(const std::vector<Value>& rows, const RecordedRequest& request, const char* nameKey,
             const char* timeKey = "CreateTime") {
    std::string name = request.field("filename").value_or("");
    std::string subject = request.field("subject").value_or("");
    // "yyyy-MM-dd HH:mm:ss.000" against "yyyy-MM-dd HH:mm:ss": the seconds decide.
    std::string before = request.field("timestamp").value_or("").substr(0, 19);
    std::vector<Value> matching;
    for (const Value& row : rows) {
        if (!subject.empty() && row["Subject"].string() != subject) continue;
        if (!name.empty() && row[nameKey].string().find(name) == std::string::npos) continue;
        if (!before.empty() && row[timeKey].string() >= before) continue;
        matching.push_back(row);
    }
    return pageOfRows(matching, request, "pageindex", "pagesize");
}

// The page "pageNo" of "pageSize" people (10 by default) of the IM/class server's `rows`; past the
// last row every page is empty.
inline Value pageOfPeople(const Value& rows, const RecordedRequest& request) {
    return pageOfRows(rows.array(), request, "pageNo", "pageSize");
}

// A class as the enrolment service lists it; the room, fee and sizes are the school's usual ones
// unless a class says otherwise.
struct EnrolmentClass {
    std::string code;
    std::string name;
    int64_t status;
    std::string beginDate;
    std::string endDate;
    std::string printTime;
    std::string teacherNames;
    std::string hot;
    std::string printAddress = "安平校区 201 教室";
    int64_t fee = 1800;
    int64_t memberCount = 25;
    int64_t normalCount = 30;
};

inline Value::Dictionary enrolmentClassRow(const EnrolmentClass& c) {
    return Value::Dictionary{{"ClassCode", c.code},
                             {"ClassName", c.name},
                             {"ClassStatus", c.status},
                             {"BeginDate", c.beginDate},
                             {"EndDate", c.endDate},
                             {"Fee", c.fee},
                             {"PrintAddress", c.printAddress},
                             {"PrintTime", c.printTime},
                             {"SchoolId", kSchoolId},
                             {"TeacherNames", c.teacherNames},
                             {"Hot", c.hot},
                             {"MemberCount", c.memberCount},
                             {"NormalCount", c.normalCount}};
}

// The school's text of the time `days` from now, so that dated items stay current whenever the
// demo runs.
inline std::string daysFromNow(double days) {
    return DateFormatter("yyyy-MM-dd HH:mm:ss")
        .stringFromDate(Date::now().dateByAddingTimeInterval(days * 86400));
}

}  // namespace DemoSchoolReplies
