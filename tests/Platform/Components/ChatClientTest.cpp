/*
 * Drives the one chat client that the tests share through simulated events and checks what
 * delegates, observers and completions hear, in which order and on which thread. The client calls
 * back on a thread of its own, so callbacks push into mailboxes, and a test runs the main loop
 * until the expected number of entries has arrived before it reads them. Scripted connection
 * outcomes, unread counts, the information source and its cached records are state inside that
 * client. The later tests cover how reset clears this state and how push payloads and local
 * notifications pass through.
 */
#include <gtest/gtest.h>

#include <thread>

#include "Platform/Chat/ChatClient.h"
#include "Platform/Components/CallRecorder.h"
#include "Platform/Foundation/RunLoop.h"
#include "support/ComponentReset.h"
#include "support/Mailbox.h"

using namespace std::chrono_literals;

namespace {

// One shape for the delegate and the observers, so a single mailbox can show their order. The
// receiver names itself in "by"; "left" is the count that only the delegate is given, and
// observers put 0 there.
struct MessageDelivery {
    std::thread::id thread;
    ChatMessage message;
    int left = 0;
    std::string by;
};

// Records the calling thread at once and the status only from the main loop, so a test can check
// the thread of the callback and the hop to main separately.
class StatusDelegate : public ChatConnectionStatusDelegate {
public:
    void onConnectionStatusChanged(ChatConnectionStatus status) override {
        threads.push(std::this_thread::get_id());
        // The app touches screens only after this hop.
        dispatchMain([this, status] { onMain.push(status); });
    }
    Mailbox<std::thread::id> threads;
    Mailbox<ChatConnectionStatus> onMain;
};

class ReceiveDelegate : public ChatReceiveMessageDelegate {
public:
    explicit ReceiveDelegate(Mailbox<MessageDelivery>& deliveries) : deliveries_(deliveries) {}
    void onReceived(const ChatMessage& message, int left) override {
        deliveries_.push({std::this_thread::get_id(), message, left, "delegate"});
    }

private:
    // A reference, so that the delegate and the observers of one test can write to the same
    // mailbox; the mailbox has to outlive the delegate's use.
    Mailbox<MessageDelivery>& deliveries_;
};

class ChatClientTest : public ComponentTest {
protected:
    ChatClient& chat = ChatClient::shared();
};

// Builds a message in its encoded form, with the sender's record inside the content. The sender is
// u9 whatever the target is, so in a group message the two differ. Text and name read back later
// have therefore been through encoding and decoding.
ChatIncomingMessage textMessage(ChatConversationType type, std::string targetId, std::string text) {
    ChatTextMessage content(std::move(text));
    content.senderUserInfo = ChatUserInfo{"u9", "Li", "http://portrait/u9"};
    return {type,         std::move(targetId), "u9", ChatTextMessage::getObjectName(), content.encode(),
            1700000000999};
}

// A message without content gives an empty text, so it fails a comparison and does not end the
// test run on a null pointer.
std::string textOf(const ChatMessage& message) {
    return message.content ? message.content->conversationDigest() : "";
}

}  // namespace

TEST_F(ChatClientTest, ConnectionStatusArrivesOnTheClientThreadAndReachesMainAfterAHop) {
    auto delegate = std::make_shared<StatusDelegate>();
    chat.setConnectionStatusDelegate(delegate);

    chat.simulateConnectionStatus(ChatConnectionStatus::KickedOfflineByOtherClient);
    chat.simulateConnectionStatus(ChatConnectionStatus::TokenIncorrect);

    // Waiting for the second status on main is enough for both mailboxes, because each callback
    // records its thread before it queues the hop.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return delegate->onMain.size() == 2; }, 30s));
    auto threads = delegate->threads.items();
    ASSERT_EQ(threads.size(), 2u);
    EXPECT_NE(threads[0], std::this_thread::get_id());
    EXPECT_EQ(threads[0], chat.clientThreadId());
    EXPECT_EQ(threads[1], threads[0]);
    EXPECT_EQ(delegate->onMain.items(),
              (std::vector<ChatConnectionStatus>{ChatConnectionStatus::KickedOfflineByOtherClient,
                                                 ChatConnectionStatus::TokenIncorrect}));
    EXPECT_EQ(chat.connectionStatus(), ChatConnectionStatus::TokenIncorrect);
}

