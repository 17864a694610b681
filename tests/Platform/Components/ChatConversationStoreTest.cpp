/*
 * Feeds a conversation store with messages and hand-made files and checks what it keeps in memory
 * and on disk. A store is opened on a path with a decoder for contents and then changed by calls
 * such as add, advanceRelayCursor and setTop. It does not write by itself: takePendingWrite hands
 * over a write for the caller to run. Many tests then open a second store on the same path, to see
 * the file as the next run would. The rules checked are the bounds on messages, bytes, names and
 * conversations, the order of writes, and what becomes of files that are damaged, unreadable or
 * out of range.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Platform/Chat/ChatBuiltInContents.h"
#include "Platform/Chat/ChatConversationStore.h"
#include "Platform/Chat/ChatRelay.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/Json.h"
#include "demo-school/TemporaryDirectory.h"
#include "support/AddressSanitizer.h"
#include "support/HostileFiles.h"
#include "support/HostileNumbers.h"
#include "support/ReadFile.h"

namespace {

const std::vector<ChatConversationType> kAllTypes = {
    ChatConversationType::Private, ChatConversationType::Group, ChatConversationType::System};

// The decoder given to the stores here. It ignores the object name in its first argument and reads
// all bytes as text, which is enough because the contents put into these files are text messages.
ChatMessageContentPtr decodeText(const std::string&, const std::string& bytes) {
    auto content = std::make_shared<ChatTextMessage>();
    content->decode(bytes);
    return content;
}

// The sender is the target, as in a private conversation with the person who wrote. No time is
// set, so a test that compares times has to set sentTime itself.
ChatMessage received(const std::string& targetId, const std::string& text) {
    ChatMessage message;
    message.conversationType = ChatConversationType::Private;
    message.targetId = targetId;
    message.messageDirection = ChatMessageDirection::Receive;
    message.senderUserId = targetId;
    message.objectName = ChatTextMessage::getObjectName();
    message.content = std::make_shared<ChatTextMessage>(text);
    return message;
}

// A stored message as the file keeps one.
Value storedMessage(int64_t id, const std::string& text) {
    // The sender is u9 whatever conversation the message is put in, and the time is fixed at 1000.
    // Two such messages differ only in id and text unless a test changes another field.
    return Value::Dictionary{{"id", id},
                             {"direction", 2},
                             {"sender", "u9"},
                             {"objectName", "RC:TxtMsg"},
                             {"bytes", ChatTextMessage(text).encode()},
                             {"sentTime", 1000}};
}

// Type 1 is read back as a private conversation. Messages are listed oldest first, and in a file
// the least recently active conversation comes first; the tests rely on both orders when they say
// what is dropped.
Value storedConversation(const std::string& targetId, int64_t unread, Value::Array messages) {
    return Value::Dictionary{{"type", 1},        {"targetId", targetId}, {"title", targetId},
                             {"unread", unread}, {"top", false},         {"messages", std::move(messages)}};
}

// Keeps the order it is given. Results of latestMessages come newest first, so the expected lists
// read backwards in time.
std::vector<std::string> textsOf(const std::vector<ChatMessage>& messages) {
    std::vector<std::string> texts;
    for (const ChatMessage& message : messages) texts.push_back(message.content->conversationDigest());
    return texts;
}

// Writes what the store has changed, as its owner does once it lets go of its lock.
void save(ChatConversationStore& store) {
    if (auto pending = store.takePendingWrite()) pending->write();
}

// The most memory the process has held since the peak was last reset; none where that cannot be known.
std::optional<size_t> peakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The six characters of "VmHWM:" are cut off; stoull skips the blanks before the number
        // and stops at the unit after it. Linux gives the figure in units of 1024 bytes, hence the
        // factor.
        if (line.starts_with("VmHWM:")) return std::stoull(line.substr(6)) * 1024;
    }
    return std::nullopt;
}

// On Linux, writing 5 here sets the recorded peak back to what the process holds now. The flush
// sends the write out before good() is asked, so a refused write is reported and the caller does
// not trust an old peak.
bool resetPeakResident() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return clear.good();
}

// The sanitizer holds freed memory back, so the peak says nothing about what was kept.
constexpr bool kPeakMeasurable = !kAddressSanitized;

// Sorted, because callers compare which conversations are there and not their order. targetsUpTo
// sorts as text too, so the two lists can be compared directly.
std::vector<std::string> targetsOf(const std::vector<ChatConversation>& conversations) {
    std::vector<std::string> targets;
    for (const ChatConversation& conversation : conversations) targets.push_back(conversation.targetId);
    std::sort(targets.begin(), targets.end());
    return targets;
}

std::vector<std::string> targetsUpTo(int count) {
    std::vector<std::string> targets;
    for (int i = 1; i <= count; ++i) targets.push_back("u" + std::to_string(i));
    std::sort(targets.begin(), targets.end());
    return targets;
}

class ChatConversationStoreTest : public ::testing::Test {
protected:
    // Conversations u1 to u<count>, each with one message from the relay, as the store writes them.
    std::string writtenConversations(int count) {
        ChatConversationStore writer;
        writer.open(file, decodeText);
        for (int i = 1; i <= count; ++i) {
            writer.add(received("u" + std::to_string(i), "hi"), ChatPersistence::Counted, "");
            // Follows each message, so the cursor in the written file ends at count; the damage
            // test expects 5 for five conversations.
            writer.advanceRelayCursor(i);
        }
        save(writer);
        std::string bytes = readFile(file).value_or("");
        // Only the bytes are wanted. With the file gone, a test can put a changed copy in its
        // place.
        std::filesystem::remove(file);
        return bytes;
    }

    // A second store reading what the first wrote, as the next run would.
    ChatConversationStore reopened() const {
        // Nothing is saved here, so a write that opening the file calls for stays pending in the
        // returned store, where a test can ask for it.
        ChatConversationStore next;
        next.open(file, decodeText);
        return next;
    }

    void writeFile(const std::string& bytes) const {
        // An output stream does not create folders, and the temporary directory has no "Chat"
        // folder until something makes it.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    TemporaryDirectory directory;
    // Has to stay below "directory": members are initialised in the order of their declaration,
    // and this path is built from the other member.
    std::filesystem::path file = directory.path() / "Chat" / "conversations-7263.json";
    ChatConversationStore store;
};

}  // namespace

TEST_F(ChatConversationStoreTest, EachConversationKeepsItsNewestThousandMessagesAndSoDoesItsFile) {
    store.open(file, decodeText);
    // Five past the bound of 1000 gives 1005 messages. Numbers 1 to 5 fall off, and 6 is the
    // oldest one left.
    const size_t sent = ChatConversationStore::keptMessages + 5;
    for (size_t i = 1; i <= sent; ++i)
        store.add(received("u1", std::to_string(i)), ChatPersistence::Counted, "");
    store.add(received("u2", "alone"), ChatPersistence::Counted, "");
    save(store);

    ChatConversationStore next = reopened();
    // The same checks run on the store in memory and on the one read back, so the two cannot
    // follow different bounds.
    for (const ChatConversationStore* kept : {&store, &next}) {
        // Asks for twice as many as were sent, so the size of the answer comes from the store's
        // bound and not from the request.
        auto latest = kept->latestMessages(ChatConversationType::Private, "u1", 2 * sent);
        ASSERT_EQ(latest.size(), ChatConversationStore::keptMessages);
        EXPECT_EQ(latest.front().content->conversationDigest(), std::to_string(sent));
        EXPECT_EQ(latest.back().content->conversationDigest(), "6");
        EXPECT_EQ(textsOf(kept->latestMessages(ChatConversationType::Private, "u2", 5)),
                  std::vector<std::string>{"alone"});
        EXPECT_EQ(kept->unreadCount(ChatConversationType::Private, "u1"), static_cast<int>(sent))
            << "what fell off the history was still received";
    }

    // A file written before the history had a bound opens with the newest messages only.
    Value::Array messages;
    for (int64_t id = 1; id <= 1200; ++id) messages.push_back(storedMessage(id, std::to_string(id)));
    writeFile(toJsonString(Value::Dictionary{
        {"conversations", Value::Array{storedConversation("u3", 0, std::move(messages))}}}));
    auto old = reopened().latestMessages(ChatConversationType::Private, "u3", 2000);
    ASSERT_EQ(old.size(), ChatConversationStore::keptMessages);
    // 1200 stored less the 1000 kept leaves 200 dropped from the old end, so the oldest is 201.
    EXPECT_EQ(old.back().content->conversationDigest(), "201");
}

TEST_F(ChatConversationStoreTest, ChangesAreWrittenWhenTakenAndAnEarlierWriteNeverReplacesALaterOne) {
    store.open(file, decodeText);
    EXPECT_FALSE(store.takePendingWrite()) << "nothing changed";
    store.add(received("u1", "before"), ChatPersistence::Counted, "");
    store.advanceRelayCursor(1);
    EXPECT_FALSE(std::filesystem::exists(file)) << "the store itself does not write";
    save(store);
    ASSERT_TRUE(std::filesystem::exists(file));

    store.add(received("u1", "one"), ChatPersistence::Counted, "");
    store.advanceRelayCursor(2);
    // A message of a kind that is not kept leaves no trace in the history, yet the cursor moves
    // past it so that the relay need not send it again.
    store.add(received("u1", "ignored kind"), ChatPersistence::None, "");
    store.advanceRelayCursor(3);
    store.setTop(ChatConversationType::Private, "u1", true);
    // The file still has cursor 1 from the first save, while the store in memory is already at 3.
    EXPECT_EQ(reopened().relayCursor(), 1) << "nothing is written until it is taken";
    auto earlier = store.takePendingWrite();
    ASSERT_TRUE(earlier);
    EXPECT_FALSE(store.takePendingWrite()) << "every change went into the one write";
    store.add(received("u1", "two"), ChatPersistence::Counted, "");
    store.advanceRelayCursor(4);
    auto later = store.takePendingWrite();
    ASSERT_TRUE(later);

    // Run in the wrong order on purpose. The earlier write holds cursor 3 and lacks "two"; it has
    // to see that a later one was written and leave the file alone, or the file would fall back.
    later->write();
    earlier->write();
    ChatConversationStore next = reopened();
    EXPECT_EQ(next.relayCursor(), 4);
    EXPECT_EQ(textsOf(next.latestMessages(ChatConversationType::Private, "u1", 5)),
              (std::vector<std::string>{"two", "one", "before"}));
    // The mark was set before the earlier write was taken, and it is in the later one too. A write
    // therefore carries the whole state and not just what changed since the last was taken, which
    // is why skipping the earlier one loses nothing.
    EXPECT_TRUE(next.conversation(ChatConversationType::Private, "u1")->isTop);
}

TEST_F(ChatConversationStoreTest, AMessageTooLargeIsNotKeptAndAllHistoriesTogetherKeepTheirNewestBytes) {
    store.open(file, decodeText);
    // The text alone is as long as the bound, so the message is past it once its encoding is
    // added.
    const std::string huge(ChatConversationStore::maximumMessageBytes, 'x');
    store.add(received("big", huge), ChatPersistence::Counted, "");
    store.advanceRelayCursor(7);
    EXPECT_FALSE(store.conversation(ChatConversationType::Private, "big")) << "nothing of it is kept";
    EXPECT_EQ(store.unreadCount(kAllTypes), 0);
    EXPECT_EQ(store.relayCursor(), 7) << "its place in the relay's order is";

    // Messages near the largest kept: each conversation alone is under the bound, both are past it.
    const std::string large(ChatConversationStore::maximumMessageBytes - 1024, 'y');
    // Three quarters of the number of such messages that fit into the byte bound. One conversation
    // stays under it, while two come to about one and a half times the bound, so about a third of
    // the bytes must go.
    const size_t each = ChatConversationStore::keptBytes / large.size() * 3 / 4;
    // "old" is filled first, which makes it the less recently active of the two and the one to
    // give up messages.
    for (const char* target : {"old", "new"}) {
        for (size_t i = 0; i < each; ++i)
            store.add(received(target, std::string(target) + std::to_string(i) + large),
                      ChatPersistence::Counted, "");
    }
    save(store);
    ASSERT_TRUE(std::filesystem::exists(file));
    // The byte bound is for messages; the extra 64 KiB leaves room for ids, names and the JSON
    // around them.
    EXPECT_LT(std::filesystem::file_size(file), ChatConversationStore::keptBytes + 64 * 1024);

    ChatConversationStore next = reopened();
    for (const ChatConversationStore* kept : {&store, &next}) {
        auto recent = kept->latestMessages(ChatConversationType::Private, "new", 2 * each);
        auto old = kept->latestMessages(ChatConversationType::Private, "old", 2 * each);
        EXPECT_EQ(recent.size(), each) << "the most recently active conversation keeps its history";
        ASSERT_FALSE(old.empty());
        EXPECT_LT(old.size(), each) << "the least recently active one loses its oldest messages";
        // The first entry is the newest, and its number is each - 1, so the loss was at the old
        // end of the history.
        EXPECT_TRUE(old.front().content->conversationDigest().starts_with("old" + std::to_string(each - 1)));
        EXPECT_EQ(kept->unreadCount(ChatConversationType::Private, "old"), static_cast<int>(each))
            << "what fell off the history was still received";
    }

    // A file written before messages had a bound opens without the ones past it.
    writeFile(toJsonString(Value::Dictionary{
        {"conversations", Value::Array{storedConversation(
                              "legacy", 0, {storedMessage(1, huge), storedMessage(2, "small")})}}}));
    EXPECT_EQ(textsOf(reopened().latestMessages(ChatConversationType::Private, "legacy", 5)),
              std::vector<std::string>{"small"});
}

TEST_F(ChatConversationStoreTest, AHugeFileIsReadInPiecesNeverHeldWholeAndRewrittenWithoutWhatItCannotKeep) {
    // 16 MB left from before messages had a bound, then one message that fits.
    const std::string tooLarge = toJsonString(Value(std::string(256 * 1024, 'z')));
    {
        // Streamed out from one text used 64 times, so the test itself never holds the whole file.
        // Memory it had held and freed could be used again by the store without raising the peak,
        // and would hide what the store takes.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out << R"({"relayCursor":9,"conversations":[{"messages":[)";
        for (int id = 1; id <= 64; ++id) {
            out << (id > 1 ? "," : "") << R"({"id":)" << id
                << R"(,"direction":2,"sender":"u9","objectName":"RC:TxtMsg","bytes":)" << tooLarge
                << R"(,"sentTime":)" << id << "}";
        }
        // Target, title and type come after the messages, so the reader passes 64 contents before
        // it learns which conversation they belong to.
        out << R"(],"targetId":"big","title":"big","type":1},)"
            << toJsonString(storedConversation("small", 0, {storedMessage(65, "fits")})) << "]}";
    }
    ASSERT_GT(std::filesystem::file_size(file), 16u * 1024 * 1024);

    // The order counts: the peak is reset, read as a baseline, and read again right after the file
    // was opened. Where one of these steps cannot be done, only the memory check is left out and
    // the rest of the test still runs.
    bool measured = kPeakMeasurable && resetPeakResident();
    std::optional<size_t> before = peakResidentBytes();
    store.open(file, decodeText);
    std::optional<size_t> peak = peakResidentBytes();
    if (measured && before && peak) {
        // 8 MiB is half the size of the file, so holding its text whole goes past the limit.
        EXPECT_LT(*peak - *before, 8u * 1024 * 1024) << "the file was held whole, or all it says";
    }
    EXPECT_TRUE(store.latestMessages(ChatConversationType::Private, "big", 100).empty());
    EXPECT_EQ(textsOf(store.latestMessages(ChatConversationType::Private, "small", 5)),
              std::vector<std::string>{"fits"});
    EXPECT_EQ(store.relayCursor(), 9);

    auto rewrite = store.takePendingWrite();
    ASSERT_TRUE(rewrite) << "the file would be read whole again at every launch";
    rewrite->write();
    // With the 64 oversized messages gone, only the two conversations, the one small message and
    // the cursor are left to write.
    EXPECT_LT(std::filesystem::file_size(file), 4096u);
    ChatConversationStore next = reopened();
    EXPECT_FALSE(next.takePendingWrite()) << "read as written from then on";
    EXPECT_EQ(textsOf(next.latestMessages(ChatConversationType::Private, "small", 5)),
              std::vector<std::string>{"fits"});
}

TEST_F(ChatConversationStoreTest, AFileBeyondTheByteBoundIsReadWithinItAndRewrittenWithinIt) {
    // Three conversations over the bound together, the most recently active one last.
    const std::string text(32 * 1024, 'z');
    const char* const targets[] = {"first", "second", "recent"};
    // 60 + 280 + 10 = 350 messages of a little more than 32 KiB each, about 11 MB together. The
    // ids run on through all three conversations, so "second" ends at 60 + 280 = 340, and its
    // newest text starts with "340z".
    const size_t counts[] = {60, 280, 10};
    Value::Array conversations;
    int64_t id = 0;
    for (size_t c = 0; c < 3; ++c) {
        Value::Array messages;
        for (size_t i = 0; i < counts[c]; ++i) {
            ++id;
            messages.push_back(storedMessage(id, std::to_string(id) + text));
        }
        conversations.push_back(storedConversation(targets[c], 0, std::move(messages)));
    }
    writeFile(toJsonString(Value::Dictionary{{"conversations", std::move(conversations)}}));
    ASSERT_GT(std::filesystem::file_size(file), 10u * 1024 * 1024);

    store.open(file, decodeText);
    // The limit of 1000 is above the largest count here, 280, so the answer is all that the store
    // kept.
    auto kept = [](const ChatConversationStore& read, const char* target) {
        return read.latestMessages(ChatConversationType::Private, target, 1000);
    };
    size_t keptBytes = 0;
    for (const char* target : targets) {
        for (const ChatMessage& message : kept(store, target)) keptBytes += message.content->encode().size();
    }
    EXPECT_LE(keptBytes, ChatConversationStore::keptBytes);
    // The lower limit catches a store that drops far too much. Messages go whole, so the total may
    // end somewhat below the bound, but one message of about 32 KiB is far less than a tenth of
    // it.
    EXPECT_GT(keptBytes, ChatConversationStore::keptBytes * 9 / 10) << "the newest are kept up to the bound";
    EXPECT_EQ(kept(store, "recent").size(), 10u) << "the most recently active conversation keeps its history";
    ASSERT_FALSE(kept(store, "second").empty());
    EXPECT_LT(kept(store, "second").size(), 280u);
    EXPECT_TRUE(kept(store, "second").front().content->conversationDigest().starts_with("340z"));
    EXPECT_TRUE(kept(store, "first").empty()) << "the least recently active one gives its messages up first";

    auto rewrite = store.takePendingWrite();
    ASSERT_TRUE(rewrite);
    rewrite->write();
    EXPECT_LT(std::filesystem::file_size(file), ChatConversationStore::keptBytes + 64 * 1024);
    ChatConversationStore next = reopened();
    EXPECT_FALSE(next.takePendingWrite());
    EXPECT_EQ(kept(next, "second").size(), kept(store, "second").size());
    // By now id has counted to 350, the last message written and the newest of "recent".
    EXPECT_EQ(kept(next, "recent").front().messageId, id);
}

TEST_F(ChatConversationStoreTest, WhatIsLongerThanItsPlaceInTheFileAllowsIsNotRead) {
    const std::string longName(ChatConversationStore::maximumNameBytes + 1, 'n');
    // Too long even for a message escaped to six bytes a byte.
    const std::string longBytes(6 * ChatConversationStore::maximumMessageBytes + 7, 'b');
    // What is too long costs as little as it can: a sender or a content loses its own message, a
    // title is replaced by the id, and a conversation's id, without which nothing can be found
    // again, loses the conversation.
    Value longSender = storedMessage(3, "long sender");
    longSender.set("sender", longName);
    Value longContent = storedMessage(4, "long content");
    longContent.set("bytes", longBytes);
    Value longTitle = storedConversation("titled", 0, {storedMessage(5, "kept")});
    longTitle.set("title", longName);
    writeFile(toJsonString(Value::Dictionary{
        {"conversations",
         Value::Array{
             storedConversation("fine", 0,
                                {storedMessage(1, "one"), longSender, longContent, storedMessage(2, "two")}),
             storedConversation(longName, 0, {storedMessage(6, "lost")}), longTitle}}}));

    store.open(file, decodeText);
    EXPECT_EQ(textsOf(store.latestMessages(ChatConversationType::Private, "fine", 5)),
              (std::vector<std::string>{"two", "one"}));
    EXPECT_FALSE(store.conversation(ChatConversationType::Private, longName)) << "an id too long to be ours";
    auto titled = store.conversation(ChatConversationType::Private, "titled");
    ASSERT_TRUE(titled);
    EXPECT_EQ(titled->conversationTitle, "titled") << "its id stands in for a title too long";
    EXPECT_EQ(textsOf(store.latestMessages(ChatConversationType::Private, "titled", 5)),
              std::vector<std::string>{"kept"});
    EXPECT_TRUE(store.takePendingWrite()) << "what was left out is left out of the file";
}

TEST_F(ChatConversationStoreTest, AGarbledFileIsMovedAsideWholeAndANewOneBegun) {
    Value::Array conversations;
    for (int i = 1; i <= 5; ++i)
        conversations.push_back(storedConversation("u" + std::to_string(i), 0, {storedMessage(i, "hi")}));
    const std::string whole = toJsonString(Value::Dictionary{{"conversations", conversations}});
    ASSERT_EQ(reopened().conversations(kAllTypes).size(), 0u);
    // The intact file is read first, which shows that the helpers make a file the store accepts.
    // The cases below are then refused for their own bytes.
    writeFile(whole);
    ASSERT_EQ(reopened().conversations(kAllTypes).size(), 5u);

    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"not JSON", "\x89PNG\r\n"},
        {"a list", "[1,2]"},
        {"empty", ""},
    };
    // All cases use one path, and the copies moved aside stay there, so the suffix counts on from
    // .broken-1 to .broken-3. Using a number twice would replace an older copy.
    int asides = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.bytes);
        // The same store is opened again for each case. Opening has to drop what the store held
        // before, or u9 from the previous case would still be there.
        store.open(file, decodeText);
        EXPECT_TRUE(store.conversations(kAllTypes).empty());
        std::filesystem::path aside = file;
        aside += ".broken-" + std::to_string(++asides);
        EXPECT_EQ(readFile(aside), c.bytes) << "kept as it was";
        EXPECT_FALSE(std::filesystem::exists(file));

        // A store that began without a readable file must still accept messages and write them to
        // the usual path.
        store.add(received("u9", "new"), ChatPersistence::Counted, "");
        save(store);
        EXPECT_EQ(reopened().conversations(kAllTypes).size(), 1u);
        EXPECT_EQ(readFile(aside), c.bytes) << "the next write went to a new file";
    }
}

TEST_F(ChatConversationStoreTest, AFileThatCannotBeReadNowIsNeverOverwritten) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    writeFile(toJsonString(Value::Dictionary{
        {"conversations", Value::Array{storedConversation("u1", 0, {storedMessage(1, "hi")})}}}));
    std::string before = *readFile(file);
    std::filesystem::permissions(file, std::filesystem::perms::none);

    store.open(file, decodeText);
    store.add(received("u9", "new"), ChatPersistence::Counted, "");
    EXPECT_EQ(textsOf(store.latestMessages(ChatConversationType::Private, "u9", 5)),
              std::vector<std::string>{"new"});
    // A garbled file is moved aside, but one that cannot be opened stays where it is and may be
    // readable later. The store therefore works from memory and offers no write, although a
    // message was added.
    EXPECT_FALSE(store.takePendingWrite());

    // Access is given back so that the test can read the file and compare it with what it held
    // before.
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(readFile(file), before);
}

TEST_F(ChatConversationStoreTest, AKeptCursorAfterWhichNoMessageCouldFollowStartsOver) {
    // The largest id a relay hands out is still a good cursor. A greater or a negative one reads
    // as 0, because with a cursor past all possible ids each later message would look as if it had
    // been received already.
    const struct {
        int64_t kept;
        int64_t read;
    } cases[] = {
        {ChatRelay::largestId, ChatRelay::largestId},
        // Kept by an earlier version, which took the last exactly kept integer as an id.
        {(int64_t{1} << 53) - 1, 0},
        {int64_t{1} << 53, 0},
        {-1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        writeFile(
            toJsonString(Value::Dictionary{{"relayCursor", c.kept}, {"conversations", Value::Array{}}}));
        EXPECT_EQ(reopened().relayCursor(), c.read);
    }
}

TEST_F(ChatConversationStoreTest, IdsCursorsAndCountsAtTheLimitsOfTheirTypesNeitherOverflowNorCollide) {
    // The ids below are at the limit (max, in both "a" and "c"), zero, negative or plain (7). All
    // five messages must stay, each with an id of its own between 0 and max, and there must be
    // room above for new ones.
    const int64_t max = INT64_MAX;
    writeFile(toJsonString(Value::Dictionary{
        {"relayCursor", max},
        {"conversations",
         Value::Array{
             storedConversation("a", max, {storedMessage(max, "max"), storedMessage(7, "seven")}),
             storedConversation("b", INT_MAX, {storedMessage(0, "zero"), storedMessage(-5, "negative")}),
             storedConversation("c", -3, {storedMessage(max, "max again")})}}}));

    store.open(file, decodeText);
    EXPECT_EQ(store.relayCursor(), 0) << "a cursor no relay hands out would hide every later message";
    // INT_MAX from "a" and INT_MAX from "b" are added and the sum stops at INT_MAX. The stored
    // count of "a" does not fit an int and is cut to that limit, and the -3 of "c" counts as 0.
    EXPECT_EQ(store.unreadCount(kAllTypes), INT_MAX);
    EXPECT_EQ(store.unreadCount(ChatConversationType::Private, "a"), INT_MAX);
    EXPECT_EQ(store.unreadCount(ChatConversationType::Private, "c"), 0);

    ChatMessage added = store.add(received("a", "new"), ChatPersistence::Counted, "");
    // One more counted message has arrived in "a", and its count stays at the limit and does not
    // wrap to a negative number.
    EXPECT_EQ(store.unreadCount(ChatConversationType::Private, "a"), INT_MAX);
    std::set<int64_t> ids;
    size_t count = 0;
    for (const char* target : {"a", "b", "c"}) {
        for (const ChatMessage& message : store.latestMessages(ChatConversationType::Private, target, 10)) {
            EXPECT_GT(message.messageId, 0) << message.content->conversationDigest();
            EXPECT_LT(message.messageId, max) << message.content->conversationDigest();
            ids.insert(message.messageId);
            ++count;
        }
    }
    // Two stored in "a", two in "b" and one in "c", with the one just added, make six.
    EXPECT_EQ(count, 6u) << "every stored message is kept";
    EXPECT_EQ(ids.size(), count) << "no two messages share an id";
    // The set is sorted, so its last element is the greatest id in use.
    EXPECT_EQ(added.messageId, *ids.rbegin()) << "a new message counts on from the stored ones";
}

TEST_F(ChatConversationStoreTest, OnlyTheMostRecentlyActiveThousandConversationsAreKeptAcrossRuns) {
    const size_t bound = ChatConversationStore::keptConversations;
    auto has = [](const ChatConversationStore& kept, const std::string& targetId) {
        return kept.conversation(ChatConversationType::Private, targetId).has_value();
    };
    store.open(file, decodeText);
    // "teacher" and the bound - 1 conversations after it fill the store exactly. The second
    // message from "teacher" makes it the most recent, so the ten newcomers that follow push out
    // n1 to n10 and not "teacher".
    store.add(received("teacher", "first"), ChatPersistence::Counted, "");
    for (size_t i = 1; i < bound; ++i)
        store.add(received("n" + std::to_string(i), "hi"), ChatPersistence::Counted, "");
    store.add(received("teacher", "still here"), ChatPersistence::Counted, "");
    for (size_t i = bound; i < bound + 10; ++i)
        store.add(received("n" + std::to_string(i), "hi"), ChatPersistence::Counted, "");
    save(store);
    ChatConversationStore next = reopened();
    // The file has to keep the order of activity as well as the conversations, since the store
    // read back is the one that must choose what to drop next.
    for (const ChatConversationStore* kept : {&store, &next}) {
        EXPECT_EQ(kept->conversations(kAllTypes).size(), bound);
        EXPECT_TRUE(has(*kept, "teacher")) << "a message made it recent again";
        EXPECT_EQ(textsOf(kept->latestMessages(ChatConversationType::Private, "teacher", 5)),
                  (std::vector<std::string>{"still here", "first"}));
        for (size_t i = 1; i <= 10; ++i) EXPECT_FALSE(has(*kept, "n" + std::to_string(i))) << i;
        EXPECT_TRUE(has(*kept, "n11"));
        EXPECT_TRUE(has(*kept, "n" + std::to_string(bound + 9)));
    }

    // The next run knows which is least recently active: the next newcomer pushes out n11.
    next.add(received("newcomer", "hi"), ChatPersistence::Counted, "");
    save(next);
    EXPECT_FALSE(has(next, "n11"));
    EXPECT_TRUE(has(next, "n12"));
    EXPECT_TRUE(has(next, "teacher"));
    EXPECT_EQ(reopened().conversations(kAllTypes).size(), bound);
}

TEST_F(ChatConversationStoreTest, ADamagedFileIsMovedAsideAndWhatWasReadWholeBeforeTheDamageKept) {
    const std::string whole = writtenConversations(5);
    // Where the fourth conversation begins, and a place inside it.
    size_t fourth = 0;
    // Steps from the start of one conversation to the next, and after four rounds stands at the
    // fourth. It relies on the store writing "messages" as the first key of each conversation.
    for (int i = 0; i < 4; ++i) fourth = whole.find(R"({"messages")", fourth + 1);
    const size_t insideFourth = whole.find(R"("title":"u4")");
    // The cases below cut and insert at this place, so they mean nothing if the written form no
    // longer has this text.
    ASSERT_NE(insideFourth, std::string::npos);
    auto with = [&](size_t at, const std::string& inserted) {
        std::string bytes = whole;
        return bytes.insert(at, inserted);
    };
    // The same content with other white space: layout alone is not damage, while a run of 64 MiB
    // of blanks is.
    const std::string prettyPrinted = toPrettyJsonString(*parseJson(whole));
    const size_t paddedPast = 64 * 1024 * 1024;
    struct Case {
        const char* name;
        std::string bytes;
        // How many conversations, counted from u1, are complete before the damage. Damage in the
        // fourth or just ahead of it leaves 3; when only the closing brace is cut off, all 5 are
        // complete.
        int kept;
        bool damaged;
    };
    // Ten characters into "title":"u4" is the place between the u and the 4, so the invalid byte
    // lies inside a string. The byte 0xff occurs nowhere in valid UTF-8.
    const Case cases[] = {
        {"cut short in the fourth conversation", whole.substr(0, insideFourth), 3, true},
        {"missing its last byte", whole.substr(0, whole.size() - 1), 5, true},
        {"an invalid UTF-8 byte in the fourth conversation", with(insideFourth + 10, "\xff"), 3, true},
        // Unbounded, the parser held every space it passed over: 534 MB and 4.7 s for 300 MB.
        {"64 MiB of spaces before the fourth conversation", with(fourth, std::string(paddedPast, ' ')), 3,
         true},
        {"an 8 MiB number in the fourth conversation",
         with(insideFourth, R"("n":)" + std::string(8 << 20, '7') + ","), 3, true},
        {"pretty-printed", prettyPrinted, 5, false},
    };
    int asides = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.bytes);
        // The number the next moved file would get. The counter goes up only after a damaged case,
        // so for the pretty-printed file this names a copy that must not exist.
        const std::filesystem::path aside = brokenAside(file, asides + 1);

        store.open(file, decodeText);
        EXPECT_EQ(targetsOf(store.conversations(kAllTypes)), targetsUpTo(c.kept));
        // The first case ends inside the fourth conversation and still gives cursor 5, so the
        // store has to write the cursor ahead of the conversations. Written after them, it would
        // be lost with the end of the file.
        EXPECT_EQ(store.relayCursor(), 5) << "the relay would deliver again what is kept";
        if (!c.damaged) {
            EXPECT_FALSE(store.takePendingWrite());
            EXPECT_FALSE(std::filesystem::exists(aside));
            continue;
        }
        ++asides;
        EXPECT_EQ(readFile(aside), c.bytes) << "kept whole as it was";
        // The damaged file is no longer at its path, so without a pending write the conversations
        // just saved from it would be gone at the next start.
        auto rewrite = store.takePendingWrite();
        ASSERT_TRUE(rewrite) << "what was kept is written back";
        rewrite->write();
        ChatConversationStore next = reopened();
        EXPECT_EQ(targetsOf(next.conversations(kAllTypes)), targetsUpTo(c.kept));
        EXPECT_EQ(textsOf(next.latestMessages(ChatConversationType::Private, "u3", 5)),
                  std::vector<std::string>{"hi"});
        EXPECT_FALSE(next.takePendingWrite()) << "read as written from then on";
    }
}

TEST_F(ChatConversationStoreTest, ALinkOrFifoInTheFilesPlaceIsMovedAsideUnreadAndNeverWrittenThrough) {
    // A well-formed file with one conversation. A store that followed the link would read it
    // without trouble, and "outsider" would show up in the check for an empty store.
    const std::string outsideBytes = toJsonString(Value::Dictionary{
        {"conversations", Value::Array{storedConversation("outsider", 0, {storedMessage(1, "secret")})}}});
    // The helper gets the path under test, a file elsewhere with its bytes, the name of the n-th
    // file moved aside, and the steps to run with the store. Those steps open, add and save, so
    // both reading and writing through the path are tried.
    expectEachMovedAsideAndReplaced(
        file, directory.path() / "elsewhere" / "conversations.json", outsideBytes,
        [&](int n) { return brokenAside(file, n); },
        [&] {
            store.open(file, decodeText);
            EXPECT_TRUE(store.conversations(kAllTypes).empty()) << "read through the link";
            store.add(received("u9", "new"), ChatPersistence::Counted, "");
            save(store);
            EXPECT_EQ(targetsOf(reopened().conversations(kAllTypes)), std::vector<std::string>{"u9"});
        });
}

TEST_F(ChatConversationStoreTest, OfManyTinyConversationsTheNewestAreKeptWithTheCursor) {
    // 200,000 conversations, the newest last, as the store writes them. Weighing each against all
    // those kept took 9 s here; how fast they are read is chat_store_bench's to measure.
    const int count = 200000;
    {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        // Each conversation has an empty message list, so only the bound on the number of
        // conversations can drop any of them.
        out << R"({"conversations":[)";
        for (int i = 1; i <= count; ++i)
            out << (i > 1 ? "," : "") << R"({"type":1,"targetId":"c)" << i << R"(","messages":[]})";
        // The cursor comes last here, so it is found only by a reader that goes on to the end
        // after dropping so many conversations.
        out << R"(],"relayCursor":3})";
    }
    store.open(file, decodeText);
    EXPECT_EQ(store.conversations(kAllTypes).size(), ChatConversationStore::keptConversations);
    EXPECT_TRUE(store.conversation(ChatConversationType::Private, "c" + std::to_string(count)));
    // 200000 - 1000 + 1 = 199001, so c199001 is the oldest one kept and c199000 the newest one
    // dropped.
    const int oldestKept = count - static_cast<int>(ChatConversationStore::keptConversations) + 1;
    EXPECT_TRUE(store.conversation(ChatConversationType::Private, "c" + std::to_string(oldestKept)));
    EXPECT_FALSE(store.conversation(ChatConversationType::Private, "c" + std::to_string(oldestKept - 1)));
    EXPECT_EQ(store.relayCursor(), 3);
}

// A message handed out again is held by a kept copy alike in conversation, sender, kind, time and
// content; each copy holds one, so two alike messages stay two.
TEST_F(ChatConversationStoreTest, AMessageIsHeldByAKeptReceivedCopyAlikeThatNoOtherAccountsFor) {
    // Kept by an earlier run: "kept" from u9 at 1000, twice, and the user's own "mine" at 1000;
    // c7's history cleared through 2000.
    Value mine = storedMessage(3, "mine");
    // The sender stays u9, so only the direction tells this message from a received one. Comparing
    // sender, time and text alone would take it for a copy.
    mine.set("direction", static_cast<int>(ChatMessageDirection::Send));
    Value cleared = storedConversation("c7", 0, {});
    // Clearing covers times up to and including 2000: a message sent at 2000 counts as held and
    // one sent at 2001 does not. This holds whatever the tied count and the persistence are, as
    // the case with 5 and None shows.
    cleared.set("cleared", 2000);
    writeFile(toJsonString(Value::Dictionary{
        {"relayCursor", 40},
        {"conversations",
         Value::Array{storedConversation("u9", 2, {storedMessage(1, "kept"), storedMessage(2, "kept"), mine}),
                      cleared}}}));
    const struct {
        const char* differs;
        std::function<void(ChatMessage&)> change;
        // The number of kept copies already accounted for by other messages. Two copies are kept,
        // so 0 or 1 leaves one free to hold this message and 2 leaves none.
        size_t tied;
        bool held;
        // Last and with a default, so that only the cases about a kind that is not kept need to
        // name it.
        ChatPersistence persistence = ChatPersistence::Counted;
    } cases[] = {
        {"nothing", [](ChatMessage&) {}, 0, true},
        {"nothing, one copy accounted for", [](ChatMessage&) {}, 1, true},
        {"nothing, both copies accounted for", [](ChatMessage&) {}, 2, false},
        {"time", [](ChatMessage& m) { m.sentTime = 1001; }, 0, false},
        {"content", [](ChatMessage& m) { m.content = std::make_shared<ChatTextMessage>("kept!"); }, 0, false},
        {"sender", [](ChatMessage& m) { m.senderUserId = "u8"; }, 0, false},
        {"kind", [](ChatMessage& m) { m.objectName = "RC:InfoNtf"; }, 0, false},
        {"conversation", [](ChatMessage& m) { m.targetId = "u8"; }, 0, false},
        {"a kind that is not kept", [](ChatMessage&) {}, 0, false, ChatPersistence::None},
        {"alike only the user's own sent message",
         [](ChatMessage& m) { m.content = std::make_shared<ChatTextMessage>("mine"); }, 0, false},
        {"sent before its history was cleared",
         [](ChatMessage& m) {
             m.targetId = "c7";
             m.sentTime = 2000;
         },
         5, true, ChatPersistence::None},
        {"sent after its history was cleared",
         [](ChatMessage& m) {
             m.targetId = "c7";
             m.sentTime = 2001;
         },
         0, false},
    };
    store.open(file, decodeText);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.differs);
        // Starts as a match for both kept copies; the case then changes what it names, so a
        // different answer can be put down to that.
        ChatMessage message = received("u9", "kept");
        message.sentTime = 1000;
        c.change(message);
        EXPECT_EQ(store.holds(message, c.persistence, c.tied), c.held);
    }
    EXPECT_FALSE(store.takePendingWrite()) << "asking changes nothing";
}

TEST_F(ChatConversationStoreTest, TheRelayCursorOnlyRisesAndNeverPastAnIdARelayCouldHandOut) {
    store.open(file, decodeText);
    store.advanceRelayCursor(5);
    store.advanceRelayCursor(3);
    // An id past the largest is ignored as a whole and not cut to the largest, so the cursor stays
    // at 5, as it does for the smaller 3 before it.
    store.advanceRelayCursor(ChatRelay::largestId + 1);
    EXPECT_EQ(store.relayCursor(), 5);
    save(store);
    EXPECT_EQ(reopened().relayCursor(), 5);
    store.advanceRelayCursor(5);
    EXPECT_FALSE(store.takePendingWrite()) << "a cursor that did not move is not written again";
}

// A kept time no clock holds, which an earlier version took from a relay as it came, is no time:
// its message counts as received when the file was read, in the order of conversations and in
// what is written back, where it stays; and it is alike a relayed message of no time, not one of
// a time. A cleared history's time no clock holds clears nothing.
TEST_F(ChatConversationStoreTest, AKeptTimeNoClockHoldsIsTheTimeTheFileWasRead) {
    // One day in milliseconds, far more than the test takes, so a time this far ahead stays later
    // than any time stamped while the file is read.
    const int64_t day = 24 * 3600 * 1000;
    // The limits of the integer type, a number too large for it, a text, a fraction and null. Null
    // stands for a field that is left out.
    std::vector<Value> noTimes = {INT64_MAX, INT64_MIN, 1e308, "123x", 1.5, Value()};
    // Numbers no double holds, in a file edited by hand: the file is still read. (One longer than
    // any of ours is damage.)
    for (const HostileNumber& hostile : hostileNumbers()) {
        if (hostile.value().isNumber() && !hostile.value().numberAs<double>() && hostile.json.size() <= 64)
            noTimes.push_back(hostile.mark());
    }
    for (const Value& noTime : noTimes) {
        SCOPED_TRACE(toJsonString(noTime));
        // Taken before the file is opened, with "after" taken once it has been read, so a time
        // given while reading has to lie between the two.
        const int64_t before = Date::now().millisecondsSince1970();
        Value ahead = storedMessage(1, "ahead");
        ahead.set("sentTime", before + day);
        Value kept = storedMessage(2, "kept");
        // The fixed time of 1000 is taken out first, so in the null case the message has no time
        // field at all. No time and an impossible time have to be treated alike.
        kept.remove("sentTime");
        if (!noTime.isNull()) kept.set("sentTime", noTime);
        Value bad = storedConversation("bad", 0, {kept});
        // The clearing time gets the same bad value. If INT64_MAX were believed there, every
        // message would count as cleared, and the "new" one asked about below would be held.
        if (!noTime.isNull()) bad.set("cleared", noTime);
        writeFile(withHostileNumbers(toJsonString(Value::Dictionary{
            {"relayCursor", 3},
            {"conversations", Value::Array{storedConversation("ahead", 0, {ahead}), bad,
                                           storedConversation("past", 0, {storedMessage(3, "past")})}}})));

        store.open(file, decodeText);
        const int64_t after = Date::now().millisecondsSince1970();
        std::vector<std::string> order;
        for (const ChatConversation& c : store.conversations(kAllTypes)) order.push_back(c.targetId);
        // Newest first: "ahead" is a day in the future, "bad" has the time of reading, and "past"
        // has 1000. If the bad value were used as it came, INT64_MAX would put "bad" first and
        // INT64_MIN would put it last.
        EXPECT_EQ(order, (std::vector<std::string>{"ahead", "bad", "past"}));
        auto read = store.latestMessages(ChatConversationType::Private, "bad", 10);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_TRUE(read[0].timeOfReceipt);
        EXPECT_GE(read[0].sentTime, before);
        EXPECT_LE(read[0].sentTime, after);

        ChatMessage relayed = received("bad", "kept");
        // The stored message names u9 as its sender, while received() uses the target, so this has
        // to be set before the two can be alike.
        relayed.senderUserId = "u9";
        relayed.sentTime = after + day;
        EXPECT_FALSE(store.holds(relayed, ChatPersistence::Counted, 0)) << "one of a time";
        // Once both are marked as times of receipt the times are not compared: the two are about a
        // day apart and still count as the same message.
        relayed.timeOfReceipt = true;
        EXPECT_TRUE(store.holds(relayed, ChatPersistence::Counted, 0)) << "one of no time";
        relayed.content = std::make_shared<ChatTextMessage>("new");
        EXPECT_FALSE(store.holds(relayed, ChatPersistence::Counted, 0)) << "another, after no clearing";

        // Opening alone has to leave a write pending, since nothing else changed the store and the
        // new time must reach the file.
        save(store);
        auto written = parseJson(readFile(file).value_or(""));
        ASSERT_TRUE(written);
        Value message;
        for (const Value& conversation : (*written)["conversations"].array()) {
            if (conversation["targetId"].string() == "bad") message = conversation["messages"][0];
        }
        EXPECT_EQ(message["sentTime"], Value(read[0].sentTime));
        // The mark is stored beside the time. Without it the next run would take the stamp for a
        // real sending time and no longer match the relay's copy, which has none.
        EXPECT_EQ(message["timeOfReceipt"], Value(true));
        // This store opens the file later than the first did, so a time given anew on each reading
        // could differ from the one already written.
        auto again = reopened().latestMessages(ChatConversationType::Private, "bad", 10);
        ASSERT_EQ(again.size(), 1u);
        EXPECT_EQ(again[0].sentTime, read[0].sentTime) << "stamped once";
        EXPECT_TRUE(again[0].timeOfReceipt);
        store.close();
    }
}
