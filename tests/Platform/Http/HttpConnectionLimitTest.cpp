#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Http/HttpSessionManager.h"
#include "demo-school/FakeSchoolServer.h"
#include "support/HttpOutcome.h"

using namespace std::chrono_literals;

// Requests past a session's connection limits wait their turn outside the transport.
class HttpConnectionLimitTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().reset();
        for (auto* server : {&first, &second}) {
            server->reply("/held", ScriptedReply::never());
            server->reply("/picture", ScriptedReply::raw(200, "image/png", "picture"));
        }
    }
    void TearDown() override { RunLoop::main().reset(); }

    // The "n" of every request `server` has seen, in the order they came.
    static std::vector<std::string> arrived(const FakeSchoolServer& server) {
        std::vector<std::string> numbers;
        for (const auto& request : server.requests()) numbers.push_back(request.queryValue("n").value_or(""));
        return numbers;
    }

    FakeSchoolServer first;
    FakeSchoolServer second;
};

TEST_F(HttpConnectionLimitTest, AHostGetsItsShareAndTheRestWaitInTheOrderStarted) {
    HttpSessionManager manager;
    manager.limitConnections(2, 3);
    std::vector<std::shared_ptr<HttpTask>> tasks;
    std::vector<std::unique_ptr<HttpOutcome>> outcomes;
    auto get = [&](FakeSchoolServer& server, int n) {
        outcomes.push_back(std::make_unique<HttpOutcome>());
        tasks.push_back(manager.GETData(server.url("/held?n=" + std::to_string(n)), outcomes.back()->dataSuccess(),
                                        outcomes.back()->failure()));
    };
    for (int n = 0; n < 20; ++n) get(first, n);
    for (int n = 20; n < 40; ++n) get(second, n);
    EXPECT_EQ(manager.requestsUnderWay(), 40u);

    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] { return first.requestCount() == 2 && second.requestCount() == 1; }, 30s));
    tasks[0]->cancel();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return first.requestCount() == 3; }, 30s));
    tasks[20]->cancel();
    tasks[21]->cancel();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return second.requestCount() == 2; }, 30s));

    // Those that went before arrived first; nothing jumped the line or past the limits. The first
    // two went at once, on connections of their own, so either may have come first.
    std::vector<std::string> atFirst = arrived(first);
    ASSERT_EQ(atFirst.size(), 3u);
    std::sort(atFirst.begin(), atFirst.begin() + 2);
    EXPECT_EQ(atFirst, (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(arrived(second), (std::vector<std::string>{"20", "22"}));
    EXPECT_EQ(manager.requestsUnderWay(), 37u);
    EXPECT_EQ(outcomes[21]->calls, 1) << "one given up while waiting ends too";
    ASSERT_TRUE(outcomes[21]->error);
    EXPECT_EQ(outcomes[21]->error->code, HttpErrorCode::Cancelled);
}

TEST_F(HttpConnectionLimitTest, ARequestThatWaitedItsTurnHasItsWholeTimeOut) {
    struct Case {
        const char* name;
        bool giveUpTheFirst;
    };
    const Case cases[] = {{"the one before timed out", false}, {"the one before was given up", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpSessionManager manager;
        manager.limitConnections(1, 0);
        // Short, so that the one before times out; the waiting one then waited as long as its own,
        // and still has all of it to be answered in, however busy the machine.
        manager.setTimeoutInterval(5s);
        HttpOutcome before;
        HttpOutcome waiting;
        auto task = manager.GETData(first.url("/held"), before.dataSuccess(), before.failure());
        manager.GETData(first.url("/picture"), waiting.dataSuccess(), waiting.failure());
        if (c.giveUpTheFirst) task->cancel();

        ASSERT_TRUE(before.wait(30s));
        ASSERT_TRUE(waiting.wait(30s));
        EXPECT_TRUE(waiting.succeeded) << (waiting.error ? waiting.error->description : "");
        EXPECT_EQ(waiting.body, "picture");
        ASSERT_TRUE(before.error);
        EXPECT_EQ(before.error->code, c.giveUpTheFirst ? HttpErrorCode::Cancelled : HttpErrorCode::TimedOut);
    }
}

// The app's sessions outlive a test; what one test left running or waiting holds no place under
// the limits of the next.
TEST_F(HttpConnectionLimitTest, RequestsBegunBeforeTheLoopsResetGiveUpTheirPlaces) {
    HttpSessionManager manager;
    manager.limitConnections(1, 1);
    HttpOutcome running;
    HttpOutcome waiting;
    manager.GETData(first.url("/held?n=0"), running.dataSuccess(), running.failure());
    manager.GETData(first.url("/held?n=1"), waiting.dataSuccess(), waiting.failure());
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return first.requestCount() == 1; }, 30s));
    RunLoop::main().reset();

    HttpOutcome later;
    manager.GETData(second.url("/picture?n=2"), later.dataSuccess(), later.failure());
    ASSERT_TRUE(later.wait(30s));
    EXPECT_TRUE(later.succeeded) << (later.error ? later.error->description : "");
    EXPECT_EQ(arrived(first), std::vector<std::string>{"0"}) << "the waiting one went out after the reset";
    EXPECT_EQ(running.calls + waiting.calls, 0);
    EXPECT_EQ(manager.requestsUnderWay(), 0u);
}
