/*
 * Checks how the engine turns an HTTP reply into one callback with a result code, message, count
 * and payload, or into a failure. Most tests script a reply on the fake server, post a form with a
 * reply handler built for one envelope, wait for the outcome and then inspect it. The envelope
 * decides which keys are read, and defaults stand in for absent ones. Failures are told apart by
 * cause: a refused status, content type or body keeps its HTTP status, while a missing reply has
 * status 0. The shared engine is checked separately for its settings.
 */
#include <climits>

#include "Categories/Network/ReplyEnvelope.h"
#include "EngineFixture.h"
#include "Platform/Foundation/Json.h"
#include "support/ClosedPort.h"
#include "support/HostileNumbers.h"
#include "support/UntrustedTlsServer.h"

namespace {

// Text that does not parse becomes the string "not JSON", so a mistyped expectation shows up as an
// ordinary mismatch.
Value json(const char* text) {
    return parseJson(text).value_or(Value("not JSON"));
}

}  // namespace

TEST_F(EngineTest, EnvelopesAreReadByKeyPresenceWithDefaults) {
    // Used when the message key is absent or the body is not an object. A key that is present
    // keeps its value, even null, so "Error":null gives a null message.
    const Value defaultMessage = "服务器异常";
    struct Case {
        const char* name;
        const ReplyEnvelope& envelope;
        std::string body;
        // Text counts as a number only if nothing but white space surrounds it: " 1\n" gives 1, "1
        // busy" gives 0. The value 4294967297 is 2^32 + 1 and would wrap to 1, a success, if cut
        // to 32 bits.
        int resultCode;
        Value message;
        // Of the rows that send DataCount, only those with the course envelope read it; the exam
        // and IM rows send 3 and still expect 0.
        int count;
        // For the account envelope, Data must be text holding a JSON object or array. A bare
        // number, string or true inside the text, or an object not wrapped in text, gives a null
        // payload. A refused code does not stop the decoding.
        Value payload;
    } cases[] = {
        {"only State", courseEnvelope, R"({"State":1})", 1, defaultMessage, 0, Value()},
        {"State as text", courseEnvelope, R"({"State":"1"})", 1, defaultMessage, 0, Value()},
        {"State null", courseEnvelope, R"({"State":null})", 0, defaultMessage, 0, Value()},
        {"State not numeric", courseEnvelope, R"({"State":"x"})", 0, defaultMessage, 0, Value()},
        {"State with more after the number is a refusal", courseEnvelope,
         R"({"State":"1 busy","Error":"系统繁忙"})", 0, "系统繁忙", 0, Value()},
        {"State in white space", courseEnvelope, R"({"State":" 1\n"})", 1, defaultMessage, 0, Value()},
        {"a State past an int is none, never clamped nor wrapped to 1", courseEnvelope,
         R"({"State":4294967297})", 0, defaultMessage, 0, Value()},
        {"a DataCount past an int is none", courseEnvelope, R"({"State":1,"DataCount":"2147483648"})", 1,
         defaultMessage, 0, Value()},
        {"Error null stays null", courseEnvelope, R"({"State":1,"Error":null,"Data":{"a":1}})", 1, Value(), 0,
         json(R"({"a":1})")},
        {"no DataCount", courseEnvelope, R"({"State":2,"Error":"e","Data":[1,2]})", 2, "e", 0, json("[1,2]")},
        {"DataCount as text", courseEnvelope, R"({"State":1,"DataCount":"12","Data":[]})", 1, defaultMessage,
         12, json("[]")},
        {"DataCount with more after the number", courseEnvelope, R"({"State":1,"DataCount":"12 rows"})", 1,
         defaultMessage, 0, Value()},
        {"Data null", courseEnvelope, R"({"State":1,"Data":null})", 1, defaultMessage, 0, Value()},
        {"exam", examEnvelope, R"({"State":1,"Error":"","DataCount":3,"Data":"x"})", 1, "", 0, "x"},
        {"area", areaEnvelope, R"({"State":0,"Error":"无","Data":7})", 0, "无", 0, 7},
        {"account Data decoded again", accountEnvelope,
         R"({"Status":1,"Message":"ok","Data":"{\"UserId\":7,\"AccessToken\":\"t\"}"})", 1, "ok", 0,
         json(R"({"UserId":7,"AccessToken":"t"})")},
        {"account Data array text", accountEnvelope, R"({"Status":1,"Data":"[1,\"中\"]"})", 1, defaultMessage,
         0, json(R"([1,"中"])")},
        {"account Data not JSON", accountEnvelope, R"({"Status":0,"Message":"bad","Data":"{UserId"})", 0,
         "bad", 0, Value()},
        {"account Data a bare number", accountEnvelope, R"({"Status":1,"Data":"7"})", 1, defaultMessage, 0,
         Value()},
        {"account Data bare text", accountEnvelope, R"({"Status":1,"Data":"\"UserId\""})", 1, defaultMessage,
         0, Value()},
        {"account Data a bare true", accountEnvelope, R"({"Status":1,"Data":"true"})", 1, defaultMessage, 0,
         Value()},
        {"account Data not text", accountEnvelope, R"({"Status":1,"Data":{"UserId":7}})", 1, defaultMessage,
         0, Value()},
        {"account without Data", accountEnvelope, R"({"Status":1,"Message":"ok"})", 1, "ok", 0, Value()},
        {"IM keys are lower case", imEnvelope, R"({"status":"1","message":"m","DataCount":3,"data":[4]})", 1,
         "m", 0, json("[4]")},
        {"IM status with more after the number", imEnvelope, R"({"status":"1 ok","message":"m"})", 0, "m", 0,
         Value()},
        {"account Status with more after the number", accountEnvelope,
         R"({"Status":"1 busy","Message":"系统繁忙","Data":"{\"UserId\":7}"})", 0, "系统繁忙", 0,
         json(R"({"UserId":7})")},
        {"IM ignores the course keys", imEnvelope, R"({"State":1,"Error":"e","Data":[4]})", 0, defaultMessage,
         0, Value()},
        {"array body", courseEnvelope, R"([{"State":1}])", 0, defaultMessage, 0, Value()},
        {"text body", accountEnvelope, R"("Status")", 0, defaultMessage, 0, Value()},
        {"empty body", courseEnvelope, "", 0, defaultMessage, 0, Value()},
    };
    for (const auto& c : cases) {
        // text/html is one of the engine's accepted types, so the body is still read as JSON.
        server.reply("/reply", ScriptedReply::raw(200, "text/html; charset=utf-8", c.body));
        EngineOutcome outcome;
        // The list handler serves every envelope here because it reports the count as well as the
        // payload.
        engine.postForm(server.url("/reply"), {}, engine.listReply(c.envelope, outcome.list()),
                        outcome.failure());
        ASSERT_TRUE(outcome.wait()) << c.name;
        EXPECT_EQ(outcome.shape, "list") << c.name;
        EXPECT_EQ(outcome.httpStatus, 200) << c.name;
        EXPECT_EQ(outcome.resultCode, c.resultCode) << c.name;
        EXPECT_EQ(outcome.message, c.message) << c.name;
        EXPECT_EQ(outcome.count, c.count) << c.name;
        EXPECT_EQ(outcome.payload, c.payload) << c.name << ": " << toJsonString(outcome.payload);
        EXPECT_EQ(outcome.calls, 1) << c.name;
    }
}

