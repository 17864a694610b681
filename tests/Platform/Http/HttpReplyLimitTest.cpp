#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Http/HttpSessionManager.h"
#include "support/EndlessBodyServer.h"
#include "support/HttpOutcome.h"

using namespace std::chrono_literals;

namespace {

// The most the kernel holds between a writer and a reader that stopped: the largest send buffer
// and the largest receive buffer it lets a TCP socket grow to, the latter often 32 MB.
size_t largestSocketBuffers() {
    auto largest = [](const char* limits) -> size_t {
        std::ifstream file(limits);
        size_t least = 0, initial = 0, most = 0;
        return file >> least >> initial >> most ? most : 8 * 1024 * 1024;
    };
    return largest("/proc/sys/net/ipv4/tcp_wmem") + largest("/proc/sys/net/ipv4/tcp_rmem");
}

}  // namespace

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
        c.request(server, outcome);
        ASSERT_TRUE(outcome.wait());
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_FALSE(outcome.succeeded);
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->code, HttpErrorCode::ReplyTooLarge);
        EXPECT_EQ(outcome.error->domain, HttpError::transportDomain);
        EXPECT_EQ(outcome.error->description, "服务器返回的数据过大。");

        // The client stops reading at the limit: what the server got out is the limit and no more
        // than the socket buffers between them.
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return server.abandoned(); }, 30s));
        EXPECT_GE(server.bytesSent(), maximumReplyBodySize);
        EXPECT_LT(server.bytesSent(), maximumReplyBodySize + largestSocketBuffers());
    }
}

// Streamed from a small piece: bodies of 32 MB copied in memory before they are sent take a busy
// machine longer than the wait.
TEST_F(HttpReplyLimitTest, ADeclaredLengthPastTheLimitIsRefusedAndABodyAtTheLimitIsTaken) {
    EndlessBodyServer server;
    HttpOutcome taken, refused;
    manager.GETData(server.lengthURL(maximumReplyBodySize), taken.dataSuccess(), taken.failure());
    manager.GETData(server.lengthURL(maximumReplyBodySize + 1), refused.dataSuccess(), refused.failure());
    ASSERT_TRUE(taken.wait());
    ASSERT_TRUE(refused.wait());
    EXPECT_TRUE(taken.succeeded);
    EXPECT_EQ(taken.body.size(), maximumReplyBodySize);
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->code, HttpErrorCode::ReplyTooLarge);
}
