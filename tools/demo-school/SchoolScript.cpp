/*
 * Plays the school's account, course and chat services by installing replies on server_. enrol()
 * adds a student to roster_ and installs responders that check requests against a copy of that
 * roster, while loginReply() and its siblings put fixed answers in the same places. The last
 * script for a path and operation counts, so a fixed answer holds until the next enrol() and has
 * to be set after it.
 */
#include "demo-school/SchoolScript.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "Platform/Chat/ChatClient.h"
#include "Platform/Foundation/Json.h"
#include "demo-school/SignatureChecks.h"

namespace {

ScriptedReply accountEnvelope(int status, const Value& message, const Value& data) {
    // The account service sends its data as JSON text inside the JSON reply.
    Value text = data.isNull() ? Value() : Value(toJsonString(data));
    return ScriptedReply::json(Value::Dictionary{{"Status", status}, {"Message", message}, {"Data", text}});
}

// A state of 0 reports a failure inside the JSON only: like the other two envelopes, this one goes
// out with HTTP status 200. breakService() is the way to a failing HTTP status.
ScriptedReply courseEnvelope(int state, const Value& message, const Value& data) {
    return ScriptedReply::json(Value::Dictionary{{"State", state}, {"Error", message}, {"Data", data}});
}

ScriptedReply imEnvelope(int status, const Value& message, const Value& data) {
    return ScriptedReply::json(Value::Dictionary{{"status", status}, {"message", message}, {"data", data}});
}

}  // namespace

// Prefers realId and falls back to userId when it is null, so signedInStudent() has the chat id
// "rc20001" and not "20001".
std::string SchoolStudent::chatId() const {
    const Value& realId = chat["realId"];
    return realId.isNull() ? chat["userId"].string() : realId.string();
}

SchoolStudent SchoolScript::signedInStudent() {
    SchoolStudent student;
    student.loginName = "13812345678";
    // Holds a space and a character outside ASCII, so a login succeeds only if encoding,
    // encryption and decoding bring back the same bytes.
    student.password = "Pa55 word中";
    student.account = Value::Dictionary{{"UserId", "20001"},
                                        {"AccessToken", "at-20001-secret"},
                                        {"Sign", "sg-20001"},
                                        {"AccessTokenExpireTime", "2016-04-01 08:00:00"},
                                        {"LoginToken", "lt-first"},
                                        {"Mobile", "13812345678"},
                                        {"HideMobile", "138****5678"},
                                        {"Email", "xiaoming@example.com"},
                                        {"HideEmail", "xia****@example.com"},
                                        {"NickName", "小明"}};
    student.userType = Value::Dictionary{{"BindDate", "2016-03-01 09:30:00"},
                                         {"Code", "S2016001"},
                                         {"Type", 1},
                                         {"schoolId", 12},
                                         {"StudentName", "王小明"}};
    student.chat =
        Value::Dictionary{{"realId", "rc20001"}, {"userId", "20001"}, {"token", "rong-token-20001"}};
    student.portraitUrl = "http://img.kavo.test/avatar/rc20001.png";
    return student;
}

// Has the login name and user id of signedInStudent(), so enrolling either one replaces the other.
// The user type request still succeeds for this student, with null as its data.
SchoolStudent SchoolScript::unboundStudent() {
    SchoolStudent student = signedInStudent();
    student.userType = Value();
    return student;
}

// Shares the password and the remaining userType fields, such as schoolId, with signedInStudent();
// the login name, account, chat identity and portrait differ, so both can be enrolled side by
// side.
SchoolStudent SchoolScript::otherStudent() {
    SchoolStudent student = signedInStudent();
    student.loginName = "13900001111";
    // Nothing of the first student's account: a value both shared would hide which one was read.
    student.account = Value::Dictionary{{"UserId", "20002"},
                                        {"AccessToken", "at-20002-secret"},
                                        {"Sign", "sg-20002"},
                                        {"AccessTokenExpireTime", "2016-04-01 08:00:00"},
                                        {"LoginToken", "lt-second"},
                                        {"Mobile", "13900001111"},
                                        {"HideMobile", "139****1111"},
                                        {"Email", "xiaohong@example.com"},
                                        {"HideEmail", "xia****@example.com"},
                                        {"NickName", "小红"}};
    student.userType.set("Code", "S2016002");
    student.userType.set("StudentName", "李小红");
    student.chat =
        Value::Dictionary{{"realId", "rc20002"}, {"userId", "20002"}, {"token", "rong-token-20002"}};
    student.portraitUrl = "http://img.kavo.test/avatar/rc20002.png";
    return student;
}

