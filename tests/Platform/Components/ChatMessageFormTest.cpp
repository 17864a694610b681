/*
 * Checks when two messages count as the same one, by comparing the values chatMessageDigest()
 * gives for a message and the bytes of its content. Each test takes one digest as reference and
 * runs a table of variants against it, each row saying whether it should match. The first table
 * varies JSON notation and message fields, the second the Unicode form of the texts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Platform/Chat/ChatMessageForm.h"

namespace {

// The common starting point; each case gets a fresh copy, so one row's change cannot leak into the
// next.
ChatMessage relayed() {
    ChatMessage message;
    message.targetId = "u9";
    message.senderUserId = "u9";
    message.objectName = "KM:unregistered";
    message.sentTime = 1000;
    return message;
}

}  // namespace

// Content written another way is the same message; anything a person could tell apart is not.
TEST(ChatMessageFormTest, MessagesAreAlikeWhateverWayTheirContentIsWrittenAndOnlyThen) {
    // Each row varies either the bytes or, through change, the message. The unchanged row has to
    // stay first, because its bytes produce the reference digest.
    const struct {
        const char* differs;
        std::string bytes;
        std::function<void(ChatMessage&)> change;
        bool alike;
    } cases[] = {
        {"nothing", R"({"n":1,"t":"好","a":[1,{"x":null}]})", {}, true},
        {"the order of keys", R"({"t":"好","a":[1,{"x":null}],"n":1})", {}, true},
        {"spaces", " {\n\"n\" : 1 ,\t\"t\":\"好\", \"a\":[ 1 , {\"x\":null} ] } ", {}, true},
        {"how numbers are written", R"({"n":1.0,"t":"好","a":[1e0,{"x":null}]})", {}, true},
        {"escapes", R"({"n":1,"t":"\u597d","a":[1,{"\u0078":null}]})", {}, true},
        {"a number as text", R"({"n":"1","t":"好","a":[1,{"x":null}]})", {}, false},
        {"a fraction", R"({"n":1.5,"t":"好","a":[1,{"x":null}]})", {}, false},
        {"the order of an array", R"({"n":1,"t":"好","a":[{"x":null},1]})", {}, false},
        {"a null left out", R"({"n":1,"t":"好","a":[1,{}]})", {}, false},
        {"the text", R"({"n":1,"t":"好好","a":[1,{"x":null}]})", {}, false},
        {"bytes that are no JSON", R"({"n":1,"t":"好","a":[1,{"x":null}])", {}, false},
        {"the time", R"({"n":1,"t":"好","a":[1,{"x":null}]})", [](ChatMessage& m) { m.sentTime = 1001; },
         false},
        {"a time of receipt for the same time", R"({"n":1,"t":"好","a":[1,{"x":null}]})",
         [](ChatMessage& m) { m.timeOfReceipt = true; }, false},
        {"the sender", R"({"n":1,"t":"好","a":[1,{"x":null}]})",
         [](ChatMessage& m) { m.senderUserId = "u8"; }, false},
        {"the kind", R"({"n":1,"t":"好","a":[1,{"x":null}]})",
         [](ChatMessage& m) { m.objectName = "KM:other"; }, false},
        {"the conversation", R"({"n":1,"t":"好","a":[1,{"x":null}]})",
         [](ChatMessage& m) { m.conversationType = ChatConversationType::Group; }, false},
        {"conversation, sender and kind shifted between one another",
         R"({"n":1,"t":"好","a":[1,{"x":null}]})",
         [](ChatMessage& m) {
             // Joined with colons, the original fields and these both read
             // "u9:u9:KM:unregistered". A digest over such a joined string would match, so the
             // boundaries between fields must count.
             m.targetId = "u9:u9";
             m.senderUserId = "KM";
             m.objectName = "unregistered";
         },
         false},
    };
    const ChatMessage first = relayed();
    const ChatMessageDigest digest = chatMessageDigest(first, cases[0].bytes);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.differs);
        ChatMessage message = relayed();
        // Rows that vary only the bytes leave this empty, and calling an empty std::function
        // throws.
        if (c.change) c.change(message);
        EXPECT_EQ(chatMessageDigest(message, c.bytes) == digest, c.alike);
    }
    // Bytes that are no JSON are compared as they are.
    EXPECT_EQ(chatMessageDigest(first, "not json"), chatMessageDigest(relayed(), "not json"));
    // One space more makes a difference here, while between the tokens of valid JSON it does not.
    EXPECT_NE(chatMessageDigest(first, "not json"), chatMessageDigest(relayed(), "not  json"));
}

// Every text of the content, keys too, is compared composed: a relay that writes "é" decomposed
// writes the same message, one that writes a compatibility form ("ｃ" for "c") does not.
TEST(ChatMessageFormTest, TextsAreComparedInTheirComposedFormOnly) {
    // Pastes its arguments into the JSON without escaping. A case can thus pass either the
    // combining character itself or, with a doubled backslash, a JSON escape for it.
    auto written = [](std::string text, std::string extra, std::string name, std::string key) {
        return "{\"content\":\"" + text + "\",\"extra\":\"" + extra + "\",\"user\":{\"name\":\"" + name +
               "\"},\"" + key + "\":[1]}";
    };
    const std::string composed = written("café 한", "é", "Zoë", "clé");
    // Canonical composition turns e followed by U+0301 into é, and the three jamo into 한, so those
    // rows match. U+FF43 becomes a plain c only under compatibility normalization, so the
    // full-width rows must differ.
    const struct {
        const char* differs;
        std::string bytes;
        bool alike;
    } cases[] = {
        {"the text decomposed", written("cafe\u0301 한", "é", "Zoë", "clé"), true},
        {"a Hangul syllable in its jamo", written("café \u1112\u1161\u11AB", "é", "Zoë", "clé"), true},
        {"the text decomposed and escaped", written("cafe\\u0301 한", "é", "Zoë", "clé"), true},
        {"an extra field decomposed", written("café 한", "e\u0301", "Zoë", "clé"), true},
        {"the sender's name decomposed", written("café 한", "é", "Zoe\u0308", "clé"), true},
        {"a key decomposed", written("café 한", "é", "Zoë", "cle\u0301"), true},
        {"a letter in its full-width form", written("\uFF43afé 한", "é", "Zoë", "clé"), false},
        {"the sender's name with a full-width letter", written("café 한", "é", "\uFF3Aoë", "clé"), false},
        {"another accent", written("cafè 한", "é", "Zoë", "clé"), false},
    };
    const ChatMessageDigest digest = chatMessageDigest(relayed(), composed);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.differs);
        EXPECT_EQ(chatMessageDigest(relayed(), c.bytes) == digest, c.alike);
    }
}