TEST_F(ChatClientTest, ReceivedMessageGoesToTheDelegateThenToEveryObserverOnTheClientThread) {
    Mailbox<MessageDelivery> deliveries;
    auto delegate = std::make_shared<ReceiveDelegate>(deliveries);
    chat.setReceiveMessageDelegate(delegate);
    chat.addMessageObserver([&](const ChatMessage& m) {
        deliveries.push({std::this_thread::get_id(), m, 0, "first"});
    });
    chat.addMessageObserver([&](const ChatMessage& m) {
        deliveries.push({std::this_thread::get_id(), m, 0, "second"});
    });

    // The 3 is the number of messages still to come, which should reach the delegate unchanged.
    chat.simulateReceivedMessage(textMessage(ChatConversationType::Group, "class-7", "hi"), 3);

    ASSERT_TRUE(RunLoop::main().runUntil([&] { return deliveries.size() == 3; }, 30s));
    auto items = deliveries.items();
    std::vector<std::string> order;
    for (const auto& d : items) {
        order.push_back(d.by);
        EXPECT_NE(d.thread, std::this_thread::get_id());
        // Compared with the first entry, so all three receivers must have been called on one and
        // the same thread.
        EXPECT_EQ(d.thread, items[0].thread);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"delegate", "first", "second"}));
    const ChatMessage& received = items[0].message;
    EXPECT_EQ(items[0].left, 3);
    EXPECT_EQ(received.conversationType, ChatConversationType::Group);
    EXPECT_EQ(received.messageDirection, ChatMessageDirection::Receive);
    EXPECT_EQ(received.targetId, "class-7");
    EXPECT_EQ(received.objectName, "RC:TxtMsg");
    EXPECT_EQ(textOf(received), "hi");
    ASSERT_TRUE(received.content->senderUserInfo.has_value());
    EXPECT_EQ(received.content->senderUserInfo->name, "Li");
    // The incoming message carries no id, so a positive one must have been given by the client.
    EXPECT_GT(received.messageId, 0);
}

TEST_F(ChatClientTest, MessagesAreDeliveredInTheOrderTheyArrive) {
    Mailbox<std::string> texts;
    chat.addMessageObserver([&](const ChatMessage& m) { texts.push(textOf(m)); });
    // Each text is its own position, so a swapped or lost message shows at the index where the
    // order broke.
    for (int i = 0; i < 20; ++i) {
        chat.simulateReceivedMessage(textMessage(ChatConversationType::Private, "u9", std::to_string(i)));
    }
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return texts.size() == 20; }, 30s));
    auto items = texts.items();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(items[i], std::to_string(i));
}

TEST_F(ChatClientTest, RemovedObserversAndReleasedDelegatesHearNothingMore) {
    Mailbox<std::string> heard;
    Mailbox<MessageDelivery> delegateHeard;
    auto delegate = std::make_shared<ReceiveDelegate>(delegateHeard);
    chat.setReceiveMessageDelegate(delegate);
    // This drops the only reference the test holds. The client must not keep the delegate alive,
    // and the messages below have to pass it by.
    delegate.reset();
    // Declared ahead of the observer because the lambda captures it by reference and reads the id
    // only when a message arrives, after the assignment.
    ChatClient::MessageObserverId selfRemoving = 0;
    // Removing itself from inside the delivery must neither deadlock nor be heard again.
    selfRemoving = chat.addMessageObserver([&](const ChatMessage& m) {
        heard.push("self:" + m.targetId);
        chat.removeMessageObserver(selfRemoving);
    });
    auto removedFromMain =
        chat.addMessageObserver([&](const ChatMessage& m) { heard.push("main:" + m.targetId); });
    chat.addMessageObserver([&](const ChatMessage& m) { heard.push("stays:" + m.targetId); });

    chat.simulateReceivedMessage(textMessage(ChatConversationType::Private, "a", "1"));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return heard.size() == 3; }, 30s));
    chat.removeMessageObserver(removedFromMain);
    chat.simulateReceivedMessage(textMessage(ChatConversationType::Private, "b", "2"));
    // The first observer removed itself while it handled "a" and the second was removed from this
    // thread, so "b" adds one entry: 3 + 1 = 4.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return heard.size() == 4; }, 30s));

    EXPECT_EQ(heard.items(), (std::vector<std::string>{"self:a", "main:a", "stays:a", "stays:b"}));
    EXPECT_EQ(delegateHeard.size(), 0u);
}

