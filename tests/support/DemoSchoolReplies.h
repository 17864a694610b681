#pragma once

#include <functional>
#include <string>

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/Value.h"
#include "support/FakeSchoolServer.h"
#include "support/ServiceChecks.h"

// The envelopes the demo school answers in.
namespace DemoSchoolReplies {

// The course service's envelope; a list carries its length as "DataCount".
inline ScriptedReply course(const Value& data, int state = 1, const std::string& error = "") {
    Value::Dictionary body{{"State", state}, {"Error", error}, {"Data", data}};
    if (data.isArray()) body["DataCount"] = static_cast<int64_t>(data.count());
    return ScriptedReply::json(body);
}

// The IM/class server's envelope.
inline ScriptedReply im(const Value& data) {
    return ScriptedReply::json(Value::Dictionary{{"status", 1}, {"message", "成功"}, {"data", data}});
}

// A course responder that answers only signed requests.
inline FakeSchoolServer::Responder signedCourse(std::function<ScriptedReply(const RecordedRequest&)> answer) {
    return [answer = std::move(answer)](const RecordedRequest& request) {
        if (!hasCourseSignature(request)) return course(Value(), 0, "签名错误");
        return answer(request);
    };
}

// The school's text of the time `days` from now, so that dated items stay current whenever the
// demo runs.
inline std::string daysFromNow(double days) {
    return DateFormatter("yyyy-MM-dd HH:mm:ss")
        .stringFromDate(Date::now().dateByAddingTimeInterval(days * 86400));
}

}  // namespace DemoSchoolReplies
