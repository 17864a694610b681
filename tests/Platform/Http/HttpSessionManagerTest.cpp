/*
 * Pins down what a session manager sends and how it judges what comes back. A test scripts replies
 * on a local server, starts requests whose callbacks fill an outcome, then turns the main loop
 * until they end. Failures fall into two groups: those of the transport, reported with status
 * zero, and replies that arrived but were refused, which keep the server's status. The
 * descriptions are compared word for word, since they are part of the expected behaviour. The
 * later tests cover raw bodies, cancelling and the end of a manager with requests pending.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Http/Curl/TransportError.h"
#include "Platform/Http/HttpSessionManager.h"
#include "support/ClosedPort.h"
#include "demo-school/FakeSchoolServer.h"
#include "support/HttpOutcome.h"
#include "support/UntrustedTlsServer.h"

using namespace std::chrono_literals;

// The server is declared before the manager, so it is destroyed after it: the manager goes while
// the server it may still have requests at is there.
class HttpSessionManagerTest : public ::testing::Test {
protected:
    void SetUp() override { RunLoop::main().reset(); }
    void TearDown() override { RunLoop::main().reset(); }

    FakeSchoolServer server;
    HttpSessionManager manager;
};

TEST_F(HttpSessionManagerTest, PostsFieldsAsAFormInByteOrderOfKey) {
    server.reply("/Index", ScriptedReply::json(Value::Dictionary{{"State", 1}}));
    // Written out of order on purpose: in byte order capitals precede small letters, so "Sign"
    // comes first and "userName", listed first here, goes last.
    HttpFields fields{{"userName", "张三 李"},
                      {"appid", "5004"},
                      {"Sign", "a+b=c&d"},
                      {"unreserved", "AZaz09-._~/?"},
                      {"empty", ""}};
    HttpOutcome outcome;
    manager.POST(server.url("/Index"), fields, outcome.jsonSuccess(), outcome.failure());
    ASSERT_TRUE(outcome.wait());
    EXPECT_TRUE(outcome.succeeded);

    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& request = requests[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/Index");
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
    // A space becomes %20, not a plus sign, and a literal plus becomes %2B, so the two stay
    // distinct. Chinese text is escaped byte by byte from UTF-8: 张 gives %E5%BC%A0. The slash and
    // question mark stay as they are, and an empty value keeps its key and equals sign.
    EXPECT_EQ(request.body,
              "Sign=a%2Bb%3Dc%26d&appid=5004&empty=&unreserved=AZaz09-._~/?"
              "&userName=%E5%BC%A0%E4%B8%89%20%E6%9D%8E");
    // Decoding has to give back the original pairs, in the order in which the fields themselves
    // iterate.
    EXPECT_EQ(request.form, (RecordedRequest::Pairs(fields.begin(), fields.end())));
}

TEST_F(HttpSessionManagerTest, JudgesRepliesByStatusMediaTypeAndBody) {
    EXPECT_EQ(manager.acceptableContentTypes(),
              (std::set<std::string>{"application/json", "text/html", "text/plain"}));
    EXPECT_EQ(manager.timeoutInterval(), 30s);

    struct Case {
        const char* name;
        ScriptedReply reply;
        bool succeeds;
        const char* json;    // the reply on success
        HttpErrorCode code;  // the error on failure
    };
    // Any 2xx status passes, while 304, 404 and 500 do not. The status outranks the body: the 404
    // body "missing" is not JSON either, yet the error is BadStatus. Media types match without
    // regard to case or parameters, and a type named only inside a parameter does not count. An
    // empty body reads as null, and a bare value such as 3 is a complete reply.
    const Case cases[] = {
        {"object",
         ScriptedReply::raw(200, "application/json", R"({"State":1,"Data":"中"})"),
         true,
         R"({"Data":"中","State":1})",
         {}},
        {"array", ScriptedReply::raw(200, "application/json", R"([1,"x"])"), true, R"([1,"x"])", {}},
        {"media type with parameters in other case",
         ScriptedReply::raw(200, "Text/HTML; charset=utf-8", "{}"),
         true,
         "{}",
         {}},
        {"text/plain", ScriptedReply::raw(200, "text/plain", "3"), true, "3", {}},
        {"other 2xx", ScriptedReply::raw(201, "application/json", "{}"), true, "{}", {}},
        {"empty body", ScriptedReply::raw(200, "application/json", ""), true, "null", {}},
        {"server error with JSON", ScriptedReply::raw(500, "application/json", R"({"State":1})"), false, "",
         HttpErrorCode::BadStatus},
        {"not found", ScriptedReply::raw(404, "text/plain", "missing"), false, "", HttpErrorCode::BadStatus},
        {"not modified", ScriptedReply::raw(304, "application/json", ""), false, "",
         HttpErrorCode::BadStatus},
        {"unaccepted media type", ScriptedReply::raw(200, "application/xml", "{}"), false, "",
         HttpErrorCode::UnacceptableContentType},
        {"accepted type as a parameter only", ScriptedReply::raw(200, "image/png; x=application/json", "{}"),
         false, "", HttpErrorCode::UnacceptableContentType},
        {"not JSON", ScriptedReply::raw(200, "text/html", "<html></html>"), false, "",
         HttpErrorCode::CannotDecodeReply},
        {"truncated JSON", ScriptedReply::raw(200, "application/json", R"({"State":)"), false, "",
         HttpErrorCode::CannotDecodeReply},
    };
    for (const auto& c : cases) {
        // The cases share one path, so each relies on its script replacing the one before.
        server.reply("/case", c.reply);
        for (bool post : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (post ? " (POST)" : " (GET)"));
            HttpOutcome outcome;
            if (post) {
                manager.POST(server.url("/case"), {{"k", "v"}}, outcome.jsonSuccess(), outcome.failure());
            } else {
                manager.GET(server.url("/case"), outcome.jsonSuccess(), outcome.failure());
            }
            ASSERT_TRUE(outcome.wait());
            EXPECT_EQ(outcome.calls, 1);
            EXPECT_EQ(outcome.succeeded, c.succeeds);
            // Checked for failures too: a refused reply still reports the status the server sent,
            // such as 200 for an unaccepted media type.
            EXPECT_EQ(outcome.status, c.reply.status);
            if (c.succeeds) {
                // Compared as text, with keys in sorted order: the object sent as State, Data is
                // expected back as Data, State.
                EXPECT_EQ(toJsonString(outcome.reply), c.json);
            } else {
                ASSERT_TRUE(outcome.error);
                EXPECT_EQ(outcome.error->code, c.code);
                EXPECT_EQ(outcome.error->domain, HttpError::replyDomain);
                EXPECT_FALSE(outcome.error->description.empty());
            }
        }
    }
}

TEST_F(HttpSessionManagerTest, AcceptableTypesCanBeNarrowed) {
    // Replaces the default set, and in mixed case: the server's lower-case type with a charset
    // must still match. HTML, accepted by default, is now refused although its body "{}" is valid
    // JSON, so the type alone decides.
    manager.setAcceptableContentTypes({"Application/JSON"});
    server.reply("/json", ScriptedReply::raw(200, "application/json; charset=UTF-8", "{}"));
    server.reply("/html", ScriptedReply::raw(200, "text/html", "{}"));
    HttpOutcome json, html;
    manager.GET(server.url("/json"), json.jsonSuccess(), json.failure());
    manager.GET(server.url("/html"), html.jsonSuccess(), html.failure());
    ASSERT_TRUE(json.wait());
    ASSERT_TRUE(html.wait());
    EXPECT_TRUE(json.succeeded);
    ASSERT_TRUE(html.error);
    EXPECT_EQ(html.error->code, HttpErrorCode::UnacceptableContentType);
}

TEST_F(HttpSessionManagerTest, TransportFailuresReportStatusZeroInThePhonesWords) {
    ClosedPort closed;
    UntrustedTlsServer untrusted;
    server.reply("/slow", ScriptedReply::never());
    struct Case {
        const char* name;
        std::string url;
        HttpErrorCode code;
        const char* description;
    };
    // The last two cases have no usable address, yet they must end through the failure callback
    // like the rest.
    const Case cases[] = {
        {"nothing listening", closed.baseURL() + "/Index", HttpErrorCode::CannotConnect,
         "未能连接到服务器。"},
        {"no reply within the time-out", server.url("/slow"), HttpErrorCode::TimedOut, "请求超时。"},
        // A name under .invalid never resolves.
        {"unknown host", "http://kavo.invalid/Index", HttpErrorCode::CannotFindHost,
         "未能找到使用指定主机名的服务器。"},
        {"certificate that fails validation", untrusted.baseURL() + "/Index",
         HttpErrorCode::SecureConnectionFailed, "未能与服务器建立安全连接。"},
        {"not a URL", "no scheme at all", HttpErrorCode::BadURL, "网址无效。"},
        {"scheme other than HTTP", "ftp://127.0.0.1/file", HttpErrorCode::BadURL, "网址无效。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without any network the unknown host reads as no network, a case of its own.
        if (c.code == HttpErrorCode::CannotFindHost && !networkInterfacePresent()) continue;
        // Only the time-out case is cut short: a TLS handshake on a loaded machine may take longer.
        manager.setTimeoutInterval(c.code == HttpErrorCode::TimedOut ? 300ms
                                                                     : HttpSessionManager::defaultTimeout);
        HttpOutcome outcome;
        auto started = std::chrono::steady_clock::now();
        manager.POST(c.url, {{"k", "v"}}, outcome.jsonSuccess(), outcome.failure());
        ASSERT_TRUE(outcome.wait());
        EXPECT_FALSE(outcome.succeeded);
        EXPECT_EQ(outcome.status, 0);
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->code, c.code);
        EXPECT_EQ(outcome.error->domain, HttpError::transportDomain);
        EXPECT_EQ(outcome.error->description, c.description);
        // Shows that the request really waited rather than failing early for another cause. The
        // floor of 250 ms leaves 50 ms of slack below the 300 ms time-out.
        if (c.code == HttpErrorCode::TimedOut) {
            EXPECT_GE(std::chrono::steady_clock::now() - started, 250ms);
        }
    }
}

TEST_F(HttpSessionManagerTest, RefusedRepliesAreWordedInChinese) {
    server.reply("/error", ScriptedReply::raw(500, "application/json", "{}"));
    server.reply("/xml", ScriptedReply::raw(200, "application/xml", "{}"));
    server.reply("/html", ScriptedReply::raw(200, "text/html", "<html></html>"));
    struct Case {
        const char* path;
        const char* description;
    };
    // The first two texts carry the offending value itself, the status 500 and the type
    // application/xml. The third comes from an HTML body that is accepted by type but does not
    // parse as JSON.
    const Case cases[] = {
        {"/error", "请求失败，HTTP 状态码：500"},
        {"/xml", "请求失败，不接受的内容类型：application/xml"},
        {"/html", "未能读取数据，因为它的格式不正确。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        HttpOutcome outcome;
        manager.GET(server.url(c.path), outcome.jsonSuccess(), outcome.failure());
        ASSERT_TRUE(outcome.wait());
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->description, c.description);
    }
}

TEST_F(HttpSessionManagerTest, CallbacksRunOnALaterTurnOfTheMainLoop) {
    server.reply("/Index", ScriptedReply::json(Value::Dictionary{}));
    HttpOutcome replied, refused;
    manager.POST(server.url("/Index"), {}, replied.jsonSuccess(), replied.failure());
    // An empty URL can be refused without any network traffic, which makes it the likeliest to be
    // answered inline. It must wait for a turn of the loop like the real request.
    manager.GET("", refused.jsonSuccess(), refused.failure());
    EXPECT_EQ(replied.calls + refused.calls, 0);

    ASSERT_TRUE(RunLoop::main().runUntil([&] { return replied.calls && refused.calls; }, 30s));
    EXPECT_EQ(replied.thread, std::this_thread::get_id());
    EXPECT_EQ(refused.thread, std::this_thread::get_id());
}

TEST_F(HttpSessionManagerTest, GetDataHandsOverTheRawBodyOfAnyType) {
    // The length is given because the bytes include a zero: without it the string would stop
    // there, at 6 bytes instead of 8.
    const std::string png("\x89PNG\r\n\0\xff", 8);
    server.reply("/image", ScriptedReply::raw(200, "image/png", png));
    server.reply("/portrait", ScriptedReply::raw(200, "text/plain", ""));
    server.reply("/broken", ScriptedReply::raw(502, "text/plain", "bad gateway"));
    struct Case {
        const char* path;
        bool succeeds;
        int status;
        std::string body;
    };
    // The image type is outside the types accepted for JSON, and an empty body is a success here,
    // not an error. For the 502 the body "bad gateway" is not handed over, so the outcome's stays
    // empty.
    const Case cases[] = {
        {"/image", true, 200, png},
        {"/portrait", true, 200, ""},
        {"/broken", false, 502, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        HttpOutcome outcome;
        manager.GETData(server.url(c.path), outcome.dataSuccess(), outcome.failure());
        ASSERT_TRUE(outcome.wait());
        EXPECT_EQ(outcome.succeeded, c.succeeds);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.body, c.body);
        if (!c.succeeds) {
            ASSERT_TRUE(outcome.error);
            EXPECT_EQ(outcome.error->code, HttpErrorCode::BadStatus);
        }
    }
}

TEST_F(HttpSessionManagerTest, CancelEndsAPendingRequestOnceAndLaterCancelsDoNothing) {
    server.reply("/held", ScriptedReply::never());
    server.reply("/quick", ScriptedReply::json(1));
    HttpOutcome held, quick;
    auto heldTask = manager.GET(server.url("/held"), held.jsonSuccess(), held.failure());
    auto quickTask = manager.GET(server.url("/quick"), quick.jsonSuccess(), quick.failure());
    ASSERT_TRUE(quick.wait());
    // The quick reply overtook the held request, which is therefore still pending when it is
    // cancelled below.
    EXPECT_EQ(held.calls, 0);
    EXPECT_NE(heldTask->taskIdentifier(), quickTask->taskIdentifier());

    heldTask->cancel();
    ASSERT_TRUE(held.wait());
    EXPECT_EQ(held.status, 0);
    EXPECT_EQ(held.error->code, HttpErrorCode::Cancelled);
    EXPECT_EQ(held.error->description, "请求已取消。");

    // One task was already cancelled and the other already answered; neither may be called back a
    // second time.
    heldTask->cancel();
    quickTask->cancel();
    // Cancels are handled before any later request ends, so its callback fences off stray ones.
    HttpOutcome fence;
    manager.GET(server.url("/quick"), fence.jsonSuccess(), fence.failure());
    ASSERT_TRUE(fence.wait());
    // Had the late cancel reached the finished request, its count would be 2 or its success
    // overturned.
    EXPECT_EQ(held.calls, 1);
    EXPECT_EQ(quick.calls, 1);
    EXPECT_TRUE(quick.succeeded);
}

TEST_F(HttpSessionManagerTest, RequestsPendingWhenTheManagerGoesEndWithoutCallbacks) {
    server.reply("/held", ScriptedReply::never());
    auto shortLived = std::make_unique<HttpSessionManager>();
    HttpOutcome held;
    // The task handle is kept so that it outlives the manager.
    auto task = shortLived->POST(server.url("/held"), {{"k", "v"}}, held.jsonSuccess(), held.failure());
    // Waits until the server has the request, so the manager goes while a transfer is truly in
    // progress, not merely queued.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return server.requestCount() == 1; }, 30s));

    // The worker has stopped once reset() returns, so anything it posted is queued by then.
    shortLived.reset();
    // Cancelling through a handle whose manager is gone must do no harm and must not bring the
    // callback back.
    task->cancel();
    RunLoop::main().runOnce();
    EXPECT_EQ(held.calls, 0);
}