TEST_F(ChatClientTest, ConnectAnswersExactlyOneOutcomeOnTheClientThread) {
    // An outcome belongs to its token. A token without a script, the empty one included, is
    // answered as incorrect, as the last two cases show.
    chat.scriptConnect("good", ChatConnectOutcome::connected("rong-42"));
    chat.scriptConnect("refused", ChatConnectOutcome::error(kChatConnectErrorTokenRejected));
    chat.scriptConnect("server-busy", ChatConnectOutcome::error(30010));
    chat.scriptConnect("bad", ChatConnectOutcome::tokenIncorrect());
    struct Case {
        std::string token;
        std::string expected;
        ChatConnectionStatus status;
        std::string connectedUserId;
    };
    const Case cases[] = {
        {"good", "connected:rong-42", ChatConnectionStatus::Connected, "rong-42"},
        {"refused", "error:31004", ChatConnectionStatus::Unconnected, ""},
        {"server-busy", "error:30010", ChatConnectionStatus::Unconnected, ""},
        {"bad", "tokenIncorrect", ChatConnectionStatus::Unconnected, ""},
        {"never-scripted", "tokenIncorrect", ChatConnectionStatus::Unconnected, ""},
        {"", "tokenIncorrect", ChatConnectionStatus::Unconnected, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        // Start from a live connection so a failed attempt visibly drops it.
        chat.connectWithToken("good", {}, {}, {});
        Mailbox<std::pair<std::string, std::thread::id>> outcomes;
        // All three callbacks go through this helper, so one mailbox shows how many outcomes were
        // heard, which they were and on which thread.
        auto here = [&](std::string what) { outcomes.push({std::move(what), std::this_thread::get_id()}); };
        chat.connectWithToken(
            c.token, [&](const std::string& userId) { here("connected:" + userId); },
            [&](int code) { here("error:" + std::to_string(code)); }, [&] { here("tokenIncorrect"); });
        // The client's thread runs one task at a time, so once this later task has answered, any
        // second outcome of the connection would have been heard.
        Mailbox<bool> drained;
        chat.requestUserInfo("nobody", [&](std::optional<ChatUserInfo>) { drained.push(true); });
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return drained.size() == 1; }, 30s));
        auto got = outcomes.items();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].first, c.expected);
        EXPECT_NE(got[0].second, std::this_thread::get_id());
        // In the failing cases the status has to be Unconnected although "good" was connected just
        // before, so a failed attempt does not leave the old connection or its user id in place.
        EXPECT_EQ(chat.connectionStatus(), c.status);
        EXPECT_EQ(chat.connectedUserId(), c.connectedUserId);
    }
}

TEST_F(ChatClientTest, OtherTokensTakeTheirOwnOutcomeWhileScriptedAndEmptyTokensKeepTheirs) {
    chat.scriptConnect("bad", ChatConnectOutcome::tokenIncorrect());
    // The outcome for other tokens fills in only where a token has no script of its own. "bad"
    // keeps its scripted answer, and the empty token stays incorrect and does not take the general
    // one.
    chat.scriptConnectForOtherTokens(ChatConnectOutcome::connected("any"));
    const std::pair<std::string, std::string> cases[] = {
        {"handed-out-by-the-school", "connected:any"},
        {"bad", "tokenIncorrect"},
        {"", "tokenIncorrect"},
    };
    for (const auto& [token, expected] : cases) {
        SCOPED_TRACE(token);
        Mailbox<std::string> outcomes;
        chat.connectWithToken(
            token, [&](const std::string& userId) { outcomes.push("connected:" + userId); },
            [&](int code) { outcomes.push("error:" + std::to_string(code)); },
            [&] { outcomes.push("tokenIncorrect"); });
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return outcomes.size() == 1; }, 30s));
        EXPECT_EQ(outcomes.items()[0], expected);
    }
}

TEST_F(ChatClientTest, LogoutEndsTheConnectionAndForgetsTheCurrentUser) {
    chat.scriptConnect("good", ChatConnectOutcome::connected("rong-42"));
    Mailbox<std::string> connected;
    chat.connectWithToken("good", [&](const std::string& userId) { connected.push(userId); }, {}, {});
    // Logout has to meet a live connection and a known user, or the empty values checked after it
    // would prove nothing.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return connected.size() == 1; }, 30s));
    chat.setCurrentUserInfo({"rong-42", "小明", "http://portrait/42"});
    ASSERT_EQ(chat.currentUserInfo(), (ChatUserInfo{"rong-42", "小明", "http://portrait/42"}));

    chat.logout();

    // Read straight after logout without running the loop, so the change has to be complete when
    // that call returns.
    EXPECT_EQ(chat.connectionStatus(), ChatConnectionStatus::Unconnected);
    EXPECT_EQ(chat.connectedUserId(), "");
    EXPECT_FALSE(chat.currentUserInfo().has_value());
}

