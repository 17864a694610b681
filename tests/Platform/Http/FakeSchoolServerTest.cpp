/*
 * Checks the scripted server that stands in for the school's services, by sending it real HTTP
 * requests. A test scripts replies by path and operation, posts through the session manager, and
 * runs the main run loop until the outcome has been filled in. The server makes its replies on
 * threads of its own, so the tests on timing use promises to hold a reply at a known point. The
 * last test checks the bundle that points the configured service addresses at this server.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <future>
#include <sstream>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Http/HttpSessionManager.h"
#include "demo-school/FakeSchoolServer.h"
#include "support/HttpOutcome.h"

using namespace std::chrono_literals;

// Gives the tests a server and a client. The server is declared first, so the manager is destroyed
// before the server it talks to.
class FakeSchoolServerTest : public ::testing::Test {
protected:
    // The main run loop is shared by the whole process, so it is reset on both sides of a test to
    // keep one test's leftovers from another.
    void SetUp() override { RunLoop::main().reset(); }
    void TearDown() override { RunLoop::main().reset(); }

    // The reply body for a POST of `fields` to `pathAndQuery`, or "status <n>" when refused.
    std::string post(const std::string& pathAndQuery, const HttpFields& fields) {
        HttpOutcome outcome;
        manager.POST(server.url(pathAndQuery), fields, outcome.jsonSuccess(), outcome.failure());
        // The callbacks fill in the outcome while this wait runs, so its fields mean nothing until
        // it returns true.
        if (!outcome.wait()) return "no reply";
        // Replies come back as JSON text, which is why the strings expected in the table carry
        // their own quotes.
        return outcome.succeeded ? toJsonString(outcome.reply) : "status " + std::to_string(outcome.status);
    }

    FakeSchoolServer server;
    HttpSessionManager manager;
};

TEST_F(FakeSchoolServerTest, AnswersByPathAndOperationElseByPathElseTheDefault) {
    // Scripted without an operation, this answers whatever on the path has no reply of its own,
    // such as the method "Other" or no method at all.
    server.reply("/Index", ScriptedReply::json("any"));
    server.reply("/Index", "GetVersion", ScriptedReply::json("version"));
    server.reply("/exam/ApiMobile", "Exam_Paper", ScriptedReply::json("paper"));
    // A reply can also be a function of the request, run when the request comes in.
    server.reply("/Index", "Echo", [](const RecordedRequest& request) {
        return ScriptedReply::json(request.field("text").value_or("none"));
    });
    struct Case {
        std::string pathAndQuery;
        HttpFields fields;
        std::string reply;
    };
    // The operation may be named "method" or "Method", in the form or in the query. Exam_report
    // gets 404 because its path has a reply for another operation only and none for the path
    // alone, and GetVersion on /User gets 404 because it is scripted for another path.
    const Case cases[] = {
        {"/Index", {{"method", "GetVersion"}}, R"("version")"},
        {"/Index", {{"Method", "GetVersion"}}, R"("version")"},
        {"/Index", {{"method", "Other"}}, R"("any")"},
        {"/Index", {}, R"("any")"},
        {"/Index", {{"method", "Echo"}, {"text", "中 文"}}, R"("中 文")"},
        {"/exam/ApiMobile?Method=Exam_Paper&Sign=x", {{"UserInfo", "{}"}}, R"("paper")"},
        {"/exam/ApiMobile?Method=Exam_report&Sign=x", {}, "status 404"},
        {"/User", {{"method", "GetVersion"}}, "status 404"},
    };
    for (const auto& c : cases) EXPECT_EQ(post(c.pathAndQuery, c.fields), c.reply) << c.pathAndQuery;

    // Takes the place of the 404 for requests that match nothing.
    server.setDefaultReply(ScriptedReply::raw(503, "text/plain", "down"));
    EXPECT_EQ(post("/User", {}), "status 503");

    auto requests = server.requests();
    // Refused requests are recorded as well: eight cases and the one post after them make nine.
    ASSERT_EQ(requests.size(), std::size(cases) + 1);
    // Index 5 is the Exam_Paper case. The query is split off the path, the operation is found in
    // it, and the form holds only the posted fields.
    EXPECT_EQ(requests[5].path, "/exam/ApiMobile");
    EXPECT_EQ(requests[5].queryValue("Sign"), "x");
    EXPECT_EQ(requests[5].operation(), "Exam_Paper");
    EXPECT_EQ(requests[5].form, (RecordedRequest::Pairs{{"UserInfo", "{}"}}));
    server.clearRequests();
    EXPECT_EQ(server.requestCount(), 0u);
}

// A test that sees a request recorded may change what the script reads next: the reply to that
// request is made already. A reply held back is made, and its request recorded, while it waits.
TEST_F(FakeSchoolServerTest, ARequestIsRecordedOnceItsReplyIsMade) {
    std::promise<void> entered, release;
    auto enteredFuture = entered.get_future();
    // The future is shared so that the function holding it can be copied, which a plain future
    // would prevent. The function serves one request only, since setting the promise a second time
    // would throw.
    server.reply("/Index", "", [&entered, released = release.get_future().share()](const RecordedRequest&) {
        entered.set_value();
        released.wait();
        return ScriptedReply::json(1);
    });
    HttpOutcome outcome;
    manager.POST(server.url("/Index"), {}, outcome.jsonSuccess(), outcome.failure());
    // Polls with no wait, so the run loop keeps turning while the server thread gets to the reply.
    bool making = RunLoop::main().runUntil(
        [&] { return enteredFuture.wait_for(0s) == std::future_status::ready; }, 30s);
    // Read while the reply is certainly still being made; after the release the count could change
    // at any moment.
    auto recordedWhileMaking = server.requestCount();
    // Let the reply go before any verdict, so that a failure leaves no server thread waiting.
    release.set_value();
    ASSERT_TRUE(making);
    EXPECT_EQ(recordedWhileMaking, 0u) << "a test that saw the request could still change its reply";
    ASSERT_TRUE(outcome.wait());
    EXPECT_EQ(server.requestCount(), 1u);

    std::promise<void> letGo;
    // Here the reply is already made and only its sending is held back, so the request is recorded
    // before the client has an answer.
    server.reply("/Held", ScriptedReply::json("held").heldUntil(letGo.get_future().share()));
    HttpOutcome held;
    manager.POST(server.url("/Held"), {}, held.jsonSuccess(), held.failure());
    // Counts the earlier request to /Index as well as this one.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return server.requestCount() == 2; }, 30s));
    EXPECT_EQ(held.calls, 0) << "answered before it was let go";
    letGo.set_value();
    ASSERT_TRUE(held.wait());
    EXPECT_EQ(held.reply.string(), "held");
}

TEST_F(FakeSchoolServerTest, BundlePointsEveryServiceAtTheServerAndKeepsTheRest) {
    std::ifstream in(std::filesystem::path(KAVO_SOURCE_DIR) / "Resources" / "Info.json");
    std::stringstream text;
    text << in.rdbuf();
    Value repository = parseJson(text.str()).value_or(Value());
    // Text that fails to parse becomes an empty value. Without this check the loop over the
    // services would then run zero times and pass.
    ASSERT_GT(repository["KAVOServiceURLs"].count(), 0u);

    // Becomes the main bundle for as long as it lives, which the calls to Bundle::main() below
    // rely on.
    FakeServerBundle bundle(server);
    const Value& info = Bundle::main().infoDictionary();
    EXPECT_EQ(Bundle::main().bundlePath(), bundle.path());
    for (const auto& [service, address] : repository["KAVOServiceURLs"].dictionary()) {
        // The chat relay only when asked for.
        EXPECT_EQ(Bundle::main().stringForInfoDictionaryKey("KAVOServiceURLs." + service),
                  service == "chat" ? "" : server.baseURL());
    }
    {
        // A second bundle takes over within this scope, this time with the chat address pointed at
        // the server too.
        FakeServerBundle withRelay(server, true);
        EXPECT_EQ(Bundle::main().stringForInfoDictionaryKey("KAVOServiceURLs.chat"), server.baseURL());
    }
    // Works on a copy, since the bundle's dictionary is const. With the service addresses taken
    // out of both sides, whatever remains must be equal.
    Value rest = info;
    rest.remove("KAVOServiceURLs");
    repository.remove("KAVOServiceURLs");
    EXPECT_EQ(rest, repository);
}
