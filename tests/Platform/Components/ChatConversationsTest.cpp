/*
 * Drives the shared ChatClient through receiving, sending, connecting and restarting, and checks
 * what it stores and shows afterwards. Each test has a temporary data directory, and
 * resetComponents() plays the end of a run, so conversations seen after it come from that
 * directory. Completions and deliveries are awaited by running the main RunLoop until a flag or
 * counter changes, and results are read only after that. The first fixture scripts connection
 * outcomes inside the client; the relay fixture builds on it with a fake server whose recorded
 * requests are checked as well.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <mutex>

#include "Platform/Chat/ChatClient.h"
#include "Platform/Foundation/FileIO.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/UIApplication.h"
#include "support/ChatConversationsFile.h"
#include "support/ComponentReset.h"
#include "demo-school/FakeSchoolServer.h"
#include "support/HostileFiles.h"
#include "demo-school/TemporaryDirectory.h"
#include "support/ReadFile.h"

using namespace std::chrono_literals;

namespace {

// A kind of the app's own, stored but never counted.
class NoticeContent : public ChatTextMessage {
public:
    // Static so that the tests can name the kind without an instance; objectName() returns the
    // same string, which keeps content and registration in agreement.
    static std::string getObjectName() { return "KM:notice"; }
    static ChatPersistence persistentFlag() { return ChatPersistence::Persisted; }
    std::string objectName() const override { return getObjectName(); }
};

// Records what the client delivers, in order of arrival. Tests read the vectors directly only
// after the deliveries they await have been counted.
class Receiver : public ChatReceiveMessageDelegate {
public:
    void onReceived(const ChatMessage& message, int) override {
        // Held over both pushes, so once count() has grown the matching storedFirst entry is there
        // too.
        std::lock_guard lock(mutex);
        // Stored before anyone hears of it.
        storedFirst.push_back(
            !ChatClient::shared().getLatestMessages(message.conversationType, message.targetId, 1).empty());
        texts.push_back(message.content->conversationDigest());
    }
    // Claims notices for the app and leaves other kinds to the client, which is why a notice
    // received in the background posts no local notification.
    bool handlesLocalNotification(const ChatMessage& message, const std::string&) override {
        return message.objectName == NoticeContent::getObjectName();
    }
    // Counts finished deliveries; it takes the lock because wait predicates call it repeatedly
    // while messages may still be arriving.
    size_t count() {
        std::lock_guard lock(mutex);
        return texts.size();
    }
    std::mutex mutex;
    // One entry per delivery: whether the conversation already had a stored message at the moment
    // the delegate was called.
    std::vector<bool> storedFirst;
    std::vector<std::string> texts;
};

// Answers with the names it holds, and nothing for anyone else.
class ScriptedUserInfoSource : public ChatUserInfoDataSource {
public:
    // Completes before returning, with std::nullopt for an id that has no entry.
    void getUserInfo(const std::string& userId, ChatUserInfoCompletion completion) override {
        auto name = names.find(userId);
        if (name == names.end()) return completion(std::nullopt);
        completion(ChatUserInfo{userId, name->second, ""});
    }
    std::map<std::string, std::string> names;
};

// Builds a message as the service would hand it over. The sender is u9, named "Li", whatever the
// target, so the title and sender name "Li" expected below come from the encoded content. The
// object name is independent of that content, which lets a test send an unregistered kind with
// well-formed bytes.
ChatIncomingMessage incoming(ChatConversationType type, const std::string& target,
                             const std::string& objectName, const std::string& words,
                             int64_t sentTime = 1000) {
    ChatTextMessage content(words);
    content.senderUserInfo = ChatUserInfo{"u9", "Li", ""};
    return {type, target, "u9", objectName, content.encode(), sentTime};
}

// Gives each test its own data directory and a registered delegate. GoogleTest builds a new
// fixture object per test, so nothing stored by one test reaches the next.
class ChatConversationsTest : public ComponentTest {
protected:
    void SetUp() override {
        ComponentTest::SetUp();
        UIApplication::sharedApplication().reset();
        // Set before a test connects or receives, so that the client's files land in the temporary
        // directory.
        FileLocations::setDataRoot(directory.path());
        chat.registerMessageType(ChatMessageType::of<NoticeContent>());
        chat.setReceiveMessageDelegate(receiver);
    }
    // The application object is shared, and one test leaves it in the background; without the
    // reset that state would carry over into the next test.
    void TearDown() override {
        UIApplication::sharedApplication().reset();
        ComponentTest::TearDown();
    }

    // Connects as the given user by scripting the outcome for a token derived from the id: "rc1"
    // uses "t-rc1". The outcome has to be scripted before the connection is asked for. A failed
    // ASSERT here ends only this helper, not the calling test.
    void connect(const std::string& userId) {
        chat.scriptConnect("t-" + userId, ChatConnectOutcome::connected(userId));
        std::atomic<bool> connected = false;
        chat.connectWithToken("t-" + userId, [&](const std::string&) { connected = true; }, {}, {});
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return connected.load(); }, 30s));
    }

    // Injects one message and waits for exactly one more delivery. The count is taken first, so a
    // quick delivery is not missed. A message the client drops would make this time out; tests of
    // dropped messages call simulateReceivedMessage() themselves.
    void receive(const ChatIncomingMessage& message) {
        size_t before = receiver->count();
        chat.simulateReceivedMessage(message);
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return receiver->count() == before + 1; }, 30s));
    }

    // Tests go on using this reference after resetComponents(), so shared() has to keep naming the
    // same object across a reset.
    ChatClient& chat = ChatClient::shared();
    // Must be set on the client again after resetComponents() by a test that counts later
    // deliveries.
    std::shared_ptr<Receiver> receiver = std::make_shared<Receiver>();
    TemporaryDirectory directory;
};

TEST_F(ChatConversationsTest, MessagesAreStoredBeforeDeliveryAndCountedByTheirKind) {
    connect("rc1");
    receive(incoming(ChatConversationType::Private, "u9", "RC:TxtMsg", "hi", 1000));
    receive(incoming(ChatConversationType::Private, "u9", NoticeContent::getObjectName(), "notice", 2000));
    receive(incoming(ChatConversationType::Group, "g1", "RC:TxtMsg", "all", 3000));
    receive(incoming(ChatConversationType::Group, "g1", "RC:Unknown", "?", 4000));

    // The fourth entry is true although its kind is not kept: the group's message from 3000 was
    // already stored.
    EXPECT_EQ(receiver->storedFirst, (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(chat.unreadCount(ChatConversationType::Private, "u9"), 1);
    // One text in each conversation makes 2; the notice and the unknown kind add nothing.
    EXPECT_EQ(chat.unreadCount({ChatConversationType::Private, ChatConversationType::Group}), 2);
    // Newest first: the notice arrived after "hi", so it is at index 0.
    auto latest = chat.getLatestMessages(ChatConversationType::Private, "u9", 5);
    ASSERT_EQ(latest.size(), 2u);
    EXPECT_EQ(latest[0].content->conversationDigest(), "notice");
    EXPECT_EQ(chat.getConversation(ChatConversationType::Private, "u9")->conversationTitle, "Li");
    // An unknown kind reaches the app but is not kept.
    EXPECT_EQ(chat.getConversation(ChatConversationType::Group, "g1")->latestMessage->sentTime, 3000);

    // The group received its message later, so finding u9 in front shows the effect of pinning and
    // not of recency.
    EXPECT_TRUE(chat.setConversationToTop(ChatConversationType::Private, "u9", true));
    auto list = chat.getConversationList({ChatConversationType::Private, ChatConversationType::Group});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].targetId, "u9");
    EXPECT_TRUE(chat.setConversationNotificationStatus(ChatConversationType::Group, "g1", false));
    EXPECT_FALSE(chat.getConversationNotificationStatus(ChatConversationType::Group, "g1"));
    // A setting for a conversation that does not exist is refused, not stored by creating one.
    EXPECT_FALSE(chat.setConversationToTop(ChatConversationType::Group, "nobody", true));

    // Clearing removes the messages and the unread count together.
    EXPECT_TRUE(chat.clearMessages(ChatConversationType::Private, "u9"));
    EXPECT_TRUE(chat.getLatestMessages(ChatConversationType::Private, "u9", 5).empty());
    EXPECT_EQ(chat.unreadCount(ChatConversationType::Private, "u9"), 0);
}

TEST_F(ChatConversationsTest, EachUserKeepsConversationsInAPrivateFileOfTheirOwn) {
    // The id contains a path step. Used as it stands in a file name it would lead out of the
    // folder, so finding the file inside Library/Chat shows that the id was made harmless first.
    connect("../rc1");
    receive(incoming(ChatConversationType::Private, "u9", "RC:TxtMsg", "hi"));
    std::atomic<bool> settled = false;
    auto sent = chat.sendMessage(ChatConversationType::Private, "u9", std::make_shared<ChatTextMessage>("yo"),
                                 [&](const ChatMessage&, bool) { settled = true; });
    EXPECT_EQ(sent.messageDirection, ChatMessageDirection::Send);
    // Its outcome is written too: listed while that write is under way, the folder shows its
    // temporary file beside the conversations.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return settled.load(); }, 30s));

    auto files = std::filesystem::directory_iterator(directory.path() / "Library" / "Chat");
    std::vector<std::filesystem::path> names;
    for (const auto& file : files) {
        // The folder also holds other files, such as the record of the last user, so only
        // conversation files are counted.
        if (file.path().filename().string().starts_with("conversations-")) names.push_back(file.path());
    }
    ASSERT_EQ(names.size(), 1u);
    struct stat info {};
    ASSERT_EQ(::stat(names[0].c_str(), &info), 0);
    // Masking with 0777 drops the file type bits; 0600 leaves reading and writing to the owner
    // alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A second user in the same directory starts with an empty list, while the first user's file
    // stays for the run below.
    connect("rc2");
    EXPECT_TRUE(chat.getConversationList({ChatConversationType::Private}).empty());

    // Another run on the same data directory.
    resetComponents();
    // The reset forgets registered kinds, so a new run registers its own again, as an app would at
    // launch.
    chat.registerMessageType(ChatMessageType::of<NoticeContent>());
    connect("../rc1");
    auto latest = chat.getLatestMessages(ChatConversationType::Private, "u9", 5);
    ASSERT_EQ(latest.size(), 2u);
    EXPECT_EQ(latest[0].content->conversationDigest(), "yo");
    EXPECT_EQ(latest[1].content->senderUserInfo->name, "Li");
    // Still 1 after the restart: the received "hi" counts, the user's own "yo" does not.
    EXPECT_EQ(chat.unreadCount(ChatConversationType::Private, "u9"), 1);
}

// However long the id the service answers with, the file's name stays within what a name may be.
TEST_F(ChatConversationsTest, AUserOfAThousandCharacterIdKeepsWhatTheySentAcrossARestart) {
    // Common file systems allow 255 bytes for a name, so an id this long cannot appear in full.
    const std::string userId(1000, 'x');
    connect(userId);
    std::atomic<bool> settled = false;
    chat.sendMessage(ChatConversationType::Private, "u9", std::make_shared<ChatTextMessage>("yo"),
                     [&](const ChatMessage&, bool) { settled = true; });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return settled.load(); }, 30s));
    EXPECT_TRUE(std::filesystem::exists(conversationsFileOf(userId)));

    resetComponents();
    // No connection is made in this run: the client must find the last user from its own record.
    chat.initWithAppKey("key");
    auto latest = chat.getLatestMessages(ChatConversationType::Private, "u9", 5);
    ASSERT_EQ(latest.size(), 1u) << "opened at launch";
    EXPECT_EQ(latest[0].content->conversationDigest(), "yo");
    // Sent and not Sending, so the outcome was written as well as the message.
    EXPECT_EQ(latest[0].sentStatus, ChatSentStatus::Sent);
}

// Earlier versions named the file by the id in hexadecimal: its history is read, written under
// the present name, and the former file goes.
TEST_F(ChatConversationsTest, AFileKeptUnderItsFormerNameIsReadAndWrittenUnderThePresentOne) {
    connect("rc1");
    receive(incoming(ChatConversationType::Private, "u9", "RC:TxtMsg", "hi", 1000));
    // The digits are the bytes of "rc1" in hexadecimal: 72, 63, 31.
    const std::filesystem::path former = directory.path() / "Library" / "Chat" / "conversations-726331.json";
    std::filesystem::rename(conversationsFileOf("rc1"), former);
    // Taken before the restart so that the file under the present name can be compared byte for
    // byte.
    const std::string kept = readFile(former).value_or("");

    resetComponents();
    connect("rc1");

    auto latest = chat.getLatestMessages(ChatConversationType::Private, "u9", 5);
    ASSERT_EQ(latest.size(), 1u);
    EXPECT_EQ(latest[0].content->conversationDigest(), "hi");
    EXPECT_EQ(readFile(conversationsFileOf("rc1")), kept) << "written under the present name";
    EXPECT_FALSE(std::filesystem::exists(former));
}

// Follows one user's conversations through five stages: launch without a connection, a failed
// connection, a successful one, logout, and a later sign-in. Each stage relies on what the
// previous one left on disk or in memory.
TEST_F(ChatConversationsTest, TheLastUsersConversationsOpenAtSetUpAndOutliveAFailedConnection) {
    connect("rc1");
    receive(incoming(ChatConversationType::Private, "u9", "RC:TxtMsg", "hi", 1000));
    receive(incoming(ChatConversationType::Group, "g1", NoticeContent::getObjectName(), "notice", 2000));
    const auto file = conversationsFileOf("rc1");
    // Compared again after the failed connection, to catch a write that changes or empties the
    // file.
    const std::string stored = readFile(file).value_or("");
    // Digests of up to five messages, newest first.
    auto texts = [&](ChatConversationType type, const std::string& target) {
        std::vector<std::string> shown;
        for (const ChatMessage& message : chat.getLatestMessages(type, target, 5))
            shown.push_back(message.content->conversationDigest());
        return shown;
    };
    const std::vector<ChatConversationType> chats = {ChatConversationType::Private,
                                                     ChatConversationType::Group};

    // The next run, with the service out of reach: set up, then the app's kinds, then a failed connection.
    resetComponents();
    chat.setReceiveMessageDelegate(receiver);
    chat.initWithAppKey("key");
    // Both conversations are listed although the notice's kind is not yet registered in this run.
    EXPECT_EQ(chat.getConversationList(chats).size(), 2u);
    chat.registerMessageType(ChatMessageType::of<NoticeContent>());
    EXPECT_EQ(texts(ChatConversationType::Group, "g1"), std::vector<std::string>{"notice"})
        << "read again once its kind is known";
    EXPECT_EQ(
        chat.getConversation(ChatConversationType::Group, "g1")->latestMessage->content->conversationDigest(),
        "notice");
    // Scripts a refusal for the same token that connect() uses; the later connect("rc1") replaces
    // it with a success.
    chat.scriptConnect("t-rc1", ChatConnectOutcome::error(30002));
    std::atomic<bool> failed = false;
    chat.connectWithToken("t-rc1", {}, [&](int) { failed = true; }, {});
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return failed.load(); }, 30s));
    EXPECT_EQ(chat.getConversationList(chats).size(), 2u);
    EXPECT_EQ(texts(ChatConversationType::Private, "u9"), std::vector<std::string>{"hi"});
    // One unread: the private text counts, the group's notice does not.
    EXPECT_EQ(chat.unreadCount(chats), 1);
    EXPECT_EQ(readFile(file), stored) << "the failed connection wrote nothing over them";

    // A connection that succeeds goes on from what is open.
    chat.sendMessage(ChatConversationType::Private, "u9", std::make_shared<ChatTextMessage>("offline"));
    connect("rc1");
    receive(incoming(ChatConversationType::Private, "u9", "RC:TxtMsg", "later", 3000));
    EXPECT_EQ(texts(ChatConversationType::Private, "u9"),
              (std::vector<std::string>{"later", "offline", "hi"}));

    // Signing out forgets whose they were: the run after it opens nothing.
    chat.logout();
    EXPECT_TRUE(chat.getConversationList(chats).empty());
    resetComponents();
    chat.initWithAppKey("key");
    EXPECT_TRUE(chat.getConversationList(chats).empty());
    connect("rc1");
    EXPECT_EQ(texts(ChatConversationType::Private, "u9"),
              (std::vector<std::string>{"later", "offline", "hi"}))
        << "nothing stored was lost";
}

// Replaces the last-user record with a symbolic link to a file naming rc2. Had the client followed
// it, rc2's stored conversation would show up in the list at launch.
TEST_F(ChatConversationsTest, ARecordOfTheLastUserThatIsALinkNamesNoOneAndIsMovedAside) {
    // "rc2" has conversations here; the record naming them lies outside.
    connect("rc2");
    receive(incoming(ChatConversationType::Private, "u9", "RC:TxtMsg", "hi", 1000));
    chat.logout();
    const auto record = directory.path() / "Library" / "Chat" / "user.json";
    // A sibling of the data directory, with that directory's name in its own to avoid clashes.
    // Being outside, it is removed by the test itself at the end.
    const auto outside = directory.path().parent_path() / (directory.path().filename().string() + "-user.json");
    placeHostile(record, Hostile::LinkToOutside, outside, R"({"userId":"rc2"})");

    resetComponents();
    chat.initWithAppKey("key");
    EXPECT_TRUE(chat.getConversationList({ChatConversationType::Private}).empty()) << "the link was followed";
    // symlink_status() looks at the link and not its target, so this proves that the link itself
    // was renamed.
    EXPECT_EQ(std::filesystem::symlink_status(record.string() + ".broken-1").type(),
              std::filesystem::file_type::symlink);
    // Connecting makes rc3 the user to record; the outside file must still name rc2 afterwards.
    connect("rc3");
    EXPECT_EQ(bytesOf(outside), R"({"userId":"rc2"})") << "written through the link";
    std::filesystem::remove(outside);
}

TEST_F(ChatConversationsTest, WhatTheSourcesTellOfAConversationsPartnerTitlesItInTheNextRunToo) {
    // Knows a name for whatever user id is asked, but only one group, so the test covers both an
    // answer and a refusal.
    struct Sources : ChatUserInfoDataSource, ChatGroupInfoDataSource {
        void getUserInfo(const std::string& userId, ChatUserInfoCompletion completion) override {
            completion(ChatUserInfo{userId, "李老师", ""});
        }
        void getGroupInfo(const std::string& groupId, ChatGroupInfoCompletion completion) override {
            completion(groupId == "g1" ? std::optional(ChatGroupInfo{groupId, "高一数学提高班", ""})
                                       : std::nullopt);
        }
    };
    auto sources = std::make_shared<Sources>();
    chat.setUserInfoDataSource(sources);
    chat.setGroupInfoDataSource(sources);
    connect("rc1");
    // The target is u8 while the sender is u9, so the title expected later cannot have come from
    // the "Li" inside the message.
    receive(incoming(ChatConversationType::Private, "u8", "RC:TxtMsg", "hi"));
    receive(incoming(ChatConversationType::Group, "g1", "RC:TxtMsg", "all"));
    receive(incoming(ChatConversationType::Group, "g2", "RC:TxtMsg", "unknown group"));
    std::atomic<int> answers = 0;
    chat.requestUserInfo("u8", [&](auto) { ++answers; });
    chat.requestGroupInfo("g1", [&](auto) { ++answers; });
    chat.requestGroupInfo("g2", [&](auto) { ++answers; });
    chat.requestUserInfo("nobody", [&](auto) { ++answers; });
    // Unanswered ids are counted too, because their completion is called with std::nullopt: two
    // users and two groups make 4.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return answers == 4; }, 30s));

    resetComponents();
    // The sources are not set again, so these titles come from what the previous run stored.
    chat.initWithAppKey("key");
    auto title = [&](ChatConversationType type, const std::string& target) {
        auto conversation = chat.getConversation(type, target);
        return conversation ? conversation->conversationTitle : "(none)";
    };
    EXPECT_EQ(title(ChatConversationType::Private, "u8"), "李老师");
    EXPECT_EQ(title(ChatConversationType::Group, "g1"), "高一数学提高班");
    EXPECT_EQ(title(ChatConversationType::Group, "g2"), "g2") << "no answer, no title";
    EXPECT_EQ(title(ChatConversationType::Private, "nobody"), "(none)") << "an answer makes no conversation";
}

TEST_F(ChatConversationsTest, AUserNamedWithoutAConnectionNeverSeesTheLastUsersConversations) {
    connect("rc1");
    receive(incoming(ChatConversationType::Private, "u9", "RC:TxtMsg", "for rc1"));
    resetComponents();
    chat.initWithAppKey("key");
    // Confirms that rc1's conversation is open, so that the empty list below is a result of naming
    // rc2.
    ASSERT_EQ(chat.getConversationList({ChatConversationType::Private}).size(), 1u);

    // Switches users without any connection. The client has to close rc1's conversations at once
    // and keep what follows under rc2.
    chat.setCurrentUserInfo({"rc2", "Wang", ""});
    EXPECT_TRUE(chat.getConversationList({ChatConversationType::Private}).empty());
    chat.sendMessage(ChatConversationType::Private, "u8", std::make_shared<ChatTextMessage>("from rc2"));
    resetComponents();
    chat.initWithAppKey("key");
    auto list = chat.getConversationList({ChatConversationType::Private});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].targetId, "u8") << "the user named last is the one whose conversations open";
}

TEST_F(ChatConversationsTest, AMessageReceivedWhileInactiveIsAnnouncedUnlessTheAppHandlesIt) {
    std::vector<std::string> posted;
    // Records the body together with the conversation type code from the notification's user info,
    // so one string checks both.
    chat.setLocalNotificationPoster([&](const std::string& body, const Value& userInfo) {
        posted.push_back(body + "|" + userInfo["rc"]["cType"].string());
    });
    auto& application = UIApplication::sharedApplication();
    application.setApplicationState(UIApplicationState::Active);
    receive(incoming(ChatConversationType::Private, "u9", "RC:TxtMsg", "while active"));
    // From here each message is a candidate for a notification; the one above arrived while the
    // app was active and must post nothing.
    application.setApplicationState(UIApplicationState::Background);
    receive(incoming(ChatConversationType::Private, "u9", "RC:TxtMsg", "hi"));
    receive(incoming(ChatConversationType::Private, "u9", NoticeContent::getObjectName(), "handled"));
    receive(incoming(ChatConversationType::System, "s", "RC:TxtMsg", "system"));
    receive(incoming(ChatConversationType::Group, "g1", "RC:TxtMsg", "@all"));
    RunLoop::main().runUntil([&] { return posted.size() == 2; }, 30s);
    // Gives an unwanted third notification a few turns of the loop to show up before the list is
    // compared.
    for (int i = 0; i < 3; ++i) RunLoop::main().runOnce();

    // Of the four background messages two remain: the notice is claimed by the delegate, and the
    // system message is not announced.
    EXPECT_EQ(posted, (std::vector<std::string>{"Li:hi|PR", "Li:@all|GRP"}));
}

TEST_F(ChatConversationsTest, AMessageLargerThanTheServiceTakesIsNeitherHeardOfNorKeptNorSent) {
    connect("rc1");
    // The text alone is as long as the limit, so encoding it as JSON takes the message over.
    const std::string huge(ChatConversationStore::maximumMessageBytes, 'x');
    chat.simulateReceivedMessage(incoming(ChatConversationType::Private, "big", "RC:TxtMsg", huge));
    // This later delivery marks the point by which the oversized message would have been heard.
    receive(incoming(ChatConversationType::Private, "u9", "RC:TxtMsg", "after it"));
    EXPECT_EQ(receiver->texts, std::vector<std::string>{"after it"});
    EXPECT_FALSE(chat.getConversation(ChatConversationType::Private, "big"));

    // -1 means no answer yet. The completion stores 0 or 1, so waiting for a value of at least 0
    // tells a refusal from silence.
    std::atomic<int> sent = -1;
    chat.sendMessage(ChatConversationType::Private, "u9", std::make_shared<ChatTextMessage>(huge),
                     [&](const ChatMessage&, bool taken) { sent = taken; });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return sent.load() >= 0; }, 30s));
    EXPECT_EQ(sent.load(), 0);
    // Only "after it" is there: the refused message was not kept, not even as a failed one.
    EXPECT_EQ(chat.getLatestMessages(ChatConversationType::Private, "u9", 5).size(), 1u);
}

// Stops a file write halfway and reads the unread count from a second thread meanwhile. It fails
// if reading needs a lock that the writer holds throughout the write.
TEST_F(ChatConversationsTest, WhileTheConversationsAreWrittenTheMainThreadStillReadsThem) {
    connect("rc1");
    receive(incoming(ChatConversationType::Private, "u9", "RC:TxtMsg", "first"));
    // The next write is held midway, its file written and not yet in place, until the test lets it go.
    const auto file = conversationsFileOf("rc1");
    ASSERT_TRUE(std::filesystem::exists(file));
    // Two signals between the test and the writing thread: begun tells the test that the write is
    // paused, released tells the writer to go on.
    struct Hold {
        std::promise<void> begun;
        std::promise<void> letGo;
        // Members are initialized in order of declaration, so letGo has to stay above this one.
        std::shared_future<void> released = letGo.get_future().share();
        std::atomic<bool> taken = false;
    };
    auto hold = std::make_shared<Hold>();
    setAtomicWritePauseForTesting([hold, file](const std::filesystem::path& written) {
        // The path is checked first, so writes of other files do not use up the single pause. The
        // exchange lets later writes of this file pass; a second set_value() on begun would throw.
        if (written != file || hold->taken.exchange(true)) return;
        hold->begun.set_value();
        hold->released.wait();
    });
    // Removes the hook however the test ends, so that it does not affect later tests.
    struct Unpause {
        ~Unpause() { setAtomicWritePauseForTesting({}); }
    } unpause;
    // Releases the writer even when an ASSERT leaves the test early. Declared after unpause and so
    // destroyed before it: the writer is let go first, then the hook is removed.
    struct LetGo {
        std::shared_ptr<Hold> hold;
        bool done = false;
        void now() {
            // The promise can be fulfilled only once, and both the test and the destructor call
            // this.
            if (!std::exchange(done, true)) hold->letGo.set_value();
        }
        ~LetGo() { now(); }
    } letGo{hold};
    // Not receive(), which would sit waiting for the delivery while the write is still held.
    chat.simulateReceivedMessage(
        incoming(ChatConversationType::Private, "u9", "RC:TxtMsg", std::string(100 * 1024, 'y')));
    ASSERT_EQ(hold->begun.get_future().wait_for(30s), std::future_status::ready) << "the write has begun";

    // Runs on its own thread so that a blocked reader shows up as a timeout instead of hanging the
    // test.
    auto unread =
        std::async(std::launch::async, [&] { return chat.unreadCount(ChatConversationType::Private, "u9"); });
    EXPECT_EQ(unread.wait_for(30s), std::future_status::ready) << "a reader waited on the write";
    // Must come before unread.get(): a reader stuck behind the write would otherwise never finish.
    letGo.now();
    // The held message is counted already, although its file is not yet in place.
    EXPECT_EQ(unread.get(), 2);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return receiver->count() == 2; }, 30s));
}

// Connects through a fake server instead of scripted outcomes, so the user id, incoming messages
// and send results come from its replies. Tests change a reply to change the outcome.
class ChatRelayTest : public ChatConversationsTest {
protected:
    void SetUp() override {
        ChatConversationsTest::SetUp();
        chat.setRelayURL(server.baseURL());
        // Long enough that no timed poll falls within a test, which keeps the request count and
        // order predictable.
        chat.setRelayPollInterval(1h);
        server.reply("/chat/connect", ScriptedReply::json(Value::Dictionary{{"userId", "rc30001"}}));
        server.reply("/chat/send", ScriptedReply::json(Value::Dictionary{{"id", 1}}));
        server.reply("/chat/messages", "", [](const RecordedRequest& request) {
            Value::Array messages;
            // A request without the field is treated as asking from the beginning.
            int64_t after = Value(request.field("after").value_or("0")).integer();
            const char* texts[] = {"one", "two"};
            // Returns only ids above the one asked after: 0 gives "one" and "two", 1 gives "two",
            // and 2 gives neither.
            for (int64_t id = after + 1; id <= 2; ++id) {
                ChatTextMessage content(texts[id - 1]);
                messages.push_back(Value::Dictionary{{"id", id},
                                                     {"conversationType", 1},
                                                     {"targetId", "rc40001"},
                                                     {"senderUserId", "rc40001"},
                                                     {"objectName", "RC:TxtMsg"},
                                                     {"content", content.encode()},
                                                     {"sentTime", 1000 * id}});
            }
            // Garbage beside them is skipped.
            messages.push_back(Value::Dictionary{{"id", "x"}, {"conversationType", 9}});
            return ScriptedReply::json(Value::Dictionary{{"messages", messages}});
        });
    }

    // Waits until the client reports who it is connected as. That id is the server's answer; the
    // token does not contain it.
    void connectThroughRelay() {
        std::string connectedAs;
        std::mutex mutex;
        chat.connectWithToken("demo-token",
                              [&](const std::string& id) {
                                  std::lock_guard lock(mutex);
                                  connectedAs = id;
                              },
                              {}, {});
        ASSERT_TRUE(RunLoop::main().runUntil(
            [&] {
                std::lock_guard lock(mutex);
                return !connectedAs.empty();
            },
            5s));
        EXPECT_EQ(connectedAs, "rc30001");
    }

    FakeSchoolServer server;
};

TEST_F(ChatRelayTest, TheRelayNamesTheUserDeliversWhatIsNewOnceAndTakesWhatIsSent) {
    connectThroughRelay();
    // The malformed entry in the same reply raises no third delivery.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return receiver->count() == 2; }, 30s));
    EXPECT_EQ(receiver->texts, (std::vector<std::string>{"one", "two"}));

    std::atomic<bool> sent = false;
    chat.sendMessage(ChatConversationType::Private, "rc40001", std::make_shared<ChatTextMessage>("hi"),
                     [&](const ChatMessage&, bool taken) { sent = taken; });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return sent.load(); }, 30s));

    // Another run on the same data directory asks after what it holds.
    resetComponents();
    chat.setReceiveMessageDelegate(receiver);
    chat.setRelayURL(server.baseURL());
    connectThroughRelay();
    chat.pollRelay();
    // Three requests from each run: connect, messages, send, then connect, messages and the
    // explicit poll.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return server.requestCount() == 6; }, 30s));
    // The same receiver serves both runs, so 2 means that nothing was delivered again.
    EXPECT_EQ(receiver->count(), 2u);

    auto requests = server.requests();
    EXPECT_EQ(requests[0].path, "/chat/connect");
    EXPECT_EQ(requests[0].field("token"), "demo-token");
    EXPECT_EQ(requests[1].field("after"), "0");
    EXPECT_EQ(requests[2].path, "/chat/send");
    EXPECT_EQ(requests[2].field("content"), R"({"content":"hi"})");
    EXPECT_EQ(requests[2].field("targetId"), "rc40001");
    // The second run asks after 2, the last id it holds; starting from 0 would bring both messages
    // again.
    EXPECT_EQ(requests[4].field("after"), "2");
    EXPECT_EQ(requests[5].field("after"), "2");
}

// The outcome of one send, as its completion and the sent observers heard it.
struct SendOutcome {
    std::atomic<int> heard = 0;
    std::atomic<bool> sent = false;
    std::atomic<ChatSentStatus> observed = ChatSentStatus::Sending;

    ChatClient::SendCompletion completion() {
        return [this](const ChatMessage&, bool taken) {
            // Set before the counter goes up, so whoever sees the new count also sees this send's
            // result.
            sent = taken;
            ++heard;
        };
    }
    // Takes the total number of completions expected so far, not how many more to wait for.
    bool awaitNext(int count) {
        return RunLoop::main().runUntil([&] { return heard.load() == count; }, 30s);
    }
};

TEST_F(ChatRelayTest, AMessageTheRelayRefusesFailsStaysFailedInTheNextRunAndIsTakenOnceWhenSentAgain) {
    connectThroughRelay();
    // What the relay holds comes in first, so that the message written below is the newest.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return receiver->count() == 2; }, 30s));
    // Replaces the fixture's successful reply, so the next send is refused.
    server.reply("/chat/send", ScriptedReply::json(Value::Dictionary{{"error", "busy"}}, 503));
    SendOutcome outcome;
    auto observer = chat.addSentMessageObserver(
        [&](const ChatMessage& message) { outcome.observed = message.sentStatus; });
    ChatMessage written = chat.sendMessage(ChatConversationType::Private, "rc40001",
                                           std::make_shared<ChatTextMessage>("hi"), outcome.completion());
    // The returned copy is a snapshot taken before the relay answers; the outcome arrives through
    // the completion and the observer.
    EXPECT_EQ(written.sentStatus, ChatSentStatus::Sending);
    EXPECT_FALSE(written.messageUId.empty());
    ASSERT_TRUE(outcome.awaitNext(1));
    EXPECT_FALSE(outcome.sent) << "reported as sent";
    EXPECT_EQ(outcome.observed.load(), ChatSentStatus::Failed);
    EXPECT_EQ(chat.getConversation(ChatConversationType::Private, "rc40001")->latestMessage->sentStatus,
              ChatSentStatus::Failed);
    // The observer writes into a local variable, and the later sends are judged through their
    // completions alone.
    chat.removeMessageObserver(observer);

    // The next run finds it failed, and with no relay reached it fails again.
    resetComponents();
    chat.setRelayURL(server.baseURL());
    chat.initWithAppKey("key");
    auto stored = chat.getLatestMessages(ChatConversationType::Private, "rc40001", 1);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].sentStatus, ChatSentStatus::Failed);
    EXPECT_EQ(stored[0].messageUId, written.messageUId);
    // The resend is accepted for trying, so a value is returned; the lack of a connection is
    // reported later as a failure.
    ASSERT_TRUE(chat.resendMessage(stored[0], outcome.completion()));
    ASSERT_TRUE(outcome.awaitNext(2));
    EXPECT_FALSE(outcome.sent) << "sent without a relay";

    // Through to the relay, it goes; a message already sent is not sent again.
    connectThroughRelay();
    server.reply("/chat/send", ScriptedReply::json(Value::Dictionary{{"id", 1}}));
    auto resent = chat.resendMessage(stored[0], outcome.completion());
    ASSERT_TRUE(resent);
    EXPECT_EQ(resent->sentStatus, ChatSentStatus::Sending);
    // stored[0] still says Failed, so this refusal has to rest on the client's own record and not
    // on the copy passed in.
    EXPECT_FALSE(chat.resendMessage(stored[0])) << "sent again while sending";
    ASSERT_TRUE(outcome.awaitNext(3));
    EXPECT_TRUE(outcome.sent);
    EXPECT_EQ(chat.getLatestMessages(ChatConversationType::Private, "rc40001", 1)[0].sentStatus,
              ChatSentStatus::Sent);
    EXPECT_FALSE(chat.resendMessage(stored[0])) << "sent twice";
    // "one", "two" and the resent "hi" make 3; a resend stored as a new message would make 4.
    EXPECT_EQ(chat.getLatestMessages(ChatConversationType::Private, "rc40001", 10).size(), 3u)
        << "the message was kept in its place, beside the two received";

    std::vector<std::string> uids;
    for (const RecordedRequest& request : server.requests()) {
        if (request.path == "/chat/send") uids.push_back(request.field("messageUId").value_or(""));
    }
    // Two requests, the refused one and the successful one, under one messageUId. The attempt
    // without a relay never reached the server.
    EXPECT_EQ(uids, (std::vector<std::string>{written.messageUId, written.messageUId}));
}

TEST_F(ChatConversationsTest, SenderNamesLearntFromMessagesAndSourcesAreKeptWithTheConversations) {
    connect("me");
    // Named by the record the message carries.
    chat.simulateReceivedMessage(incoming(ChatConversationType::Private, "u9", "RC:TxtMsg", "hello"));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return receiver->count() == 1; }, 30s));
    // Named by the information source.
    auto source = std::make_shared<ScriptedUserInfoSource>();
    // The message from t7 below carries no sender record, so its name can only come from this
    // source.
    source->names["t7"] = "李老师";
    chat.setUserInfoDataSource(source);
    std::atomic<bool> answered = false;
    chat.requestUserInfo("t7", [&](std::optional<ChatUserInfo>) { answered = true; });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return answered.load(); }, 30s));
    chat.simulateReceivedMessage(
        {ChatConversationType::Private, "t7", "t7", "RC:TxtMsg", ChatTextMessage("明天见").encode(), 2000});
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return receiver->count() == 2; }, 30s));

    resetComponents();
    // No source is set in this run, so both names must have been kept with the conversations.
    connect("me");
    EXPECT_EQ(chat.senderName("u9"), "Li");
    EXPECT_EQ(chat.senderName("t7"), "李老师");
    EXPECT_EQ(chat.senderName("nobody"), std::nullopt);
}

}  // namespace
