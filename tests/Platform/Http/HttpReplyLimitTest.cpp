#include <gtest/gtest.h>

#include <functional>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Http/HttpSessionManager.h"
#include "support/EndlessBodyServer.h"
#include "demo-school/FakeSchoolServer.h"
#include "support/HttpOutcome.h"

using namespace std::chrono_literals;

class HttpReplyLimitTest : public ::testing::Test {
protected:
    void SetUp() override { RunLoop::main().reset(); }
    void TearDown() override { RunLoop::main().reset(); }

    HttpSessionManager manager;
};

// Left alone, a body that never ends would be read until the 30-second time-out; the request has
// to end as soon as the body passes the limit, long before that.
TEST_F(HttpReplyLimitTest, AnEndlessBodyEndsAsATransportFailureOnceItPassesTheLimit) {
    ASSERT_EQ(manager.timeoutInterval(), 30s);
    struct Case {
        const char* name;
        std::function<void(EndlessBodyServer&, HttpOutcome&)> request;
    };
    const Case cases[] = {
        {"form POST",
         [&](EndlessBodyServer& server, HttpOutcome& outcome) {
             manager.POST(server.baseURL() + "/Resource", {{"PageSize", "20"}}, outcome.jsonSuccess(),
                          outcome.failure());
         }},
        {"blocking GET",
         [&](EndlessBodyServer& server, HttpOutcome& outcome) {
             HttpResponse response = manager.synchronousGET(server.baseURL() + "/avatar", 20s);
             ASSERT_TRUE(response.error);
             outcome.failure()(response.status, *response.error);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EndlessBodyServer server;
        HttpOutcome outcome;
        auto started = std::chrono::steady_clock::now();
        c.request(server, outcome);
        ASSERT_TRUE(outcome.wait(20s));
        EXPECT_LT(std::chrono::steady_clock::now() - started, 20s);
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_FALSE(outcome.succeeded);
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->code, HttpErrorCode::ReplyTooLarge);
        EXPECT_EQ(outcome.error->domain, HttpError::transportDomain);
        EXPECT_EQ(outcome.error->description, "服务器返回的数据过大。");

        // The client stops reading at the limit: what the server got out is the limit and no more
        // than the socket buffers between them.
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return server.abandoned(); }, 10s));
        EXPECT_GE(server.bytesSent(), maximumReplyBodySize);
        EXPECT_LT(server.bytesSent(), maximumReplyBodySize + 16 * 1024 * 1024);
    }
}

TEST_F(HttpReplyLimitTest, ADeclaredLengthPastTheLimitIsRefusedAndABodyAtTheLimitIsTaken) {
    FakeSchoolServer server;
    std::string atLimit(maximumReplyBodySize, 'x');
    server.reply("/at-limit", ScriptedReply::raw(200, "text/plain", atLimit));
    server.reply("/past-limit", ScriptedReply::raw(200, "text/plain", atLimit + "x"));

    HttpOutcome taken, refused;
    manager.GETData(server.url("/at-limit"), taken.dataSuccess(), taken.failure());
    manager.GETData(server.url("/past-limit"), refused.dataSuccess(), refused.failure());
    ASSERT_TRUE(taken.wait(20s));
    ASSERT_TRUE(refused.wait(20s));
    EXPECT_TRUE(taken.succeeded);
    EXPECT_EQ(taken.body.size(), maximumReplyBodySize);
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->code, HttpErrorCode::ReplyTooLarge);
}
