#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/Chat/ChatTypes.h"
#include "Platform/Foundation/Value.h"

// What the client does with a message of a kind, as the kind's class declares it.
enum class ChatPersistence : int {
    // Neither stored nor counted.
    None = 0,
    // Stored in the conversation's history, never counted as unread.
    Persisted = 1,
    // Stored and counted as unread.
    Counted = 3,
};

// The payload of one message: a kind of content the client knows by its object name. A kind
// encodes itself to the bytes that travel and decodes itself from them; the digest is the one
// line the client shows where it summarises a message. `senderUserInfo` is the sender's record
// when one was attached.
class ChatMessageContent {
public:
    virtual ~ChatMessageContent() = default;

    virtual std::string objectName() const = 0;
    virtual std::string encode() const = 0;
    virtual void decode(std::string_view bytes) = 0;
    // Empty when the kind has nothing to show.
    virtual std::string conversationDigest() const = 0;

    std::optional<ChatUserInfo> senderUserInfo;
};

using ChatMessageContentPtr = std::shared_ptr<ChatMessageContent>;

// A kind of content registered with the client: its object name and persistence, asked of the
// class, and how to make an empty content that then decodes itself.
struct ChatMessageType {
    std::string objectName;
    ChatPersistence persistence = ChatPersistence::None;
    std::function<ChatMessageContentPtr()> make;

    // The type of a content class T with static getObjectName() and persistentFlag().
    template <class T>
    static ChatMessageType of() {
        return {T::getObjectName(), T::persistentFlag(), [] { return std::make_shared<T>(); }};
    }
};

// The bytes of a content as a compact JSON object: `fields` in the order given (values that are
// null are left out), then "user" with "name", "icon" and "id" of the sender when there is one
// (each left out when empty).
std::string encodeChatContent(const std::vector<std::pair<std::string, Value>>& fields,
                              const std::optional<ChatUserInfo>& sender);
// The JSON object the bytes hold; nothing for bytes that are no JSON object.
std::optional<Value> decodeChatContent(std::string_view bytes);
// The sender record of a decoded object's "user", when it names an id.
std::optional<ChatUserInfo> chatContentSender(const Value& object);
