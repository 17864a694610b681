#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <limits>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Chat/ChatClient.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/RunLoop.h"
#include "demo-school/FakeSchoolServer.h"
#include "demo-school/TemporaryDirectory.h"
#include "support/ChatConversationsFile.h"
#include "support/ComponentReset.h"
#include "support/HostileNumbers.h"
#include "support/ReadFile.h"

using namespace std::chrono_literals;

namespace {

// A relay holding texts under ids of its choosing (ascending), handing out those after the
// cursor asked for in one reply with its newest id; the client connected through it polls only
// when asked.
class ChatRelayBatchTest : public ComponentTest {
protected:
    void SetUp() override {
        ComponentTest::SetUp();
        prepareClient(directory.path());
    }

    // A client as a fresh run on `dataRoot` has it, with nothing heard yet.
    void prepareClient(const std::filesystem::path& dataRoot) {
        resetComponents();
        received.clear();
        fileAtFirstDelivery.clear();
        FileLocations::setDataRoot(dataRoot);
        chat.setRelayURL(server.baseURL());
        chat.setRelayPollInterval(1h);
        chat.addMessageObserver([this](const ChatMessage& message) {
            std::lock_guard lock(mutex);
            // The conversations file as it stands when the first message of a reply is heard of.
            if (received.empty()) fileAtFirstDelivery = readFile(conversationsFile()).value_or("");
            received.push_back(message.content->conversationDigest());
        });
        server.reply("/chat/connect", ScriptedReply::json(Value::Dictionary{{"userId", "rc30001"}}));
        server.reply("/chat/messages", "", [this](const RecordedRequest& request) {
            int64_t after = Value(request.field("after").value_or("0")).integer();
            std::string messages;
            std::lock_guard lock(mutex);
            for (const Held& message : held) {
                if (message.id <= after) continue;
                if (!messages.empty()) messages += ',';
                messages += message.json;
            }
            int64_t newest = held.empty() ? 0 : held.back().id;
            return ScriptedReply::raw(
                200, "application/json",
                R"({"messages":[)" + messages + R"(],"newest":)" + std::to_string(newest) + "}");
        });
    }

    static std::filesystem::path conversationsFile() { return conversationsFileOf("rc30001"); }

    void connectThroughRelay() {
        std::atomic<bool> connected = false;
        chat.connectWithToken("demo-token", [&](const std::string&) { connected = true; }, {}, {});
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return connected.load(); }, 30s));
    }
    size_t receivedCount() {
        std::lock_guard lock(mutex);
        return received.size();
    }
    // Asks the relay once more and waits until the reply has been handled.
    std::string askedAfter() {
        size_t expected = server.requestCount() + 1;
        chat.pollRelay();
        chat.pollRelay();
        EXPECT_TRUE(RunLoop::main().runUntil([&] { return server.requestCount() >= expected + 1; }, 30s));
        return server.requests().at(expected - 1).field("after").value_or("");
    }

    ChatClient& chat = ChatClient::shared();
    TemporaryDirectory directory;
    std::mutex mutex;
    struct Held {
        // `sentTime` is left out when null.
        Held(int64_t id, std::string text, const Value& sentTime = 1000, const Value& conversationType = 1,
             const std::string& targetId = "rc40001")
            : id(id), text(std::move(text)) {
            Value message = Value::Dictionary{{"id", id},
                                              {"conversationType", conversationType},
                                              {"targetId", targetId},
                                              {"senderUserId", targetId},
                                              {"objectName", "RC:TxtMsg"},
                                              {"content", ChatTextMessage(this->text).encode()}};
            if (!sentTime.isNull()) message.set("sentTime", sentTime);
            json = withHostileNumbers(toJsonString(message));
        }
        int64_t id;
        std::string text;
        // Written as the message is held, so that a reply costs the relay a copy: one written while
        // the client waits could outlast its wait on a busy machine.
        std::string json;
    };
    std::vector<Held> held;
    std::vector<std::string> received;
    std::string fileAtFirstDelivery;
    // Last, so that it stops before what its replies read goes.
    FakeSchoolServer server;
};

}  // namespace

