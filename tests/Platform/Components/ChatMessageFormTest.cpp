#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Platform/Chat/ChatMessageForm.h"

namespace {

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
        if (c.change) c.change(message);
        EXPECT_EQ(chatMessageDigest(message, c.bytes) == digest, c.alike);
    }
    // Bytes that are no JSON are compared as they are.
    EXPECT_EQ(chatMessageDigest(first, "not json"), chatMessageDigest(relayed(), "not json"));
    EXPECT_NE(chatMessageDigest(first, "not json"), chatMessageDigest(relayed(), "not  json"));
}