TEST(ReplyEnvelopeTest, OnlyANumberOrDecimalTextIsAReadableResultCode) {
    // The JSON number 1.0 is whole and is read, while the text "1.5" is not. A sign must touch its
    // digits: " -3 " is -3, but "- 1" is unreadable.
    struct Case {
        const char* body;
        int code;
        // Tells a 0 that the server sent from a missing code, which also converts to 0.
        bool readable;
    } cases[] = {
        {R"({"Status":1})", 1, true},
        {R"({"Status":0})", 0, true},
        {R"({"Status":"2"})", 2, true},
        {R"({"Status":" -3 "})", -3, true},
        {R"({"Status":1.0})", 1, true},
        {R"({"Status":null})", 0, false},
        {R"({"Status":[1]})", 0, false},
        {R"({"Status":{"v":1}})", 0, false},
        {R"({"Status":"ok"})", 0, false},
        {R"({"Status":"1 busy"})", 0, false},
        {R"({"Status":"1.5"})", 0, false},
        {R"({"Status":"- 1"})", 0, false},
        {R"({"Status":" + "})", 0, false},
        {R"({"Status":""})", 0, false},
        {R"({"Message":"no code"})", 0, false},
        {R"([{"Status":1}])", 0, false},
        {"null", 0, false},
        {R"({"Status":2147483647})", INT_MAX, true},
        {R"({"Status":"-2147483648"})", INT_MIN, true},
        // A code past an int is missing, and missing is no answer: neither success nor a refusal.
        {R"({"Status":4294967297})", 0, false},
        {R"({"Status":2147483648})", 0, false},
        {R"({"Status":"-2147483649"})", 0, false},
    };
    for (const auto& c : cases) {
        ResultCode code = readEnvelope(json(c.body), accountEnvelope).resultCode;
        EXPECT_EQ(int(code), c.code) << c.body;
        EXPECT_EQ(code.readable(), c.readable) << c.body;
    }
    // Each of these numbers must count as no code at all, and integerOf must turn it into 0 as
    // well, not into the nearest bound.
    for (const HostileNumber& hostile : hostileNumbers()) {
        SCOPED_TRACE(hostile.json);
        ResultCode code = readEnvelope(Value::Dictionary{{"Status", hostile.value()}}, accountEnvelope).resultCode;
        EXPECT_EQ(int(code), 0);
        EXPECT_FALSE(code.readable());
        EXPECT_EQ(integerOf(hostile.value()), 0);
    }
}