TEST_F(ChatClientTest, UnreadCountsAddUpOverTheAskedConversationTypes) {
    chat.setUnreadCount(ChatConversationType::Private, "u1", 2);
    chat.setUnreadCount(ChatConversationType::Private, "u2", 1);
    chat.setUnreadCount(ChatConversationType::Group, "class-7", 4);
    chat.setUnreadCount(ChatConversationType::System, "系统消息", 5);
    // A negative count is taken as none. Private conversations then add up to 2 + 1 + 0 = 3, and
    // the total is 3 + 4 + 5 = 12.
    chat.setUnreadCount(ChatConversationType::Private, "u3", -3);

    struct Case {
        std::vector<ChatConversationType> types;
        int expected;
    };
    // An empty list of types asks for nothing and gives 0; it does not mean all types.
    const Case cases[] = {
        {{ChatConversationType::Private}, 3},
        {{ChatConversationType::Private, ChatConversationType::Group}, 7},
        {{ChatConversationType::System}, 5},
        {{}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(chat.unreadCount(c.types), c.expected);
    EXPECT_EQ(chat.totalUnreadCount(), 12);
    EXPECT_EQ(chat.unreadCount(ChatConversationType::Group, "class-7"), 4);
    EXPECT_EQ(chat.unreadCount(ChatConversationType::Private, "u3"), 0);
    // Counts are kept by type and target together: u1 has 2 as a private conversation and none as
    // a group.
    EXPECT_EQ(chat.unreadCount(ChatConversationType::Group, "u1"), 0);
}

namespace {

// Answers at once with nothing and keeps the completion for a later answer, as a source that
// asks a server does.
class LateUserSource : public ChatUserInfoDataSource {
public:
    void getUserInfo(const std::string& userId, ChatUserInfoCompletion completion) override {
        asked.push({userId, std::this_thread::get_id()});
        {
            // The completion is stored on the client's thread and read on the thread that calls
            // answer(), hence the lock. It is released before the completion runs, so a callback
            // that comes back to this source does not block on it.
            std::lock_guard lock(mutex);
            pending = completion;
        }
        completion(std::nullopt);
    }
    void answer(std::optional<ChatUserInfo> info) {
        ChatUserInfoCompletion completion;
        {
            // The completion is copied out and stays in place, so one request can be answered
            // several times, as the caching test does.
            std::lock_guard lock(mutex);
            completion = pending;
        }
        completion(std::move(info));
    }
    Mailbox<std::pair<std::string, std::thread::id>> asked;
    std::mutex mutex;
    ChatUserInfoCompletion pending;
};

}  // namespace

TEST_F(ChatClientTest, InformationSourceIsAskedOnTheClientThreadAndItsRecordsAreKept) {
    auto source = std::make_shared<LateUserSource>();
    chat.setUserInfoDataSource(source);
    Mailbox<std::optional<ChatUserInfo>> answers;

    chat.requestUserInfo("u9", [&](std::optional<ChatUserInfo> info) { answers.push(std::move(info)); });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return answers.size() == 1; }, 30s));
    // The empty answer was heard but left no record behind, so a later request is not held back by
    // it.
    EXPECT_FALSE(chat.cachedUserInfo("u9").has_value());
    ASSERT_EQ(source->asked.size(), 1u);
    EXPECT_EQ(source->asked.items()[0].first, "u9");
    EXPECT_NE(source->asked.items()[0].second, std::this_thread::get_id());

    // Both answers are given from the test's thread and are in the mailbox when the calls return.
    // Together with the first empty one that makes three, with no further wait on the loop.
    source->answer(ChatUserInfo{"u9", "Li", "http://portrait/u9"});
    source->answer(std::nullopt);

    auto got = answers.items();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_FALSE(got[0].has_value());
    EXPECT_EQ(got[1], (ChatUserInfo{"u9", "Li", "http://portrait/u9"}));
    EXPECT_FALSE(got[2].has_value());
    // An empty answer after a record means "nothing new", not "forget".
    EXPECT_EQ(chat.cachedUserInfo("u9"), (ChatUserInfo{"u9", "Li", "http://portrait/u9"}));
}

TEST_F(ChatClientTest, WithoutAnInformationSourceTheAskerHearsOneEmptyAnswer) {
    // Holds words and not records, so completions for users, groups and members, which differ in
    // type, can share one mailbox and show their order.
    Mailbox<std::string> answers;
    chat.requestUserInfo("u9",
                         [&](std::optional<ChatUserInfo> info) { answers.push(info ? "user" : "none"); });
    chat.requestGroupInfo("class-7",
                          [&](std::optional<ChatGroupInfo> info) { answers.push(info ? "group" : "none"); });
    chat.requestGroupMemberInfo(
        "u9", "class-7", [&](std::optional<ChatUserInfo> info) { answers.push(info ? "member" : "none"); });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return answers.size() == 3; }, 30s));
    EXPECT_EQ(answers.items(), (std::vector<std::string>{"none", "none", "none"}));
}

