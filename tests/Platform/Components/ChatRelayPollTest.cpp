#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Chat/ChatClient.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Foundation/RunLoop.h"
#include "support/ComponentReset.h"
#include "demo-school/FakeSchoolServer.h"
#include "demo-school/TemporaryDirectory.h"

using namespace std::chrono_literals;

namespace {

constexpr auto kInterval = 2s;

// A relay that names every token's user and hands out the texts it holds after the cursor asked
// for, with the chat client polling it every two seconds of a manual clock.
class ChatRelayPollTest : public ComponentTest {
protected:
    void SetUp() override {
        ComponentTest::SetUp();
        Clock::useManual(Clock::TimePoint(std::chrono::hours(24 * 365 * 50)));
        FileLocations::setDataRoot(directory.path());
        chat.setRelayURL(server.baseURL());
        chat.setRelayPollInterval(kInterval);
        chat.addMessageObserver([this](const ChatMessage& message) {
            std::lock_guard lock(mutex);
            received.push_back(message.content->conversationDigest());
        });
        server.reply("/chat/connect", ScriptedReply::json(Value::Dictionary{{"userId", "rc30001"}}));
        server.reply("/chat/messages", "", [this](const RecordedRequest& request) {
            int64_t after = Value(request.field("after").value_or("0")).integer();
            Value::Array messages;
            std::lock_guard lock(mutex);
            for (int64_t id = after + 1; id <= static_cast<int64_t>(held.size()); ++id) {
                messages.push_back(Value::Dictionary{{"id", id},
                                                     {"conversationType", 1},
                                                     {"targetId", "rc40001"},
                                                     {"senderUserId", "rc40001"},
                                                     {"objectName", "RC:TxtMsg"},
                                                     {"content", ChatTextMessage(held[id - 1]).encode()},
                                                     {"sentTime", 1000 * id}});
            }
            return ScriptedReply::json(Value::Dictionary{{"messages", messages}});
        });
    }
    void TearDown() override {
        ComponentTest::TearDown();
        Clock::useSystem();
    }

    // Connects through the relay and waits for the first ask after what it holds.
    void connectThroughRelay() {
        size_t asked = server.requestCount();
        std::atomic<bool> connected = false;
        chat.connectWithToken("demo-token", [&](const std::string&) { connected = true; }, {}, {});
        ASSERT_TRUE(
            RunLoop::main().runUntil([&] { return connected && server.requestCount() == asked + 2; }, 30s));
        // The poll timer starts once the first ask has been answered, after the server saw it.
        requestsAfterPolling();
    }
    void hold(const std::string& text) {
        std::lock_guard lock(mutex);
        held.push_back(text);
    }
    std::vector<std::string> receivedTexts() {
        std::lock_guard lock(mutex);
        return received;
    }
    // The relay's requests once every poll asked for so far has been answered: the client's
    // thread takes its work in order, so a status asked for after them comes back after them.
    std::vector<RecordedRequest> requestsAfterPolling() {
        std::atomic<bool> answered = false;
        chat.getConversationNotificationStatus(
            ChatConversationType::Private, "rc40001", [&](int) { answered = true; },
            [&](int) { answered = true; });
        EXPECT_TRUE(RunLoop::main().runUntil([&] { return answered.load(); }, 30s));
        return server.requests();
    }

    ChatClient& chat = ChatClient::shared();
    TemporaryDirectory directory;
    std::mutex mutex;
    std::vector<std::string> held;
    std::vector<std::string> received;
    // Last, so that it stops before what its replies read goes.
    FakeSchoolServer server;
};

TEST_F(ChatRelayPollTest, TheMainLoopsTimerHasTheRelayAskedEveryIntervalOfItsClock) {
    connectThroughRelay();

    RunLoop::main().advance(kInterval - 1ms);
    EXPECT_EQ(requestsAfterPolling().size(), 2u) << "asked before the interval had passed";

    hold("one");
    RunLoop::main().advance(1ms);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !receivedTexts().empty(); }, 30s));
    EXPECT_EQ(receivedTexts(), (std::vector<std::string>{"one"}));

    RunLoop::main().advance(3 * kInterval);
    auto requests = requestsAfterPolling();
    // The connection and its first ask, the poll that brought "one", then one poll per interval.
    ASSERT_EQ(requests.size(), 2u + 1 + 3);
    EXPECT_EQ(requests[2].field("after"), "0");
    for (size_t i = 3; i < requests.size(); ++i) EXPECT_EQ(requests[i].field("after"), "1");
    EXPECT_EQ(receivedTexts().size(), 1u);
    // The poll repeats by itself: no transition a terminal would wait for.
    EXPECT_EQ(RunLoop::main().untilNextOneShotTimer(), std::nullopt);
}

TEST_F(ChatRelayPollTest, SettingTheWallClockNeitherStopsNorHurriesThePolls) {
    struct Case {
        const char* text;
        std::chrono::system_clock::duration jump;
    };
    const Case cases[] = {{"three hours back", -3h}, {"one day forward", 24h}};
    connectThroughRelay();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        size_t asked = requestsAfterPolling().size();
        Clock::setManualNow(Clock::now() + c.jump);
        hold(c.text);
        RunLoop::main().advance(kInterval);
        ASSERT_TRUE(RunLoop::main().runUntil(
            [&] {
                auto texts = receivedTexts();
                return !texts.empty() && texts.back() == c.text;
            },
            5s));
        RunLoop::main().advance(2 * kInterval);
        EXPECT_EQ(requestsAfterPolling().size(), asked + 3);
    }
}

TEST_F(ChatRelayPollTest, AStoppedRelayLeavesNoTimerBehind) {
    struct Case {
        const char* name;
        std::function<void(ChatClient&)> stop;
    } cases[] = {
        {"disconnect", [](ChatClient& client) { client.disconnect(); }},
        {"logout", [](ChatClient& client) { client.logout(); }},
        {"reset", [](ChatClient& client) { client.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chat.setRelayURL(server.baseURL());
        connectThroughRelay();
        // A second connection takes the place of the first one's poll.
        connectThroughRelay();
        EXPECT_EQ(RunLoop::main().pendingTimerCount(), 1u);

        c.stop(chat);

        EXPECT_EQ(RunLoop::main().pendingTimerCount(), 0u);
        EXPECT_EQ(RunLoop::main().watchCount(), 0u);
    }

    // Nor does a connection the relay refuses start one.
    server.reply("/chat/connect", ScriptedReply::json(Value::Dictionary{}, 401));
    std::atomic<bool> refused = false;
    chat.connectWithToken("demo-token", {}, {}, [&] { refused = true; });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return refused.load(); }, 30s));
    EXPECT_EQ(RunLoop::main().pendingTimerCount(), 0u);
}

}  // namespace

// The client's thread works for the app: a connection under way keeps the main loop from being
// taken as quiet, as a request on the network does.
TEST_F(ChatRelayPollTest, AConnectionUnderWayIsWorkTheMainLoopAwaits) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> asked = false;
    server.reply("/chat/connect", "", [&asked, released](const RecordedRequest&) {
        asked = true;
        released.wait_for(30s);
        return ScriptedReply::json(Value::Dictionary{{"userId", "rc30001"}});
    });
    std::atomic<bool> connected = false;
    chat.connectWithToken("demo-token", [&](const std::string&) { connected = true; }, {}, {});
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return asked.load(); }, 30s));

    EXPECT_GT(RunLoop::main().awaitedWorkCount(), 0u);
    release.set_value();
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return connected.load(); }, 30s));
}
