/*
 * Checks how asynchronous requests behave while the main loop drives their transfers. A test
 * starts requests on a manager, and nothing is answered until it turns the loop, through an
 * outcome's wait, runUntil or runOnce; callbacks then record into outcomes which the test
 * inspects. Replies come from a scripted server on local connections, and a closed port supplies
 * refusals. The loop is shared by the whole process, so it is reset around each test. Outcomes
 * must outlive the requests that write to them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Http/HttpSessionManager.h"
#include "support/ClosedPort.h"
#include "demo-school/FakeSchoolServer.h"
#include "support/HttpOutcome.h"
#include "support/KeepAliveServer.h"

using namespace std::chrono_literals;

namespace {

// The process's threads but the fake school's, which it starts as connections come in.
size_t threadCount() {
    // Linux lists one entry per thread under /proc/self/task, and its comm file holds the thread's
    // name. A thread that ends between the listing and the read leaves the name empty, and is
    // still counted.
    size_t count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        if (name != FakeSchoolServer::kWorkerThreadName) ++count;
    }
    return count;
}

}  // namespace

// Transfers run on the main loop itself: its wait watches their sockets and keeps their timer.
class HttpMainLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what an earlier test left on the shared loop, before this one adds its own work.
        RunLoop::main().reset();
        server.reply("/reply", ScriptedReply::json(Value::Dictionary{{"State", 1}}));
        server.reply("/held", ScriptedReply::never());
    }
    void TearDown() override { RunLoop::main().reset(); }

    FakeSchoolServer server;
};

TEST_F(HttpMainLoopTest, EveryEndingIsAnsweredOnTheMainLoopWithoutAThreadOfItsOwn) {
    ClosedPort closed;
    // The server starts its threads as it takes its first connection.
    ASSERT_EQ(HttpSessionManager().synchronousGET(server.url("/reply")).status, 200);
    // The baseline comes after a complete exchange, so threads begun by a first request are
    // already in it. The manager under test is made afterwards, so a thread of its own would show
    // up as one too many.
    size_t threadsBefore = threadCount();
    HttpSessionManager manager;
    struct Case {
        const char* name;
        std::string url;
        bool cancel;
        // Doubles as the expectation of success: the checks below take an empty code to mean that
        // the JSON callback ran.
        std::optional<HttpErrorCode> code;  // none: a reply
    };
    const Case cases[] = {
        {"reply", server.url("/reply"), false, std::nullopt},
        {"time-out", server.url("/held"), false, HttpErrorCode::TimedOut},
        {"refused connection", closed.baseURL() + "/reply", false, HttpErrorCode::CannotConnect},
        {"cancelled", server.url("/held"), true, HttpErrorCode::Cancelled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the time-out case is cut short, so a loaded machine cannot turn a reply into one.
        manager.setTimeoutInterval(c.code == HttpErrorCode::TimedOut ? 300ms
                                                                     : HttpSessionManager::defaultTimeout);
        HttpOutcome outcome;
        auto task = manager.POST(c.url, {{"k", "v"}}, outcome.jsonSuccess(), outcome.failure());
        // The loop has not turned since the request began, so this cancels it before any answer
        // can arrive. The zero calls expected next therefore also show that cancel() does not call
        // back inline.
        if (c.cancel) task->cancel();
        EXPECT_EQ(outcome.calls, 0) << "never answered inline";
        // At most, not equal: a thread counted in the baseline may have ended since.
        EXPECT_LE(threadCount(), threadsBefore);

        ASSERT_TRUE(outcome.wait());
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_EQ(outcome.thread, std::this_thread::get_id());
        EXPECT_EQ(outcome.succeeded, !c.code);
        if (c.code) {
            ASSERT_TRUE(outcome.error);
            EXPECT_EQ(outcome.error->code, *c.code);
            // Zero stands for no HTTP reply at all, which holds for a time-out, a refusal and a
            // cancel alike.
            EXPECT_EQ(outcome.status, 0);
        }
    }
}

TEST_F(HttpMainLoopTest, TwoHundredRequestsInFlightAreEachAnsweredOnceWithTheirOwnReply) {
    // Sends each request's own number back, so a reply delivered to the wrong callback shows as a
    // mismatch.
    server.reply("/echo", "", [](const RecordedRequest& request) {
        return ScriptedReply::json(Value::Dictionary{{"n", request.field("n").value_or("")}});
    });
    HttpSessionManager manager;
    constexpr int inFlight = 200;
    // Given its full size at once, because the callbacks write into the elements and growth would
    // move them while requests are pending.
    std::vector<HttpOutcome> outcomes(inFlight);
    for (int i = 0; i < inFlight; ++i) {
        manager.POST(server.url("/echo"), {{"n", std::to_string(i)}}, outcomes[i].jsonSuccess(),
                     outcomes[i].failure());
    }
    auto answered = [&] {
        // Counts the outcomes answered, not the calls made, so one answered twice cannot make up
        // for one still waiting. The check for exactly one call comes afterwards.
        return std::count_if(outcomes.begin(), outcomes.end(), [](const auto& o) { return o.calls > 0; });
    };
    EXPECT_EQ(answered(), 0);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return answered() == inFlight; }, 60s)) << answered();
    for (int i = 0; i < inFlight; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(outcomes[i].calls, 1);
        ASSERT_TRUE(outcomes[i].succeeded) << (outcomes[i].error ? outcomes[i].error->description : "");
        EXPECT_EQ(outcomes[i].reply["n"].string(), std::to_string(i));
        EXPECT_EQ(outcomes[i].thread, std::this_thread::get_id());
    }
    // 200 requests started and 200 received: none was sent twice or dropped.
    EXPECT_EQ(server.requestCount(), static_cast<size_t>(inFlight));
}

TEST_F(HttpMainLoopTest, CallbacksMayStartAndCancelOtherRequests) {
    ClosedPort closed;
    HttpSessionManager manager;
    HttpOutcome refused, posted, fetched, held;
    std::shared_ptr<HttpTask> heldTask = manager.GET(server.url("/held"), held.jsonSuccess(), held.failure());
    // Made here, in the test's own scope, because the nested lambdas capture them by reference and
    // run long after the POST below has returned.
    auto fetchSuccess = fetched.jsonSuccess();
    auto postSuccess = posted.jsonSuccess();
    auto refusedFailure = refused.failure();
    // The chain runs inside callbacks: the refusal starts a POST, whose reply cancels the held GET
    // and starts the last GET. Only the first two requests are started from outside a callback.
    manager.POST(
        closed.baseURL() + "/reply", {}, [](int, const Value&) {},
        [&](int status, const HttpError& error) {
            refusedFailure(status, error);
            manager.POST(
                server.url("/reply"), {{"k", "v"}},
                [&](int status, const Value& reply) {
                    postSuccess(status, reply);
                    heldTask->cancel();
                    manager.GET(server.url("/reply"), fetchSuccess, fetched.failure());
                },
                posted.failure());
        });
    ASSERT_TRUE(fetched.wait());
    EXPECT_EQ(refused.error->code, HttpErrorCode::CannotConnect);
    EXPECT_TRUE(posted.succeeded);
    EXPECT_TRUE(fetched.succeeded);
    EXPECT_EQ(fetched.reply["State"].integer(), 1);
    ASSERT_TRUE(held.wait());
    EXPECT_EQ(held.error->code, HttpErrorCode::Cancelled);
    // Each of the four was seen to end above, so a total of 4 means once each.
    EXPECT_EQ(refused.calls + posted.calls + fetched.calls + held.calls, 4);
}

TEST_F(HttpMainLoopTest, AManagerLetGoInItsOwnCallbackEndsItsOtherRequestsSilently) {
    auto manager = std::make_unique<HttpSessionManager>();
    HttpOutcome held;
    bool replied = false;
    manager->GET(server.url("/held"), held.jsonSuccess(), held.failure());
    manager->GET(
        server.url("/reply"),
        [&](int, const Value&) {
            replied = true;
            // Destroys the manager while it is still delivering this very reply. The flag is set
            // first, so the lambda has nothing left to touch afterwards.
            manager.reset();
        },
        held.failure());
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return replied; }, 30s));
    EXPECT_FALSE(manager);
    // One more turn gives a stray callback for the held request its chance to run before the count
    // is checked.
    RunLoop::main().runOnce(100ms);
    EXPECT_EQ(held.calls, 0);
}

TEST_F(HttpMainLoopTest, RequestsOfOneManagerShareAConnection) {
    KeepAliveServer keepAlive;
    HttpSessionManager manager;
    std::vector<std::string> clientPorts;
    // One request at a time, each finished before the next, so a single connection is enough for
    // all three. The body gives the client's port as the server saw it, and a new connection would
    // normally show another port.
    for (int i = 0; i < 3; ++i) {
        HttpOutcome outcome;
        manager.GETData(keepAlive.baseURL() + "/port", outcome.dataSuccess(), outcome.failure());
        ASSERT_TRUE(outcome.wait());
        ASSERT_TRUE(outcome.succeeded);
        clientPorts.push_back(outcome.body);
    }
    EXPECT_EQ(clientPorts, std::vector<std::string>(3, clientPorts[0]));
}

TEST_F(HttpMainLoopTest, ARequestBegunBeforeTheLoopsResetIsNeverSentAfterIt) {
    // A manager that outlives the reset, as the app's shared one outlives a test.
    HttpSessionManager manager;
    HttpOutcome earlier;
    // The loop is reset before it has turned once, so this request has begun but has not gone out.
    manager.POST(server.url("/reply"), {{"n", "earlier"}}, earlier.jsonSuccess(), earlier.failure());
    RunLoop::main().reset();

    // The same manager has to go on working after the reset. Once this later request is answered,
    // an earlier one still alive would have had its turn to reach the server.
    HttpOutcome later;
    manager.POST(server.url("/reply"), {{"n", "later"}}, later.jsonSuccess(), later.failure());
    ASSERT_TRUE(later.wait(30s));
    EXPECT_TRUE(later.succeeded);
    EXPECT_EQ(earlier.calls, 0);
    ASSERT_EQ(server.requestCount(), 1u) << "the earlier request went out after the reset";
    EXPECT_EQ(server.requests()[0].field("n"), "later");
    EXPECT_EQ(RunLoop::main().awaitedWorkCount(), 0u) << "nothing is left waiting for it";
}