TEST_F(ChatRelayBatchTest, ThousandsOfMessagesInOneReplyAreStoredInOneWriteBeforeAnyIsHeardOf) {
    // Twice what a conversation keeps, so that the kept ones are the newest.
    const int64_t count = 2 * ChatConversationStore::keptMessages;
    for (int64_t id = 1; id <= count; ++id) held.push_back({id, "m" + std::to_string(id)});
    connectThroughRelay();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return receivedCount() == static_cast<size_t>(count); }, 30s));

    auto stored = parseJson(fileAtFirstDelivery);
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["relayCursor"].integer(), count) << "the whole reply was written before delivery";
    EXPECT_EQ((*stored)["conversations"][0]["messages"].array().size(), ChatConversationStore::keptMessages);
    EXPECT_EQ(received.front(), "m1");
    EXPECT_EQ(received.back(), "m" + std::to_string(count));
    auto latest = chat.getLatestMessages(ChatConversationType::Private, "rc40001", 2 * count);
    ASSERT_EQ(latest.size(), ChatConversationStore::keptMessages);
    EXPECT_EQ(latest.front().content->conversationDigest(), "m" + std::to_string(count));
    EXPECT_EQ(chat.unreadCount(ChatConversationType::Private, "rc40001"), count);
    EXPECT_EQ(askedAfter(), std::to_string(count));
}

TEST_F(ChatRelayBatchTest, AnIdNoRelayCountsToIsSkippedSoLaterMessagesStillArrive) {
    // 2^53 - 1 is the last integer a JSON reader keeps exactly: after it nothing could follow.
    const int64_t beyond[] = {INT64_MAX, int64_t{1} << 53, (int64_t{1} << 53) - 1};
    for (int64_t id : beyond) {
        SCOPED_TRACE(id);
        TemporaryDirectory device;
        prepareClient(device.path());
        held = {{1, "one"}, {id, "bogus"}};
        connectThroughRelay();
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return receivedCount() == 1; }, 30s));
        EXPECT_EQ(askedAfter(), "1");

        {
            std::lock_guard lock(mutex);
            held = {{1, "one"}, {2, "two"}, {id, "bogus"}};
        }
        EXPECT_EQ(askedAfter(), "1");
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return receivedCount() == 2; }, 30s));
        EXPECT_EQ(received, (std::vector<std::string>{"one", "two"}));
        EXPECT_EQ(askedAfter(), "2");
    }
}

TEST_F(ChatRelayBatchTest, AMessageWhoseConversationTypeIsNoWholeNumberIsSkipped) {
    held = {{1, "a bool", 1000, true},   {2, "a fraction", 1000, 1.5}, {3, "text", 1000, "1"},
            {4, "a null", 1000, Value()}, {5, "whole", 1000, 3.0},     {6, "private", 1000, 1}};
    connectThroughRelay();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return receivedCount() >= 2; }, 30s));
    EXPECT_EQ(askedAfter(), "6");
    EXPECT_EQ(received, (std::vector<std::string>{"whole", "private"}));
    EXPECT_TRUE(chat.getConversation(ChatConversationType::Group, "rc40001"));
}

TEST_F(ChatRelayBatchTest, ARelayNumberedBehindTheKeptCursorIsFollowedAgainAndWhatItHandsOutAgainShowsOnce) {
    struct Case {
        const char* relay;
        std::vector<Held> firstRun;
        // What the relay holds when the app runs again, and what of it is new.
        std::vector<Held> nextRun;
        std::vector<std::string> heard;
        bool clearedFirst = false;
    };
    const Case cases[] = {
        {"reset, its ids given to new messages", {{1, "one"}, {2, "two"}}, {{1, "three"}}, {"three"}},
        {"restored from a backup", {{1, "one"}, {2, "two"}, {3, "three"}}, {{1, "one"}, {2, "two"}}, {}},
        {"once past an id far ahead",
         {{1, "one"}, {ChatRelay::largestId, "far"}},
         {{1, "one"}, {2, "two"}},
         {"two"}},
        {"restored, over a history cleared meanwhile", {{1, "one"}, {2, "two"}}, {{1, "one"}}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relay);
        TemporaryDirectory device;
        prepareClient(device.path());
        held = c.firstRun;
        connectThroughRelay();
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return receivedCount() == c.firstRun.size(); }, 30s));
        if (c.clearedFirst) ASSERT_TRUE(chat.clearMessages(ChatConversationType::Private, "rc40001"));

        prepareClient(device.path());
        held = c.nextRun;
        size_t asked = server.requestCount();
        connectThroughRelay();
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return server.requestCount() >= asked + 3; }, 30s))
            << "asked after the kept cursor, then from the start";
        const int64_t next = c.nextRun.back().id + 1;
        {
            std::lock_guard lock(mutex);
            held.push_back({next, "later", 5000});
        }
        EXPECT_EQ(askedAfter(), std::to_string(next - 1));
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return receivedCount() == c.heard.size() + 1; }, 30s));
        std::vector<std::string> heard = c.heard;
        heard.push_back("later");
        EXPECT_EQ(received, heard);

        std::vector<std::string> shown;
        for (const Held& first : c.firstRun) {
            if (!c.clearedFirst) shown.insert(shown.begin(), first.text);
        }
        for (const std::string& text : heard) shown.insert(shown.begin(), text);
        std::vector<std::string> kept;
        for (const ChatMessage& m : chat.getLatestMessages(ChatConversationType::Private, "rc40001", 100))
            kept.push_back(m.content->conversationDigest());
        EXPECT_EQ(kept, shown) << "each once";
        EXPECT_EQ(chat.unreadCount(ChatConversationType::Private, "rc40001"), static_cast<int>(shown.size()));
        auto listed = chat.getConversation(ChatConversationType::Private, "rc40001");
        ASSERT_TRUE(listed && listed->latestMessage);
        EXPECT_EQ(listed->latestMessage->content->conversationDigest(), "later");
    }
}

