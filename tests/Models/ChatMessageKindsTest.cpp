/*
 * Checks three kinds of chat message: their names and persistence flags, their JSON form, their
 * archived form and the summary shown for a conversation. A message has optional content and
 * optional extra text, and an absent value is kept apart from an empty one. In two kinds the
 * content is itself JSON held as text: a comment notice unpacks it while decoding, and a class
 * reminder parses it when its classes are asked for. Bad input is expected to leave values unset
 * or unchanged, or to give an empty list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Models/Chat/CommentMessage.h"
#include "Models/Chat/ContinuedClassReminderMessage.h"
#include "Models/Chat/SystemUpdateMessage.h"

namespace {

TEST(ChatMessageKindsTest, EachKindNamesItselfDeclaresItsFlagAndSummarisesItself) {
    CommentMessage comment;
    // The content is JSON inside a JSON string, hence the escaped quotes, and it has to be parsed
    // a second time to reach the comment text.
    comment.decode(R"({"content":"{\"commentContent\":\"讲得好\"}"})");
    struct Case {
        std::string objectName;
        ChatPersistence flag;
        std::string name;
        ChatPersistence expectedFlag;
        std::string digest;
        std::string expectedDigest;
    };
    const Case cases[] = {
        {CommentMessage::getObjectName(), CommentMessage::persistentFlag(), "KM:commentMsg",
         ChatPersistence::Persisted, comment.conversationDigest(), "讲得好"},
        {ContinuedClassReminderMessage::getObjectName(), ContinuedClassReminderMessage::persistentFlag(),
         "UT:Recommend", ChatPersistence::Counted, ContinuedClassReminderMessage().conversationDigest(),
         "[续班提醒]"},
        {SystemUpdateMessage::getObjectName(), SystemUpdateMessage::persistentFlag(), "KM:SysUpdateMsg",
         ChatPersistence::Counted, SystemUpdateMessage().conversationDigest(), "[系统消息]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.objectName, c.name);
        EXPECT_EQ(c.flag, c.expectedFlag) << c.name;
        EXPECT_EQ(c.digest, c.expectedDigest) << c.name;
    }
    // Pins the numbers as well as the names, so reordering the enumeration fails here.
    EXPECT_EQ(static_cast<int>(ChatPersistence::Persisted), 1);
    EXPECT_EQ(static_cast<int>(ChatPersistence::Counted), 3);
}

TEST(ChatMessageKindsTest, EncodesCompactJsonWithContentExtraAndTheSenderOnlyWhereSet) {
    struct Case {
        const char* name;
        std::optional<std::string> content;
        std::optional<std::string> extra;
        std::optional<ChatUserInfo> sender;
        std::string bytes;
    };
    const Case cases[] = {
        {"sender without portrait", "abc", std::nullopt, ChatUserInfo{"u1", "Li", ""},
         R"({"content":"abc","user":{"name":"Li","id":"u1"}})"},
        {"everything", "abc", "x", ChatUserInfo{"u1", "Li", "http://p/1.png"},
         R"({"content":"abc","extra":"x","user":{"name":"Li","icon":"http://p/1.png","id":"u1"}})"},
        {"no sender", "中文", std::nullopt, std::nullopt, R"({"content":"中文"})"},
        {"no content", std::nullopt, "{\"updateType\":2}", std::nullopt,
         R"({"content":"","extra":"{\"updateType\":2}"})"},
    };
    for (const auto& c : cases) {
        SystemUpdateMessage message;
        message.content = c.content;
        message.extra = c.extra;
        message.senderUserInfo = c.sender;
        EXPECT_EQ(message.encode(), c.bytes) << c.name;
    }
}

TEST(ChatMessageKindsTest, DecodingReadsContentAndExtraIgnoresTheSenderAndKeepsAllForNonObjects) {
    SystemUpdateMessage message;
    // Set before decoding so that the test can tell the two apart: the bytes name "u9", yet "lib"
    // must remain.
    message.senderUserInfo = ChatUserInfo{"lib", "Library's", ""};
    message.decode(R"({"content":"c","extra":"e","user":{"id":"u9","name":"Other"}})");
    EXPECT_EQ(message.content, "c");
    EXPECT_EQ(message.extra, "e");
    EXPECT_EQ(message.senderUserInfo->userId, "lib");

    // Valid JSON that is not an object, such as 42 or a list, is treated like broken JSON: the
    // content set beforehand survives and no extra appears.
    for (const char* bytes : {"", "not json", "[1,2]", "42", "\"text\""}) {
        SystemUpdateMessage kept;
        kept.content = "old";
        kept.decode(bytes);
        EXPECT_EQ(kept.content, "old") << bytes;
        EXPECT_FALSE(kept.extra) << bytes;
    }

    // An object without content leaves the field unset, and encoding then writes it as empty text.
    // Decoding and encoding again therefore does not give back the same bytes.
    SystemUpdateMessage missing;
    missing.decode(R"({"extra":"e"})");
    EXPECT_FALSE(missing.content);
    EXPECT_EQ(missing.encode(), R"({"content":"","extra":"e"})");
}

TEST(ChatMessageKindsTest, ACommentNoticeTakesItsDigestFromTheItemInItsContent) {
    struct Case {
        const char* content;
        std::optional<std::string> commentContent;
    };
    // These texts are pasted between the quotes of an outer JSON string, so their own quotes must
    // already be escaped. The raw literals keep those backslashes.
    const Case cases[] = {
        {R"({\"commentContent\":\"好\",\"uid\":\"1\"})", "好"},
        {R"({\"uid\":\"1\"})", std::nullopt},
        {R"(42)", std::nullopt},
        {R"(not json)", std::nullopt},
    };
    for (const auto& c : cases) {
        CommentMessage message;
        // For the case 42 the bytes are {"content":"42"}. The outer object is valid, but its
        // content is not an object, so there is no comment text and the digest is empty.
        message.decode(std::string(R"({"content":")") + c.content + "\"}");
        EXPECT_EQ(message.commentContent, c.commentContent) << c.content;
        EXPECT_EQ(message.conversationDigest(), c.commentContent.value_or("")) << c.content;
    }
}

TEST(ChatMessageKindsTest, ArchivesContentAndExtraUnderTheirKeys) {
    CommentMessage message;
    message.decode(R"({"content":"{\"commentContent\":\"x\"}","extra":"e"})");
    Value::Dictionary coder;
    message.encodeWithCoder(coder);
    // Exactly two keys are archived, and the comment text found while decoding is not one of them.
    EXPECT_EQ(Value(coder), (Value::Dictionary{{"content", "{\"commentContent\":\"x\"}"}, {"extra", "e"}}));

    CommentMessage restored;
    restored.initWithCoder(Value(coder));
    EXPECT_EQ(restored.content, message.content);
    EXPECT_EQ(restored.extra, "e");
    // Restoring brings back the raw content without unpacking it, so the comment text that
    // decode() would fill in stays unset.
    EXPECT_FALSE(restored.commentContent);
}

// The list is all or nothing: one bad element empties it, even when the element before it is
// valid. School ids end up as text whatever their JSON type, so the number 12 becomes "12" and
// null becomes an empty string.
TEST(ChatMessageKindsTest, ARecommendationListsItsClassesOrNoneWhenAnyElementFails) {
    struct Case {
        const char* name;
        std::string content;
        std::vector<std::string> schoolIds;
    };
    const Case cases[] = {
        {"number, text and null school ids",
         R"([{"classCode":"C1","schoolId":12,"memberCount":3},{"classCode":"C2","schoolId":"7"},)"
         R"({"classCode":"C3","schoolId":null}])",
         {"12", "7", ""}},
        {"empty", "[]", {}},
        {"not an array", R"({"classCode":"C1"})", {}},
        {"not json", "C1701", {}},
        {"one element not an object", R"([{"classCode":"C1"},3])", {}},
        {"one value of the wrong kind", R"([{"classCode":"C1"},{"className":{"a":1}}])", {}},
    };
    for (const auto& c : cases) {
        ContinuedClassReminderMessage message;
        // Assigned directly, without decode(), so classReminders() has to do the parsing itself.
        message.content = c.content;
        std::vector<std::string> schoolIds;
        for (const auto& model : message.classReminders()) schoolIds.push_back(model.schoolId);
        EXPECT_EQ(schoolIds, c.schoolIds) << c.name;
    }
    ContinuedClassReminderMessage message;
    message.content = R"([{"classCode":"C1","hot":"full","memberCount":30,"normalCount":"30","fee":2400.5}])";
    // at() throws if the list came back empty, where an index would read past its end. The element
    // is copied, so it does not depend on the returned list staying alive.
    auto model = message.classReminders().at(0);
    EXPECT_EQ(model.classCode, "C1");
    EXPECT_EQ(model.hot, "full");
    EXPECT_EQ(model.memberCount, 30);
    // The JSON holds this count as the text "30" and memberCount as the number 30, and both must
    // read as the integer 30.
    EXPECT_EQ(model.normalCount, 30);
    EXPECT_DOUBLE_EQ(model.fee, 2400.5);
}

}  // namespace
