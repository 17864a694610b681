/*
 * Checks how the conversations file reader copes with damaged or unfamiliar JSON. The fixture
 * writes a string to a temporary file, reads it back under fixed limits, and records through the
 * callback which conversations and field names were handed over. One test appends runs of brackets
 * to three good conversations and expects an early stop that keeps them; the other buries known
 * fields among thousands of unknown ones and expects just the known ones back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "Platform/Chat/ChatConversationStore.h"
#include "Platform/Chat/ChatConversationsFileReader.h"
#include "demo-school/TemporaryDirectory.h"

namespace {

using Reader = ChatConversationsFileReader;

// The initialiser is positional, so the order here has to follow the order of the members in
// Limits. The values come from the store's own constants, so the tests follow when those change.
const Reader::Limits kLimits{ChatConversationStore::keptConversations,  ChatConversationStore::keptMessages,
                             ChatConversationStore::keptBytes,          ChatConversationStore::maximumMessageBytes,
                             ChatConversationStore::maximumNameBytes,   ChatConversationStore::maximumPaddingBytes};

// The start of a conversations file: the cursor and three whole conversations, u1 to u3.
const std::string kThreeConversations =
    R"({"relayCursor":5,"conversations":[)"
    R"({"type":1,"targetId":"u1","messages":[{"id":1,"sender":"u1","objectName":"RC:TxtMsg","bytes":"a"}]},)"
    R"({"type":1,"targetId":"u2","messages":[]},)"
    R"({"type":1,"targetId":"u3","messages":[]},)";

std::string repeated(const std::string& piece, size_t times) {
    std::string bytes;
    bytes.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) bytes += piece;
    return bytes;
}

class ChatConversationsFileReaderTest : public ::testing::Test {
protected:
    // Each call replaces the file and clears both records, so one test can call it repeatedly. The
    // temporary stream is destroyed at the end of its statement, which flushes and closes the file
    // before the reader opens it.
    Reader::Result read(const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
        targets.clear();
        fields.clear();
        return Reader::read(file, kLimits, [this](Reader::Conversation& conversation) {
            targets.push_back(conversation.fields["targetId"].string());
            // Names from all conversations merge into one set. The "message." prefix keeps a
            // message's keys apart from those of its conversation.
            for (const auto& [key, value] : conversation.fields.dictionary()) fields.insert(key);
            for (const Value& message : conversation.messages)
                for (const auto& [key, value] : message.dictionary()) fields.insert("message." + key);
        });
    }

    TemporaryDirectory directory;
    // Built from directory, so it must stay declared after it.
    std::filesystem::path file = directory.path() / "conversations.json";
    std::vector<std::string> targets;
    std::set<std::string> fields;
};

TEST_F(ChatConversationsFileReaderTest, ReadingStopsWhereTheFileNestsDeeperOrPilesMoreBracketsThanOursEver) {
    const size_t megabytes = 4 << 20;
    struct Case {
        const char* name;
        std::string rest;
        Reader::Outcome outcome;
    };
    // The shared opening ends in a comma, so each rest begins inside a fourth conversation. The
    // last case closes that object, the list and the root, showing that twenty levels under an
    // unknown field are still accepted.
    const Case cases[] = {
        {"unclosed brackets", R"({"x":)" + std::string(megabytes, '['), Reader::Outcome::Garbled},
        {"brackets between numbers", R"({"x":)" + repeated("[1,", megabytes / 3), Reader::Outcome::Garbled},
        {"empty lists in a row", R"({"x":[)" + repeated("[],", megabytes / 3), Reader::Outcome::Garbled},
        {"objects in a message", R"({"type":1,"targetId":"u4","messages":[{"bytes":)" + repeated(R"({"a":)", megabytes / 5),
         Reader::Outcome::Garbled},
        {"an unknown field twenty deep", R"({"x":)" + std::string(20, '[') + std::string(20, ']') + "}]}",
         Reader::Outcome::Read},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = read(kThreeConversations + c.rest);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_GE(targets.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(targets.begin(), targets.begin() + 3),
                  (std::vector<std::string>{"u1", "u2", "u3"}));
        EXPECT_EQ(result.relayCursor.integer(), 5);
        EXPECT_LE(result.bytesRead, 2 * Reader::pieceBytes) << "read on past the damage";
    }
}

TEST_F(ChatConversationsFileReaderTest, FieldsTheFileNeverHasAreNotHeldHoweverMany) {
    // Both strings end in a comma with their object still open, so the loop can append fields.
    std::string conversation = R"({"type":1,"targetId":"u1","title":"一","unread":2,"top":true,"notify":false,)";
    std::string message = R"({"id":1,"direction":2,"sender":"u1","objectName":"RC:TxtMsg","bytes":"a",)"
                          R"("sentTime":9,"sentStatus":1,"messageUId":"m1","senderName":"甲",)";
    for (int i = 0; i < 1000; ++i) {
        conversation += R"("extra)" + std::to_string(i) + R"(":")" + std::string(100, 'x') + R"(",)";
        message += R"("extra)" + std::to_string(i) + R"(":)" + std::to_string(i) + ",";
    }
    // The field "last" takes up the final comma of the message and is itself unknown.
    auto result = read(R"({"conversations":[)" + conversation + R"("messages":[)" + message + R"("last":0}]}]})");
    EXPECT_EQ(result.outcome, Reader::Outcome::Read);
    EXPECT_EQ(targets, std::vector<std::string>{"u1"});
    // Six conversation fields and nine message fields; "messages" is absent because the callback
    // gets that list separately.
    const std::set<std::string> known = {
        "type",          "targetId",          "title",              "unread",          "top",
        "notify",        "message.id",        "message.direction",  "message.sender",  "message.objectName",
        "message.bytes", "message.sentTime",  "message.sentStatus", "message.messageUId", "message.senderName"};
    EXPECT_EQ(fields, known);
}

}  // namespace
