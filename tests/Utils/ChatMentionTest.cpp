/*
 * Replays what a person does to a chat input and compares the resulting text and the number of
 * times the member picker is opened. run() holds the text in an Outcome and reports each typed or
 * deleted change to a ChatMentionInput twice: before it with the range and the new characters, and
 * after it with the whole text. The second report's answer may replace the text or ask for the
 * picker. A choice skips both reports and takes the returned text as the input. The last test
 * checks mentionsStudent on lists of messages.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Platform/Chat/ChatBuiltInContents.h"
#include "Utils/Chat/ChatMention.h"

namespace {

// What a person does to the group's input: typing text at its end, deleting characters from
// its end, or choosing a member in the picker.
struct Action {
    enum Kind { Type, Delete, Choose } kind;
    std::string text;
    // Read for Delete alone: 2 means one change that removes two characters, not two changes of
    // one each.
    size_t count = 1;
};

struct Outcome {
    std::string input;
    int pickerOpenings = 0;
};

// Runs the actions the way the conversation screen does: the hook before each change, then the
// observed text, with the picker's choice appended to the record.
Outcome run(const std::vector<Action>& actions) {
    ChatMentionInput mention;
    Outcome outcome;
    auto observe = [&](const std::string& text) {
        auto result = mention.textChanged(text);
        // The replacement is stored without being observed in turn, so one change gives exactly
        // one textChanged call.
        if (result.replacesInput) outcome.input = *result.replacesInput;
        if (result.opensPicker) ++outcome.pickerOpenings;
    };
    for (const Action& action : actions) {
        if (action.kind == Action::Choose) {
            outcome.input = mention.insertName(action.text);
        } else if (action.kind == Action::Type) {
            // Each character is a change of its own, so the picker can open in the middle of a
            // text, at the @ of "hi @Tom said ".
            for (char c : action.text) {
                mention.inputWillChange({outcome.input.size(), 0}, std::string(1, c));
                outcome.input += c;
                observe(outcome.input);
            }
        } else {
            // The range is worked out before the erase: "ab  " with a count of 2 gives {2, 2}. The
            // count must not exceed the input's length, since the subtraction is unsigned.
            mention.inputWillChange({outcome.input.size() - action.count, action.count}, "");
            outcome.input.erase(outcome.input.size() - action.count);
            observe(outcome.input);
        }
    }
    return outcome;
}

TEST(ChatMentionTest, MentionsAreWrittenInAndDeletedAsAWhole) {
    struct Case {
        const char* name;
        std::vector<Action> actions;
        std::string input;
        int pickerOpenings;
    };
    // The cut after a deleted space goes back to the last @: "hi @Tom said " leaves "hi ", so
    // "said" is lost with the name.
    const Case cases[] = {
        {"typing @ opens the picker and the choice follows it", {{Action::Type, "hello @"}, {Action::Choose, "Tom"}},
         "hello @Tom ", 1},
        {"deleting the closing space deletes the mention",
         {{Action::Type, "hello @"}, {Action::Choose, "Tom"}, {Action::Delete, "", 1}}, "hello ", 1},
        {"everything after the last @ goes", {{Action::Type, "hi @Tom said "}, {Action::Delete, "", 1}}, "hi ", 1},
        {"two spaces deleted at once leave the rest", {{Action::Type, "ab  "}, {Action::Delete, "", 2}}, "ab", 0},
        {"a space without any @ is only a space", {{Action::Type, "hello "}, {Action::Delete, "", 1}}, "hello", 0},
        {"the cut is at the last @", {{Action::Type, "Tom said @Tom "}, {Action::Delete, "", 1}}, "Tom said ", 1},
        {"@ as the first character", {{Action::Type, "@"}, {Action::Choose, "Tom"}}, "@Tom ", 1},
        {"deleting a letter keeps the rest", {{Action::Type, "hello @Tom"}, {Action::Delete, "", 1}}, "hello @To", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome outcome = run(c.actions);
        EXPECT_EQ(outcome.input, c.input);
        EXPECT_EQ(outcome.pickerOpenings, c.pickerOpenings);
    }
}

TEST(ChatMentionTest, ANewMessageBeginsANewRecordAfterTheInputWasClearedBySending) {
    ChatMentionInput mention;
    mention.textChanged("old @Tom ");
    // Sent: the library cleared the input without an observed change, then the first character.
    mention.inputWillChange({0, 0}, "x");
    mention.textChanged("x");
    // The record is the new text alone, with nothing of "old @Tom " left in front of it.
    EXPECT_EQ(mention.tempMessage, "x");
    auto result = mention.textChanged("");
    EXPECT_FALSE(result.replacesInput);
}

TEST(ChatMentionTest, OnlyAReceivedTextWithTheMentionAndASpaceCounts) {
    auto text = [](const std::string& words, ChatMessageDirection direction = ChatMessageDirection::Receive,
                   std::string objectName = "RC:TxtMsg") {
        ChatMessage message;
        message.messageDirection = direction;
        message.objectName = objectName;
        message.content = std::make_shared<ChatTextMessage>(words);
        return message;
    };
    // The match is the second of two messages, so a first one without a mention does not settle
    // the answer.
    EXPECT_TRUE(mentionsStudent({text("好的"), text("@王小卡 交作业")}, "王小卡"));
    EXPECT_FALSE(mentionsStudent({text("@王小卡 交作业", ChatMessageDirection::Send)}, "王小卡"));
    EXPECT_FALSE(mentionsStudent({text("@王小卡 交作业", ChatMessageDirection::Receive, "RC:ImgTextMsg")}, "王小卡"));
    EXPECT_FALSE(mentionsStudent({text("找@王小卡")}, "王小卡"));
    EXPECT_FALSE(mentionsStudent({}, "王小卡"));
}

}  // namespace