TEST_F(ChatClientTest, ResetForgetsEverythingAndIgnoresAnswersThatArriveAfterIt) {
    auto source = std::make_shared<LateUserSource>();
    chat.setUserInfoDataSource(source);
    Mailbox<std::optional<ChatUserInfo>> answers;
    chat.requestUserInfo("u9", [&](std::optional<ChatUserInfo> info) { answers.push(std::move(info)); });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return answers.size() == 1; }, 30s));
    chat.setDeviceToken("abc123");
    chat.setUnreadCount(ChatConversationType::Private, "u1", 2);
    chat.registerMessageType({"KM:commentMsg", ChatPersistence::Persisted, nullptr});

    chat.reset();
    // The source still holds the completion from before the reset. Calling it now must reach
    // neither the asker, whose count stays at 1, nor the cache.
    source->answer(ChatUserInfo{"u9", "Li", ""});

    EXPECT_EQ(answers.size(), 1u);
    EXPECT_FALSE(chat.cachedUserInfo("u9").has_value());
    EXPECT_EQ(chat.deviceToken(), "");
    EXPECT_EQ(chat.totalUnreadCount(), 0);
    EXPECT_FALSE(chat.isMessageTypeRegistered("KM:commentMsg"));
    // A default thread id stands for no thread: after a reset the client has none until there is
    // work for it again.
    EXPECT_EQ(chat.clientThreadId(), std::thread::id());

    // The client starts a fresh thread for what comes next.
    Mailbox<std::thread::id> heard;
    chat.addMessageObserver([&](const ChatMessage&) { heard.push(std::this_thread::get_id()); });
    chat.simulateReceivedMessage(textMessage(ChatConversationType::Private, "u9", "again"));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return heard.size() == 1; }, 30s));
    EXPECT_EQ(heard.items()[0], chat.clientThreadId());
}

TEST_F(ChatClientTest, PushExtrasAreTheServiceDictionaryOfThePayload) {
    const Value extras = Value::Dictionary{{"cType", "PR"}, {"fId", "u9"}};
    struct Case {
        const char* name;
        Value userInfo;
        Value expected;
    };
    // Whatever lacks a usable dictionary under "rc" gives a null Value and not an empty
    // dictionary, so a caller can tell a push of another kind from a service push.
    const Case cases[] = {
        {"service push", Value::Dictionary{{"aps", Value::Dictionary{{"alert", "hi"}}}, {"rc", extras}},
         extras},
        {"other push", Value::Dictionary{{"aps", Value::Dictionary{{"alert", "hi"}}}}, Value()},
        {"extras not a dictionary", Value::Dictionary{{"rc", "garbage"}}, Value()},
        {"no payload", Value(), Value()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chat.remotePushExtras(c.userInfo), c.expected);
        // The same payload is wrapped the way launch options carry it, so both readers have to
        // agree on every case.
        Value launchOptions =
            Value::Dictionary{{"UIApplicationLaunchOptionsRemoteNotificationKey", c.userInfo}};
        EXPECT_EQ(chat.launchPushExtras(launchOptions), c.expected);
    }
    // Here "rc" lies at the top of the launch options and not inside the notification's entry, so
    // it must not be found.
    EXPECT_EQ(chat.launchPushExtras(Value::Dictionary{{"rc", extras}}), Value());
}

TEST_F(ChatClientTest, LocalNotificationsGoThroughTheInstalledPoster) {
    // No poster is installed yet, so the recorder is the only place where this notification can be
    // seen.
    chat.postLocalNotification("Li:hi", Value::Dictionary{{"rc", Value::Dictionary{{"cType", "PR"}}}});
    EXPECT_EQ(CallRecorder::shared().lastArguments("Chat.postLocalNotification")["body"].string(), "Li:hi");

    std::vector<std::string> bodies;
    chat.setLocalNotificationPoster([&](const std::string& body, const Value& userInfo) {
        bodies.push_back(body + "|" + userInfo["rc"]["cType"].string());
    });
    chat.postLocalNotification("Li:@小明 hi", Value::Dictionary{{"rc", Value::Dictionary{{"cType", "GRP"}}}});

    // Only the second body is here: a poster is not handed what was posted before it was
    // installed.
    EXPECT_EQ(bodies, (std::vector<std::string>{"Li:@小明 hi|GRP"}));
    // Both posts are recorded, with a poster and without, and installing the poster adds no call
    // of its own.
    EXPECT_EQ(CallRecorder::shared().calls("Chat").size(), 2u);
}