void SchoolScript::enrol(const SchoolStudent& student) {
    // Either match is enough to drop an entry, which keeps login names and user ids unique in the
    // roster and lets a changed student be enrolled again.
    std::erase_if(roster_, [&](const SchoolStudent& enrolled) {
        return enrolled.loginName == student.loginName || enrolled.userId() == student.userId();
    });
    roster_.push_back(student);
    // Each responder keeps its own copy: the server calls them on its thread.
    auto find = [roster = roster_](const std::function<bool(const SchoolStudent&)>& match) {
        auto it = std::find_if(roster.begin(), roster.end(), match);
        return it == roster.end() ? std::nullopt : std::optional<SchoolStudent>(*it);
    };
    server_.reply(accountPath, "CheckLoginV3App", [find](const RecordedRequest& request) {
        auto user = decryptLoginField(request.field("encodeUser").value_or(""));
        auto password = decryptLoginField(request.field("encodePwd").value_or(""));
        // The signature is checked against the decrypted values, so both must have decrypted
        // first; the order of the tests also keeps an empty optional from being dereferenced.
        if (!user || !password || accountSignatureFault(request, {*user, *password}))
            return accountEnvelope(0, "签名错误", Value());
        auto found = find([&](const SchoolStudent& s) { return s.loginName == *user; });
        // An unknown login name and a wrong password get the same answer.
        if (!found || found->password != *password) return accountEnvelope(0, wrongPasswordMessage, Value());
        return accountEnvelope(1, "登录成功", found->account);
    });
    server_.reply(userPath, "GetUserTypeByUserId", [find](const RecordedRequest& request) {
        if (courseSignatureFault(request)) return courseEnvelope(0, "签名错误", Value());
        // A request without the field compares as an empty optional and so matches no student.
        auto found = find([&](const SchoolStudent& s) { return request.field("userid") == s.userId(); });
        if (!found) return courseEnvelope(0, "用户不存在", Value());
        return courseEnvelope(1, "", found->userType);
    });
    server_.reply(chatTokenPath, "", [find](const RecordedRequest& request) {
        auto found = find([&](const SchoolStudent& s) { return request.field("userId") == s.userId(); });
        if (!found) return imEnvelope(0, "用户不存在", Value());
        return imEnvelope(1, "成功", found->chat);
    });
    server_.reply(syncPath, imEnvelope(1, "成功", Value()));
    replyPortraits();
    // The chat connection does not go through server_: the shared ChatClient is told that
    // connecting with this student's token ends as connected under the student's chat id.
    ChatClient::shared().scriptConnect(student.chatToken(), ChatConnectOutcome::connected(student.chatId()));
}

void SchoolScript::addPortrait(const std::string& userId, const std::string& url) {
    portraits_[userId] = url;
    replyPortraits();
}

// The responder holds copies of roster_ and portraits_, so this must run again after either
// changes. Added portraits are searched first and win over a student's own. Students are found by
// chat id: with signedInStudent() enrolled and nothing added, "rc20001" gets the portrait address
// as plain text and "20001" gets a 404.
void SchoolScript::replyPortraits() {
    server_.reply(portraitPath, "", [roster = roster_, others = portraits_](const RecordedRequest& request) {
        std::string userId = request.queryValue("userId").value_or("");
        if (auto other = others.find(userId); other != others.end())
            return ScriptedReply::raw(200, "text/plain", other->second);
        for (const SchoolStudent& student : roster) {
            if (student.chatId() == userId) return ScriptedReply::raw(200, "text/plain", student.portraitUrl);
        }
        return ScriptedReply::raw(404, "text/plain", "");
    });
}

// Answers each login alike, without looking at the signature, the name or the password.
void SchoolScript::loginReply(int status, const Value& message, const Value& data) {
    server_.reply(accountPath, "CheckLoginV3App", accountEnvelope(status, message, data));
}

void SchoolScript::userTypeReply(int state, const Value& message, const Value& data) {
    server_.reply(userPath, "GetUserTypeByUserId", courseEnvelope(state, message, data));
}

void SchoolScript::chatTokenReply(int status, const Value& message, const Value& data) {
    // Lands on the same empty operation as the responder from enrol(), and so replaces it.
    server_.reply(chatTokenPath, imEnvelope(status, message, data));
}

// Breaks just the given operation. With an empty one, operations of that path that have their own
// script go on answering, since the server looks for those first.
void SchoolScript::breakService(const std::string& path, const std::string& operation) {
    server_.reply(path, operation, ScriptedReply::raw(500, "text/html", "<h1>Internal Server Error</h1>"));
}