// A sent time that is no whole number of milliseconds the clock can hold is no time: the message
// counts as sent when it was received, alike in the conversations' order, in what is kept and in
// what is shown, and it is still one message when a relay numbering afresh hands it out again.
TEST_F(ChatRelayBatchTest, ASentTimeThatIsNoTimeTheClockHoldsIsTheTimeOfReceipt) {
    const int64_t day = 24 * 3600 * 1000;
    std::vector<Value> noTimes = {std::numeric_limits<int64_t>::max(),
                                  std::numeric_limits<int64_t>::min(),
                                  1e308,
                                  "NaN",
                                  "123x",
                                  "1700000000000",
                                  1.5,
                                  true,
                                  Value()};
    // Numbers no double holds, as the relay writes them: they cost the batch nothing.
    for (const HostileNumber& hostile : hostileNumbers()) {
        if (hostile.value().isNumber() && !hostile.value().numberAs<double>())
            noTimes.push_back(hostile.mark());
    }
    auto order = [this] {
        std::vector<std::string> targets;
        for (const ChatConversation& c : chat.getConversationList({ChatConversationType::Private}))
            targets.push_back(c.targetId);
        return targets;
    };
    const std::vector<std::string> heard = {"ahead", "behind", "no time"};
    for (const Value& sentTime : noTimes) {
        SCOPED_TRACE(toJsonString(sentTime));
        TemporaryDirectory device;
        prepareClient(device.path());
        const int64_t before = Date::now().millisecondsSince1970();
        // A peer's clock a day ahead, one a day behind, and the relay's message with no time.
        held = {{1, "ahead", before + day, 1, "ra"},
                {2, "behind", before - day, 1, "rc"},
                {3, "no time", sentTime, 1, "rb"}};
        connectThroughRelay();
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return receivedCount() == 3; }, 30s));
        const int64_t after = Date::now().millisecondsSince1970();
        EXPECT_EQ(received, heard);
        const std::vector<std::string> byTime = {"ra", "rb", "rc"};
        EXPECT_EQ(order(), byTime);
        auto shown = chat.getLatestMessages(ChatConversationType::Private, "rb", 10);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_GE(shown[0].sentTime, before);
        EXPECT_LE(shown[0].sentTime, after);
        auto stored = parseJson(readFile(conversationsFile()).value_or(""));
        ASSERT_TRUE(stored);
        int kept = 0;
        for (const Value& conversation : (*stored)["conversations"].array()) {
            if (conversation["targetId"].string() != "rb") continue;
            for (const Value& message : conversation["messages"].array()) {
                ++kept;
                EXPECT_TRUE(message["sentTime"].type() == Value::Type::Integer);
                EXPECT_GE(message["sentTime"].integer(), before);
                EXPECT_LE(message["sentTime"].integer(), after);
            }
        }
        EXPECT_EQ(kept, 1);

        prepareClient(device.path());
        held = {{1, "no time", sentTime, 1, "rb"}};
        size_t asked = server.requestCount();
        connectThroughRelay();
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return server.requestCount() >= asked + 3; }, 30s))
            << "asked after the kept cursor, then from the start";
        EXPECT_EQ(askedAfter(), "1");
        EXPECT_TRUE(received.empty());
        EXPECT_EQ(chat.getLatestMessages(ChatConversationType::Private, "rb", 10).size(), 1u);
        EXPECT_EQ(order(), byTime);
    }
}