TEST_F(EngineTest, AccountPayloadTakesKeysTheCallerAdds) {
    server.reply("/reply", ScriptedReply::raw(200, "text/plain", R"({"Status":1,"Data":"{\"UserId\":7}"})"));
    EngineOutcome outcome;
    engine.postForm(server.url("/reply"), {}, engine.itemReply(accountEnvelope, outcome.item()),
                    outcome.failure());
    ASSERT_TRUE(outcome.wait());
    ASSERT_EQ(outcome.shape, "item");
    Value account = outcome.payload;
    // The payload was decoded from text inside the reply, yet it must be an ordinary dictionary
    // that takes a new key and keeps the old one.
    account.set("UserType", 2);
    EXPECT_EQ(account["UserId"], Value(7));
    EXPECT_EQ(account["UserType"], Value(2));
}

TEST_F(EngineTest, CourseCallsCarryMethodAndApplicationIdUnderTheCourseSignature) {
    server.reply(
        "/Index", "GetCommentList",
        ScriptedReply::json(Value::Dictionary{{"State", 1}, {"DataCount", 41}, {"Data", Value::Array{1}}}));
    EngineOutcome outcome;
    // The caller passes only its own fields; postCourse adds method and appid itself.
    engine.postCourse("/Index", "GetCommentList", {{"SourceID", "R9"}, {"ParentID", ""}},
                      engine.listReply(courseEnvelope, outcome.list()), outcome.failure());
    ASSERT_TRUE(outcome.wait());
    EXPECT_EQ(outcome.shape, "list");
    // The count is the server's DataCount, not the size of Data, which here holds one element.
    EXPECT_EQ(outcome.count, 41);
    auto request = server.requests().at(0);
    EXPECT_EQ(request.path, "/Index");
    // The four are method, appid and the caller's two, so the empty ParentID is sent too and the
    // signature is not a form field.
    EXPECT_EQ(request.form.size(), 4u);
    EXPECT_EQ(request.field("method"), "GetCommentList");
    EXPECT_EQ(request.field("appid"), "5004");
    EXPECT_EQ(request.field("SourceID"), "R9");
    EXPECT_TRUE(hasCourseSignature(request));
}

TEST_F(EngineTest, RefusedRepliesReachTheFailureCallbackWithTheirStatus) {
    // A 500 is a failure even if its JSON says State 1, and a body that would parse is refused for
    // its content type alone. A failure can therefore carry HTTP status 200, and the error code
    // tells the cause.
    struct Case {
        const char* name;
        ScriptedReply reply;
        int httpStatus;
        HttpErrorCode code;
    } cases[] = {
        {"server error with JSON", ScriptedReply::json(Value::Dictionary{{"State", 1}}, 500), 500,
         HttpErrorCode::BadStatus},
        {"not found", ScriptedReply::raw(404, "text/plain", "gone"), 404, HttpErrorCode::BadStatus},
        {"unaccepted content type", ScriptedReply::raw(200, "image/png", "{}"), 200,
         HttpErrorCode::UnacceptableContentType},
        {"JSON media type that is not listed", ScriptedReply::raw(200, "text/json", "{}"), 200,
         HttpErrorCode::UnacceptableContentType},
        {"body not JSON", ScriptedReply::raw(200, "application/json", "{State:1"), 200,
         HttpErrorCode::CannotDecodeReply},
    };
    for (const auto& c : cases) {
        server.reply("/reply", c.reply);
        EngineOutcome outcome;
        engine.postForm(server.url("/reply"), {}, engine.statusReply(courseEnvelope, outcome.status()),
                        outcome.failure());
        ASSERT_TRUE(outcome.wait()) << c.name;
        EXPECT_EQ(outcome.shape, "failure") << c.name;
        EXPECT_EQ(outcome.httpStatus, c.httpStatus) << c.name;
        // Fatal, because the error is dereferenced next.
        ASSERT_TRUE(outcome.error) << c.name;
        EXPECT_EQ(outcome.error->code, c.code) << c.name;
    }
}

TEST_F(EngineTest, NoReplyEndsInFailureWithStatusZero) {
    ClosedPort closed;
    UntrustedTlsServer untrusted;
    // No reply comes from this path, so the time-out has to end the call.
    server.reply("/slow", ScriptedReply::never());

    struct Case {
        const char* name;
        std::string url;
        // The slow row uses 300 ms to keep the test short. The others allow 30 seconds, so that a
        // time-out is not mistaken for the cause under test.
        std::chrono::milliseconds timeout;
        HttpErrorCode code;
    } cases[] = {
        {"nothing listening", closed.baseURL() + "/imserver/class/getclassinfo.do", std::chrono::seconds(30),
         HttpErrorCode::CannotConnect},
        {"reply slower than the time-out", server.url("/slow"), std::chrono::milliseconds(300),
         HttpErrorCode::TimedOut},
        {"certificate that fails validation", untrusted.baseURL() + "/imserver/class/getclassinfo.do",
         std::chrono::seconds(30), HttpErrorCode::SecureConnectionFailed},
    };
    for (const auto& c : cases) {
        // Must be set before the call. Each test has its own engine, so the setting does not reach
        // other tests.
        engine.setTimeoutInterval(c.timeout);
        EngineOutcome outcome;
        engine.postForm(c.url, {{"classCode", "C1"}}, engine.itemReply(imEnvelope, outcome.item()),
                        outcome.failure());
        ASSERT_TRUE(outcome.wait()) << c.name;
        EXPECT_EQ(outcome.shape, "failure") << c.name;
        EXPECT_EQ(outcome.httpStatus, 0) << c.name;
        ASSERT_TRUE(outcome.error) << c.name;
        EXPECT_EQ(outcome.error->code, c.code) << c.name;
        // The callback runs on the thread that waits, this test's own, and not on the engine's
        // worker.
        EXPECT_EQ(outcome.thread, std::this_thread::get_id()) << c.name;
    }
}

TEST(KAVOEngineTest, ShareManagerIsOneEngineWithTheServiceSettings) {
    KAVOEngine& engine = KAVOEngine::shareManager();
    // Compares addresses: a second call must return the same object, not merely an equal one.
    EXPECT_EQ(&KAVOEngine::shareManager(), &engine);
    EXPECT_EQ(engine.timeoutInterval(), std::chrono::seconds(30));
    // The set leaves out text/json, so a reply of that type is refused even though it holds JSON.
    EXPECT_EQ(engine.acceptableContentTypes(),
              (std::set<std::string>{"application/json", "text/html", "text/plain"}));
}
