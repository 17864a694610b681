/*
 * Checks how RongIMDataSource turns chat messages into the study hub's summary row, unread counts
 * and comment items, and how it answers lookups of people, groups and classmates. A test hands a
 * message to ChatClient; the data source stores what follows from it and then tells the
 * RecordingHub. Tests therefore wait for the hub and for pending saves before they read the store.
 * Lookups go to a scripted server whose requests are checked too. With a signed-in account,
 * creating the source already sends one request, for the classmates, which tests must allow for
 * when they count.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>

#include "Models/Chat/CommentMessage.h"
#include "Models/Records/HomePageRecord.h"
#include "Models/Records/MyClassmateRecord.h"
#include "Models/Records/MyCommentRecord.h"
#include "Platform/Chat/ChatClient.h"
#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Utils/Chat/ActivityItems.h"
#include "Utils/KAVOViewModelServicesImpl.h"
#include "Utils/StudySummaryRow.h"
#include "View-Models/Study/StudyViewModel.h"
#include "support/HomeFixture.h"

namespace {

// The study hub as the data source sees it: how often it was told, and on which threads; what it
// does when told, when a test gives it something to do.
class RecordingHub : public RongImNewMessageProtocol {
public:
    // The lock is released before onTold runs. The callback may then call count(), which takes the
    // same non-recursive mutex and would otherwise deadlock.
    void hasNewMessage() override {
        {
            std::lock_guard lock(mutex);
            threads.push_back(std::this_thread::get_id());
        }
        if (onTold) onTold();
    }
    size_t count() {
        std::lock_guard lock(mutex);
        return threads.size();
    }
    // Read without the mutex, so it has to be set before a message is delivered.
    std::function<void()> onTold;
    std::mutex mutex;
    // One entry for each call, so the size is the number of calls and the values are the threads
    // they came on.
    std::vector<std::thread::id> threads;
};

// Ends in 999 ms so that a time cut to the whole second, 1700000000, differs from one rounded up.
const int64_t kSentTime = 1700000000999;

// The sender's name inside the encoded content is what gives a digest its "Li: "; the tests pass
// nullopt for the system's texts, whose digest is the bare words.
ChatIncomingMessage incomingText(ChatConversationType type, const std::string& target,
                                 const std::string& words,
                                 std::optional<ChatUserInfo> sender = ChatUserInfo{"u9", "Li", ""}) {
    ChatTextMessage content(words);
    content.senderUserInfo = sender;
    return {type, target, "u9", "RC:TxtMsg", content.encode(), kSentTime};
}

// Takes content that is already encoded, so a test can pass malformed JSON too. The conversation
// is "t1" for all these messages, which is the one that tests clear later to remove a comment
// notice.
ChatIncomingMessage of(ChatConversationType type, const std::string& objectName, const std::string& bytes) {
    return {type, "t1", "t1", objectName, bytes, kSentTime};
}

// The notice's content is a JSON object written as a string inside the message. Some fields must
// not be taken over: isRead 1, commentType 5 and a foreign myId are stored as 0, 0 and the
// signed-in user. The numbers in filePath and resId are stored as the texts "12" and "501".
std::string notice(const std::string& time, const char* words = "讲得好") {
    CommentMessage message;
    message.content = toJsonString(Value::Dictionary{{"uid", "30011"},
                                                     {"name", "张小雨"},
                                                     {"time", time},
                                                     {"commentContent", words},
                                                     {"filePath", 12},
                                                     {"resId", 501},
                                                     {"isRead", 1},
                                                     {"commentType", 5},
                                                     {"myId", "someone-else"}});
    return message.encode();
}

class RongIMDataSourceTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        signIn({});
        // The client has to know this message type before the tests hand it notices of that kind.
        ChatClient::shared().registerMessageType(ChatMessageType::of<CommentMessage>());
    }

    void TearDown() override {
        // The hub is detached first, so that work still under way while the base fixture ends does
        // not report to it.
        if (source) source->setDelegate(nullptr);
        HomeFixture::TearDown();
    }

    // Kept out of SetUp because creating the source already reads the store and sends a request.
    // Tests that need a summary row, an unread count or classmates in place must store them before
    // this call.
    void makeSource() {
        source = RongIMDataSource::create();
        source->setDelegate(hub);
    }

    // Both digests start as "before", which tells a row left alone from one that was filled with
    // the default texts.
    void makeSummaryRow() {
        save([](Context& context) {
            auto row = HomePageRecord::createEntity(context);
            row->myId = kUserId;
            row->privateMessage = "before";
            row->systemMessage = "before";
        });
    }

    HomePageRecord::Ptr summary() { return HomePageRecord::findFirstByAttribute("myId", kUserId); }

    // Hands the message to the client and runs the loop until the hub has heard `told` times in
    // all and the saves asked for meanwhile have ended.
    void deliver(const ChatIncomingMessage& message, size_t told) {
        ChatClient::shared().simulateReceivedMessage(message);
        runUntil([&] { return hub->count() == told; });
        save([](Context&) {});
    }

    // Runs a lookup and returns all the answers heard, empty ones included, once there are at
    // least as many as asked for. The list and its mutex are shared with the callback, since an
    // answer may come on another thread, or late, when this function has already returned.
    std::vector<std::optional<ChatUserInfo>> ask(const std::function<void(ChatUserInfoCompletion)>& request,
                                                 size_t answers) {
        auto heard = std::make_shared<std::vector<std::optional<ChatUserInfo>>>();
        auto mutex = std::make_shared<std::mutex>();
        request([heard, mutex](std::optional<ChatUserInfo> info) {
            std::lock_guard lock(*mutex);
            heard->push_back(std::move(info));
        });
        runUntil([&] {
            std::lock_guard lock(*mutex);
            return heard->size() >= answers;
        });
        std::lock_guard lock(*mutex);
        return *heard;
    }

    // Later matches overwrite earlier ones, so the newest request to the path is returned, or an
    // empty one when there was none.
    RecordedRequest lastRequestTo(const std::string& path) const {
        RecordedRequest found;
        for (const auto& request : server.requests())
            if (request.path == path) found = request;
        return found;
    }

    std::shared_ptr<RongIMDataSource> source;
    std::shared_ptr<RecordingHub> hub = std::make_shared<RecordingHub>();
};

TEST_F(RongIMDataSourceTest, PrivateAndGroupMessagesWriteTheChatDigestWithItsTimeOnTheMainLoop) {
    makeSummaryRow();
    makeSource();
    ChatImageMessage picture;
    ChatVoiceMessage voice;
    voice.senderUserInfo = ChatUserInfo{"u9", "Li", ""};
    struct Case {
        ChatIncomingMessage message;
        std::string digest;
    };
    // A digest is put together from "(群) " for a group, the sender's name when the content carries
    // one, and the text or the label of the message's kind. The picture has no sender set, so its
    // digest is the label alone.
    const Case cases[] = {
        {incomingText(ChatConversationType::Private, "u9", "hi"), "Li: hi"},
        {incomingText(ChatConversationType::Group, "g1", "hi"), "(群) Li: hi"},
        {of(ChatConversationType::Private, "RC:ImgMsg", picture.encode()), "[图片]"},
        {of(ChatConversationType::Group, "RC:VcMsg", voice.encode()), "(群) Li: 一条语音消息"},
        {of(ChatConversationType::Private, "UT:Recommend", R"({"content":"[]"})"), "[续班提醒]"},
        // A kind without a digest leaves the row as it was.
        {of(ChatConversationType::Private, "RC:InfoNtf", R"({"message":"x"})"), "[续班提醒]"},
    };
    size_t told = 0;
    for (const auto& c : cases) {
        // The hub is told of the last kind too, although it has no digest, so the expected number
        // goes up with each case.
        deliver(c.message, ++told);
        EXPECT_EQ(summary()->privateMessage, c.digest);
    }
    // Milliseconds ending in 999 fall on the whole second below.
    EXPECT_EQ(summary()->privateTime, Clock::TimePoint(std::chrono::seconds(1700000000)));
    // The test's own thread runs the main loop, so each call to the hub must have come on it.
    for (auto thread : hub->threads) EXPECT_EQ(thread, std::this_thread::get_id());
}

// The hub refreshes from the store when told; a refresh already under way when a message comes
// in takes no second trigger, so the message's digest must be there for whatever reads next.
TEST_F(RongIMDataSourceTest, TheHubIsToldOnceWhatItReadsIsStored) {
    makeSummaryRow();
    makeSource();
    struct Case {
        const char* name;
        ChatIncomingMessage message;
        // Chat digest, system digest and number of comment items, as the store gives them at the
        // moment of the call.
        std::string readWhenTold;
    };
    // The cases build on one store: the notice's chat digest and its single item are still there
    // when the system text arrives.
    const Case cases[] = {
        {"chat", incomingText(ChatConversationType::Group, "g1", "hi"), "(群) Li: hi / before / 0"},
        {"comment notice", of(ChatConversationType::System, "KM:commentMsg", notice("1700000000009")),
         "你有新的动态消息 / before / 1"},
        {"system", incomingText(ChatConversationType::System, "System", "开放日", std::nullopt),
         "你有新的动态消息 / 开放日 / 1"},
    };
    std::string read;
    // The store is read inside the call. After deliver it would be too late, because the save that
    // deliver waits for would hide a hub that was told too early.
    hub->onTold = [&] {
        auto row = summary();
        read = row->privateMessage + " / " + row->systemMessage + " / " +
               std::to_string(MyCommentRecord::countOfEntities());
    };
    size_t told = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        deliver(c.message, ++told);
        EXPECT_EQ(read, c.readWhenTold);
    }
}

TEST_F(RongIMDataSourceTest, AMessageStoredAfterANewerOneLeavesTheNewerDigestAndCountsAsUnread) {
    makeSummaryRow();
    makeSource();
    auto newer = incomingText(ChatConversationType::Group, "g1", "新的");
    auto older = incomingText(ChatConversationType::Private, "u9", "旧的");
    // This message was sent a minute before the other but arrives second. The time of sending
    // decides, so the row keeps the group's text, while its unread count still has to agree with
    // the source's.
    older.sentTime = kSentTime - 60000;

    deliver(newer, 1);
    deliver(older, 2);

    EXPECT_EQ(summary()->privateMessage, "(群) Li: 新的");
    EXPECT_EQ(summary()->privateTime, Clock::TimePoint(std::chrono::seconds(1700000000)));
    EXPECT_EQ(summary()->privateCount, source->privateMessageCount());
}

// A peer's time past the clock's range is no time: the message's digest shows without one, and
// the next one with a time takes its place. A row made anew from what is kept prefers a message
// with a time.
TEST_F(RongIMDataSourceTest, ASentTimePastTheClocksRangeIsNoTime) {
    makeSummaryRow();
    makeSource();
    constexpr int64_t int64Max = std::numeric_limits<int64_t>::max();
    auto sentAt = [](ChatIncomingMessage message, int64_t sentTime) {
        message.sentTime = sentTime;
        return message;
    };
    using Time = std::optional<Clock::TimePoint>;
    const Time sentTimeSecond = Clock::TimePoint(std::chrono::seconds(1700000000));
    struct Case {
        ChatIncomingMessage message;
        std::string chatRow;
        Time chatTime;
        std::string systemRow;
    };
    // The cases run on one row, so their order counts. A message without a usable time replaces
    // the digest and clears the time, even when the row had one, as "五" does after "三". "四", sent
    // at -1000 ms, has a valid but older time and changes nothing. The comment notice goes to the
    // chat row, and the system text leaves that row alone.
    const Case cases[] = {
        {sentAt(incomingText(ChatConversationType::Private, "u9", "一"), int64_t{1} << 53), "Li: 一",
         std::nullopt, "before"},
        {sentAt(incomingText(ChatConversationType::Group, "g2", "二"), int64Max), "(群) Li: 二", std::nullopt,
         "before"},
        {incomingText(ChatConversationType::Group, "g1", "三"), "(群) Li: 三", sentTimeSecond, "before"},
        // Before 1970 is a time, and an older one.
        {sentAt(incomingText(ChatConversationType::Private, "u9", "四"), -1000), "(群) Li: 三",
         sentTimeSecond, "before"},
        {sentAt(incomingText(ChatConversationType::Private, "u9", "五"), std::numeric_limits<int64_t>::min()),
         "Li: 五", std::nullopt, "before"},
        {sentAt(of(ChatConversationType::System, "KM:commentMsg", notice("1700000000009")), int64_t{1} << 53),
         "你有新的动态消息", std::nullopt, "before"},
        {sentAt(incomingText(ChatConversationType::System, "System", "开放日", std::nullopt), int64Max),
         "你有新的动态消息", std::nullopt, "开放日"},
    };
    size_t told = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chatRow + " " + std::to_string(c.message.sentTime.value_or(0)));
        deliver(c.message, ++told);
        EXPECT_EQ(summary()->privateMessage, c.chatRow);
        EXPECT_EQ(summary()->privateTime, c.chatTime);
        EXPECT_EQ(summary()->systemMessage, c.systemRow);
        // The one system text here has no usable time, so systemTime stays empty in all the cases.
        EXPECT_EQ(summary()->systemTime, std::nullopt);
    }

    // Clearing a conversation makes the digests anew from the messages that are left. "五" was the
    // last chat message to arrive but has no time, so "三", the newest one that has, is chosen.
    ASSERT_TRUE(ChatClient::shared().clearMessages(ChatConversationType::System, "t1"));
    runUntil([&] { return hub->count() == told + 1; });
    save([](Context&) {});
    EXPECT_EQ(summary()->privateMessage, "(群) Li: 三");
    EXPECT_EQ(summary()->privateTime, sentTimeSecond);
}

// A cleared history takes its digest with it: a row shows the newest message the conversations
// have left, or its own text and no time once none is.
TEST_F(RongIMDataSourceTest, AClearedHistoryLeavesTheRowsWhatTheConversationsHaveLeft) {
    makeSummaryRow();
    makeSource();
    // Works on its own copy of the message, whose sentTime must be set. The four messages get the
    // seconds 0, 1, 2 and 3, so it is clear at each step which of the remaining ones is the
    // newest.
    auto secondsLater = [](ChatIncomingMessage message, int seconds) {
        *message.sentTime += seconds * 1000;
        return message;
    };
    auto second = [](int seconds) { return Clock::TimePoint(std::chrono::seconds(1700000000 + seconds)); };
    size_t told = 0;
    deliver(of(ChatConversationType::System, "KM:commentMsg", notice("1700000000009")), ++told);
    deliver(secondsLater(incomingText(ChatConversationType::System, "System", "开放日", std::nullopt), 1),
            ++told);
    deliver(secondsLater(incomingText(ChatConversationType::Private, "u9", "私聊"), 2), ++told);
    deliver(secondsLater(incomingText(ChatConversationType::Group, "g1", "群聊"), 3), ++told);
    ASSERT_EQ(summary()->privateMessage, "(群) Li: 群聊");

    struct Case {
        ChatConversationType type;
        const char* target;
        std::string chatRow;
        std::optional<Clock::TimePoint> chatTime;
        std::string systemRow;
        std::optional<Clock::TimePoint> systemTime;
    };
    // The order is part of the test, as each case clears what the chat row shows at that point:
    // the group's text from second 3, the private one from second 2, then the comment notice from
    // second 0. The chat row is then back at its default text without a time, and the last case
    // does the same to the system row.
    const Case cases[] = {
        {ChatConversationType::Group, "g1", "Li: 私聊", second(2), "开放日", second(1)},
        {ChatConversationType::Private, "u9", "你有新的动态消息", second(0), "开放日", second(1)},
        {ChatConversationType::System, "t1", StudySummaryRow::kPrivateDigest, std::nullopt, "开放日",
         second(1)},
        {ChatConversationType::System, "System", StudySummaryRow::kPrivateDigest, std::nullopt,
         StudySummaryRow::kSystemDigest, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        ASSERT_TRUE(ChatClient::shared().clearMessages(c.type, c.target));
        // Clearing a history tells the hub once as well, so this wait shows that the rows have
        // been made anew.
        runUntil([&] { return hub->count() == told + 1; });
        ++told;
        save([](Context&) {});
        EXPECT_EQ(summary()->privateMessage, c.chatRow);
        EXPECT_EQ(summary()->privateTime, c.chatTime);
        EXPECT_EQ(summary()->systemMessage, c.systemRow);
        EXPECT_EQ(summary()->systemTime, c.systemTime);
    }
}

// A comment notice stands for the feed on the chat row only while the feed holds items: once they
// are deleted, the row shows the newest other message.
TEST_F(RongIMDataSourceTest, AClearedFeedLeavesTheChatRowTheNewestMessageThatIsNoCommentNotice) {
    makeSummaryRow();
    makeSource();
    size_t told = 0;
    deliver(incomingText(ChatConversationType::Private, "u9", "私聊"), ++told);
    ChatIncomingMessage later = of(ChatConversationType::System, "KM:commentMsg", notice("1700000000009"));
    *later.sentTime += 1000;
    deliver(later, ++told);
    ASSERT_EQ(summary()->privateMessage, "你有新的动态消息");

    save([](Context& context) {
        for (const auto& item : MyCommentRecord::findAllWithPredicate(
                 Predicate::predicateWithFormat("myId = %@", kUserId), context))
            item->deleteEntity(context);
    });
    // Posted after the deletion has been saved, so that the source finds the feed empty when it
    // works out the row again.
    NotificationCenter::defaultCenter().postNotificationName(kActivityItemsDeletedNotification);
    runUntil([&] { return hub->count() == told + 1; });
    save([](Context&) {});

    // The notice is one second newer and its conversation was not cleared, yet without items it is
    // passed over, and the private text comes back with its own time.
    EXPECT_EQ(summary()->privateMessage, "Li: 私聊");
    EXPECT_EQ(summary()->privateTime, Clock::TimePoint(std::chrono::seconds(1700000000)));
}

TEST_F(RongIMDataSourceTest, ACommentNoticeCountsWithUnreadChatAndItemsAndBecomesAnItemAnnounced) {
    makeSummaryRow();
    save([](Context& context) {
        // Stored out of order, ending in 1, 3 and 2, so the announced list proves that it is
        // sorted by time with the newest first.
        for (const char* time : {"1700000000001", "1700000000003", "1700000000002"}) {
            auto row = MyCommentRecord::createEntity(context);
            row->myId = kUserId;
            row->time = time;
        }
    });
    // Set before the source exists, together with the three items above, so the later total mixes
    // old and new entries.
    ChatClient::shared().setUnreadCount(ChatConversationType::Private, "a", 2);
    makeSource();
    Value announced;
    auto observer = NotificationCenter::defaultCenter().addObserver(
        RongIMDataSource::dynamicNotificationUpdate, nullptr,
        [&](const Notification& notification) { announced = notification.userInfo; });

    ChatClient::shared().simulateReceivedMessage(
        of(ChatConversationType::System, "KM:commentMsg", notice("1700000000009")));
    // The value stays null until the notification has come, which makes it the sign to wait for.
    runUntil([&] { return !announced.isNull(); });

    // The 2 unread private messages and 4 comment items, three stored earlier and the one from
    // this notice, make 6.
    EXPECT_EQ(source->privateMessageCount(), "6");
    EXPECT_EQ(summary()->privateMessage, "你有新的动态消息");
    EXPECT_EQ(summary()->privateCount, "6");
    // One call covers the digest, the count and the new item together.
    EXPECT_EQ(hub->count(), 1u);
    const Value& rows = announced["data"];
    ASSERT_EQ(rows.count(), 4u);
    auto newest = rows[0].objectAs<MyCommentRecord>();
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->time, "1700000000009");
    EXPECT_EQ(rows[1].objectAs<MyCommentRecord>()->time, "1700000000003");
    EXPECT_EQ(newest->myId, kUserId);
    EXPECT_EQ(newest->filePath, "12");
    EXPECT_EQ(newest->resId, "501");
    EXPECT_EQ(newest->isRead, 0);
    EXPECT_EQ(newest->commentType, 0);
}

TEST_F(RongIMDataSourceTest, ANoticeTwiceIsTwoItemsAndOneBeforeTheSummaryRowMakesItWithTheDigest) {
    makeSource();
    int announced = 0;
    auto observer = NotificationCenter::defaultCenter().addObserver(
        RongIMDataSource::dynamicNotificationUpdate, nullptr, [&](const Notification&) { ++announced; });
    auto message = of(ChatConversationType::System, "KM:commentMsg", notice("1700000000009"));
    ChatClient::shared().simulateReceivedMessage(message);
    // Handed in again before the loop has run, so the second notice may be handled while the first
    // is still being stored. Equal content is not taken for a duplicate: each notice becomes an
    // item and is announced.
    ChatClient::shared().simulateReceivedMessage(message);
    runUntil([&] { return announced == 2; });
    EXPECT_EQ(MyCommentRecord::countOfEntities(), 2u);
    ASSERT_TRUE(summary());
    EXPECT_EQ(summary()->privateMessage, "你有新的动态消息");
    EXPECT_EQ(summary()->systemMessage, StudySummaryRow::kSystemDigest)
        << "the rest as the study hub makes it";
    // The first notice finds no summary row and makes one; the second has to use that row and not
    // add another.
    EXPECT_EQ(HomePageRecord::countOfEntities(), 1u);
}

// The relay's messages may come in before the study hub has made the user's summary row, while
// it is storing it, or after; each reaches its digest, and the user keeps one row.
TEST_F(RongIMDataSourceTest, MessagesReachTheStudyHubsDigestsHoweverTheyInterleaveWithItsFirstStore) {
    // The moments at which the messages can come in, seen from the study hub's side: before the
    // view model exists, while it is storing its row, and after that store has ended.
    enum class Hub { MadeAfterTheMessages, StoringItsRow, Stored };
    struct Case {
        const char* name;
        Hub hub;
    };
    const Case cases[] = {{"messages first", Hub::MadeAfterTheMessages},
                          {"messages while the row is stored", Hub::StoringItsRow},
                          {"messages after the row", Hub::Stored}};
    makeSource();
    auto services = std::make_shared<KAVOViewModelServicesImpl>();
    size_t told = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a summary row, while the data source and its hub live on
        // through all three, which is why the number of calls keeps growing.
        save([](Context& context) { HomePageRecord::truncateAll(context); });
        std::shared_ptr<StudyViewModel> study;
        // Creating the view model starts the store of its row. For StoringItsRow the messages
        // follow at once, while Stored first waits for an empty save queued behind that store.
        if (c.hub != Hub::MadeAfterTheMessages) study = create<StudyViewModel>(services);
        if (c.hub == Hub::Stored) save([](Context&) {});

        ChatClient::shared().simulateReceivedMessage(
            incomingText(ChatConversationType::System, "System", "本周六开放日", std::nullopt));
        // Two messages are on their way, the system text above and this one, so the wait is for
        // two more calls.
        deliver(incomingText(ChatConversationType::Private, "u9", "hi"), told += 2);
        if (!study) study = create<StudyViewModel>(services);
        save([](Context&) {});
        // The row may have changed since the view model was created, so it reads the store again
        // before its models are compared.
        study->refreshData();

        EXPECT_EQ(study->systemModel->messageContent, "本周六开放日");
        EXPECT_EQ(study->privateModel->messageContent, "Li: hi");
        // No message writes this digest. It shows that the row also has the study hub's own texts,
        // whichever side made it first.
        EXPECT_EQ(study->dataModel->messageContent, StudySummaryRow::kDataDigest);
        EXPECT_EQ(HomePageRecord::countOfEntities(), 1u);
    }
}

TEST_F(RongIMDataSourceTest, ANoticeWhoseContentIsNoObjectIsDroppedWhole) {
    makeSummaryRow();
    makeSource();
    int announced = 0;
    auto observer = NotificationCenter::defaultCenter().addObserver(
        RongIMDataSource::dynamicNotificationUpdate, nullptr, [&](const Notification&) { ++announced; });
    // An array, a text that is no JSON, and a message without content: none of them gives an
    // object. The hub is not told of them either, so the text delivered after them is its first
    // call.
    for (const char* content : {R"({"content":"[1,2]"})", R"({"content":"garbage"})", R"({"extra":"x"})"})
        ChatClient::shared().simulateReceivedMessage(
            of(ChatConversationType::System, "KM:commentMsg", content));
    // A text after them shows when the three have been handled.
    deliver(incomingText(ChatConversationType::System, "System", "开放日", std::nullopt), 1);
    EXPECT_EQ(MyCommentRecord::countOfEntities(), 0u);
    EXPECT_EQ(announced, 0);
    // Empty and not "0": nothing so far has made the source work out its private count.
    EXPECT_EQ(source->privateMessageCount(), "");
    EXPECT_EQ(summary()->privateMessage, "before");
}

TEST_F(RongIMDataSourceTest, ANoticeInAPrivateChatIsAChatMessageWithoutADigest) {
    makeSummaryRow();
    makeSource();
    // The kind of conversation decides, not the message's type: in a private chat the same notice
    // makes no item and no digest. The private count is worked out nevertheless, giving "0" where
    // a dropped notice leaves it empty.
    deliver(of(ChatConversationType::Private, "KM:commentMsg", notice("1700000000009")), 1);
    EXPECT_EQ(source->privateMessageCount(), "0");
    EXPECT_EQ(MyCommentRecord::countOfEntities(), 0u);
    EXPECT_EQ(summary()->privateMessage, "before");
}

TEST_F(RongIMDataSourceTest, SystemMessagesRaiseTheirCountAndOnlyTextsWriteTheDigest) {
    makeSummaryRow();
    makeSource();
    source->setSystemMessageCount("4");
    deliver(incomingText(ChatConversationType::System, "System", "本周六开放日", std::nullopt), 1);
    EXPECT_EQ(source->systemMessageCount(), "5");
    EXPECT_EQ(summary()->systemMessage, "本周六开放日");
    EXPECT_EQ(summary()->systemCount, "5");

    deliver(of(ChatConversationType::System, "RC:ImgMsg", "{}"), 2);
    EXPECT_EQ(source->systemMessageCount(), "6");
    EXPECT_EQ(summary()->systemMessage, "本周六开放日");
    // The picture raised the source's own count to 6, but with no digest to write the row is left
    // as it was, so its stored count lags behind at 5.
    EXPECT_EQ(summary()->systemCount, "5");
}

// A stored count is anything a file may hold: one more stops at int64_t's bounds, never wraps.
TEST_F(RongIMDataSourceTest, OneMoreSystemMessageOnAnExtremeStoredCountStopsAtTheBound) {
    // Just the largest value stays put, since adding 1 would overflow; the smallest one goes up
    // normally. The two values at the bounds of 32 bits show that the count is kept wider than
    // that. 9223372036854775808 is one too large for int64_t, so it is read as no count at all,
    // and the new message makes it 1.
    const struct Case {
        std::string stored, raised;
    } cases[] = {
        {"9223372036854775807", "9223372036854775807"},
        {"9223372036854775806", "9223372036854775807"},
        {"-9223372036854775808", "-9223372036854775807"},
        {"-9223372036854775807", "-9223372036854775806"},
        {"2147483647", "2147483648"},
        {"-2147483648", "-2147483647"},
        // No number int64_t holds: missing, so the first.
        {"9223372036854775808", "1"},
    };
    makeSummaryRow();
    makeSource();
    size_t told = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        source->setSystemMessageCount(c.stored);
        deliver(incomingText(ChatConversationType::System, "System", "本周六开放日", std::nullopt), ++told);
        EXPECT_EQ(source->systemMessageCount(), c.raised);
        EXPECT_EQ(summary()->systemCount, c.raised);
    }
}

TEST_F(RongIMDataSourceTest, TheStoredSystemCountIsWhereCountingStarts) {
    save([](Context& context) {
        auto row = HomePageRecord::createEntity(context);
        row->myId = kUserId;
        row->systemCount = "7";
    });
    makeSource();
    // Taken from the row at creation, before any message has come. The row has no private count,
    // so that one is empty.
    EXPECT_EQ(source->systemMessageCount(), "7");
    EXPECT_EQ(source->privateMessageCount(), "");
}

TEST_F(RongIMDataSourceTest, ASystemMessageFromVersionOnlyChecksTheVersion) {
    installDelegate(std::make_shared<UIViewController>());
    makeSummaryRow();
    makeSource();
    // The first request is the one for classmates sent at creation. It is waited for and cleared,
    // so that the next one counted is the version check.
    runUntil([&] { return server.requestCount() == 1; });
    server.clearRequests();
    // deliver cannot be used here: it waits for the hub, and the hub is not told of a version
    // message. The request to the server is the sign that the message was handled.
    ChatClient::shared().simulateReceivedMessage(
        incomingText(ChatConversationType::System, "version", "3.2", std::nullopt));
    runUntil([&] { return server.requestCount() == 1; });
    save([](Context&) {});
    EXPECT_EQ(server.requests()[0].path, "/imserver/appversion/getversion.do");
    EXPECT_EQ(hub->count(), 0u);
    EXPECT_EQ(source->systemMessageCount(), "0");
    EXPECT_EQ(summary()->systemMessage, "before");
}

TEST_F(RongIMDataSourceTest, PeopleAreLookedUpOnTheServerExceptTheSystemSenders) {
    makeSource();
    server.reply("/imserver/message/getinfobyid.do",
                 ScriptedReply::json(Value::Dictionary{
                     {"status", 1},
                     {"data", Value::Dictionary{
                                  {"rongyunId", "rc40001"}, {"name", "李老师"}, {"portrait", "p.png"}}}}));
    // The classmates asked for at creation.
    runUntil([&] { return server.requestCount() == 1; });
    server.clearRequests();
    auto& chat = ChatClient::shared();

    // A system sender gets a single answer, made from the id itself and a fixed portrait. It sends
    // no request, as the count of 1 after the teacher's lookup shows.
    auto system = ask([&](auto answer) { chat.requestUserInfo("系统通知", answer); }, 1);
    ASSERT_EQ(system.size(), 1u);
    EXPECT_EQ(system[0],
              (ChatUserInfo{"系统通知", "系统通知", server.url(RongIMDataSource::systemPortraitPath)}));

    // Other people get two answers, an empty one first and the person once the server has replied,
    // so a caller must be ready to be called twice.
    auto teacher = ask([&](auto answer) { chat.requestUserInfo("rc40001", answer); }, 2);
    EXPECT_EQ(teacher, (std::vector<std::optional<ChatUserInfo>>{
                           std::nullopt, ChatUserInfo{"rc40001", "李老师", "p.png"}}));
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].field("rongyunId"), "rc40001");

    server.reply("/imserver/message/getinfobyid.do", ScriptedReply::json(Value::Dictionary{{"status", 0}}));
    // A refusal still brings the second answer, empty again, so the caller learns that the lookup
    // has ended.
    auto refused = ask([&](auto answer) { chat.requestUserInfo("rc9", answer); }, 2);
    EXPECT_EQ(refused, (std::vector<std::optional<ChatUserInfo>>{std::nullopt, std::nullopt}));
}

TEST_F(RongIMDataSourceTest, TheStudentHerselfIsNamedFromHerAccountWithoutTheServer) {
    save([](Context& context) {
        if (auto account = AccountRecord::findFirstByAttribute("userId", kUserId, context))
            account->studentName = "王小卡";
    });
    makeSource();
    // The classmates asked for at creation.
    runUntil([&] { return server.requestCount() == 1; });
    server.clearRequests();

    // Her own id gives two answers as well, but the second comes from the stored account, so it
    // needs no connection.
    auto self = ask([&](auto answer) { ChatClient::shared().requestUserInfo(kUserId, answer); }, 2);
    ASSERT_EQ(self.size(), 2u);
    ASSERT_TRUE(self[1]);
    EXPECT_EQ(self[1]->userId, kUserId);
    EXPECT_EQ(self[1]->name, "王小卡");
    EXPECT_EQ(server.requestCount(), 0u) << "asked the server, which may be out of reach";
}

// The data source lives for the whole run; the student is whoever is signed in now.
TEST_F(RongIMDataSourceTest, TheStudentHerselfIsTheAccountAsItIsNowAfterABindingOrAnotherSignIn) {
    makeSource();
    runUntil([&] { return server.requestCount() == 1; });
    struct Case {
        const char* name;
        std::function<void()> change;
        const char* userId;
        const char* studentName;
    };
    // Both changes are made after the source was created, so a name or user id remembered from
    // then would fail. The second case adds an account while the first one's row stays, so the
    // answer must follow the current user id and not just take an account that is there.
    const Case cases[] = {
        {"a student code bound since",
         [&] {
             save([](Context& context) {
                 AccountRecord::findFirstByAttribute("userId", kUserId, context)->studentName = "王小卡";
             });
         },
         kUserId, "王小卡"},
        {"another account signed in since",
         [&] {
             save([](Context& context) {
                 auto other = AccountRecord::createEntity(context);
                 other->userId = "20002";
                 other->type = 1;
                 other->studentName = "李小红";
             });
             // Storing the account is not enough; this id is what makes it the current one.
             SessionKeychain::setUserId("20002");
         },
         "20002", "李小红"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        // Cleared after the change, so the count below covers the lookup alone.
        server.clearRequests();
        auto self = ask([&](auto answer) { ChatClient::shared().requestUserInfo(c.userId, answer); }, 2);
        ASSERT_EQ(self.size(), 2u);
        ASSERT_TRUE(self[1]);
        EXPECT_EQ(self[1]->name, c.studentName);
        EXPECT_EQ(server.requestCount(), 0u);
    }
}

TEST_F(RongIMDataSourceTest, GroupsAndMembersComeFromTheClassServer) {
    makeSource();
    server.reply("/imserver/class/getclassinfo.do",
                 ScriptedReply::json(Value::Dictionary{
                     {"status", 1}, {"data", Value::Dictionary{{"code", "C1601"}, {"name", "数学班"}}}}));
    // The teacher has a chat id besides her user id, and the student has only a user id. A member
    // is found by the chat id, or by the user id where there is none: "rc40001" finds the teacher,
    // "30011" the student, and the teacher's user id "40001" finds nobody.
    Value teacher = Value::Dictionary{
        {"rongYunId", "rc40001"}, {"userId", "40001"}, {"name", "李老师"}, {"portrait", "t"}};
    Value student = Value::Dictionary{{"userId", "30011"}, {"name", "张小雨"}, {"portrait", "s"}};
    server.reply("/imserver/class/getmember.do",
                 ScriptedReply::json(
                     Value::Dictionary{{"status", 1},
                                       {"data", Value::Dictionary{{"teacherList", Value::Array{teacher}},
                                                                  {"studentList", Value::Array{student}}}}}));
    auto& chat = ChatClient::shared();
    std::vector<std::optional<ChatGroupInfo>> groups;
    chat.requestGroupInfo("C1601", [&](std::optional<ChatGroupInfo> info) { groups.push_back(info); });
    runUntil([&] { return !groups.empty(); });
    EXPECT_EQ(groups[0], (ChatGroupInfo{"C1601", "数学班", server.url(RongIMDataSource::groupPortraitPath)}));

    auto byChatId = ask([&](auto answer) { chat.requestGroupMemberInfo("rc40001", "C1601", answer); }, 2);
    EXPECT_EQ(byChatId[1], (ChatUserInfo{"rc40001", "李老师", "t"}));
    auto byUserId = ask([&](auto answer) { chat.requestGroupMemberInfo("30011", "C1601", answer); }, 2);
    EXPECT_EQ(byUserId[1], (ChatUserInfo{"30011", "张小雨", "s"}));
    // The school comes from the signed-in account, so a member lookup depends on there being one.
    EXPECT_EQ(lastRequestTo("/imserver/class/getmember.do").field("schoolId"), "12");

    // A stranger gets only the first, empty answer: the group's second lookup shows when the reply is in.
    auto stranger = std::make_shared<std::vector<std::optional<ChatUserInfo>>>();
    chat.requestGroupMemberInfo("40001", "C1601", [stranger](auto info) { stranger->push_back(info); });
    groups.clear();
    // One request for classmates, one for the group and two for members came before, so the fifth
    // is the stranger's. That shows the request has gone out, not that its reply was handled,
    // which is why another group lookup follows.
    runUntil([&] { return server.requestCount() >= 5; });
    chat.requestGroupInfo("C1601", [&](std::optional<ChatGroupInfo> info) { groups.push_back(info); });
    runUntil([&] { return !groups.empty(); });
    EXPECT_EQ(*stranger, (std::vector<std::optional<ChatUserInfo>>{std::nullopt}));
}

// Another account's classmates stay whatever the reply.
TEST_F(RongIMDataSourceTest, ClassmatesAreReplacedInOneSaveOnSuccessAndKeptOtherwise) {
    save([](Context& context) {
        auto row = MyClassmateRecord::createEntity(context);
        row->myId = kUserId;
        row->name = "旧同学";
        auto others = MyClassmateRecord::createEntity(context);
        others->myId = "another-user";
        others->name = "别人的同学";
    });
    Value mates = Value::Array{
        Value::Dictionary{{"userId", "30011"}, {"name", "张小雨"}, {"portrait", nullptr}, {"schoolId", "1"}},
        Value::Dictionary{{"userId", "30012"}, {"name", "陈一鸣"}, {"sex", 1}}};
    struct Case {
        const char* name;
        ScriptedReply reply;
        std::vector<std::string> names;
    };
    // The three failing replies come first, because they expect the old classmate to be still
    // there and the last case replaces that row.
    const Case cases[] = {
        {"refused",
         ScriptedReply::json(Value::Dictionary{{"status", 0}, {"data", mates}}),
         {"旧同学", "别人的同学"}},
        {"broken", ScriptedReply::raw(500, "text/plain", "down"), {"旧同学", "别人的同学"}},
        {"not a list",
         ScriptedReply::json(Value::Dictionary{{"status", 1}, {"data", "x"}}),
         {"旧同学", "别人的同学"}},
        {"listed",
         ScriptedReply::json(Value::Dictionary{{"status", 1}, {"data", mates}}),
         {"张小雨", "陈一鸣", "别人的同学"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.reply("/imserver/student/getmyclassmate.do", c.reply);
        // Without this, the line that ended the previous case would end the wait at once.
        logLines.clear();
        // Creating the source sends the request. The variable keeps the source alive until its
        // reply has been handled.
        auto made = RongIMDataSource::create();
        runUntil([&] {
            // Each way the request can end writes a log line: the request failed, the reply held
            // no usable list, or the rows were inserted. The wait covers all of them, so the cases
            // can share one loop.
            for (const auto& line : logLines)
                if (line == "获取我的同学列表请求失败" || line == "获取我的同学列表失败" ||
                    line == "执行插入数据完成")
                    return true;
            return false;
        });
        std::vector<std::string> names;
        for (const auto& row : MyClassmateRecord::findAllSortedBy("name", false)) names.push_back(row->name);
        // Both lists are sorted by the same rule, so the comparison does not depend on the order
        // in which the store returns the rows.
        std::sort(names.begin(), names.end());
        auto expected = c.names;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
    }
    // The reply's null portrait is stored as an empty text and its school "1" as a number. The
    // owner is not part of the reply and is filled in from the signed-in user.
    auto first = MyClassmateRecord::findFirstByAttribute("userId", "30011");
    EXPECT_EQ(first->myId, kUserId);
    EXPECT_EQ(first->portraitUrl, "");
    EXPECT_EQ(first->schoolId, 1);
    EXPECT_EQ(lastRequestTo("/imserver/student/getmyclassmate.do").field("studentCode"), "S2016001");
}

class RongIMDataSourceBeforeSignInTest : public RongIMDataSourceTest {
protected:
    // Goes past the direct base class on purpose: RongIMDataSourceTest would sign in, and these
    // tests need a source created without an account.
    void SetUp() override { HomeFixture::SetUp(); }
};

TEST_F(RongIMDataSourceBeforeSignInTest, AnAccountMissingAtCreationIsReadWhenFirstNeeded) {
    // This local variable hides the fixture's member of the same name. The member stays null, so
    // TearDown has nothing to detach, and no hub is attached here.
    auto source = RongIMDataSource::create();
    server.reply("/imserver/class/getclassinfo.do", ScriptedReply::json(Value::Dictionary{{"status", 0}}));
    auto& chat = ChatClient::shared();
    // The group lookup serves as a marker: it is asked for after the member lookup, so once it has
    // been answered, a request for the member would be expected among those sent.
    auto lookUpMemberThenGroup = [&] {
        chat.requestGroupMemberInfo("30011", "C1601", [](auto) {});
        bool answered = false;
        chat.requestGroupInfo("C1601", [&](auto) { answered = true; });
        runUntil([&] { return answered; });
    };

    lookUpMemberThenGroup();
    // Without an account neither the classmates at creation nor the member are asked for, so the
    // group's request is the only one.
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].path, "/imserver/class/getclassinfo.do");

    signIn({});
    lookUpMemberThenGroup();
    // The group's request from before signing in and one each for the member and the group after
    // it make 3.
    runUntil([&] { return server.requestCount() == 3; });
    EXPECT_EQ(lastRequestTo("/imserver/class/getmember.do").field("schoolId"), "12");
    // The same source now has the account, although it was created before there was one.
    EXPECT_EQ(source->account()->code, "S2016001");
}

}  // namespace
