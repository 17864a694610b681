#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// Values the chat client and the app exchange: conversations, connection states, people,
// groups and messages.

// Conversation kinds as the chat service numbers them.
enum class ChatConversationType : int {
    Private = 1,
    Group = 3,
    System = 6,
};

enum class ChatMessageDirection : int {
    Send = 1,
    Receive = 2,
};

// Where a message the user sent stands with the service, numbered as the service's library does.
// Received messages count as sent.
enum class ChatSentStatus : int {
    Sending = 10,
    Failed = 20,
    Sent = 30,
};

// Connection states reported to the connection-status delegate. The service may report codes
// not listed here; they travel as they are.
enum class ChatConnectionStatus : int {
    Connected = 0,
    KickedOfflineByOtherClient = 6,
    Unconnected = 11,
    TokenIncorrect = 31004,
};

// The connection error code with which the service refuses a token.
inline constexpr int kChatConnectErrorTokenRejected = 31004;

// Portrait shapes of the chat screens.
enum class ChatPortraitStyle : int {
    Rectangle = 0,
    Cycle = 1,
};

struct ChatPortraitSize {
    double width = 0;
    double height = 0;

    bool operator==(const ChatPortraitSize&) const = default;
};

struct ChatUserInfo {
    std::string userId;
    std::string name;
    std::string portraitUri;

    bool operator==(const ChatUserInfo&) const = default;
};

struct ChatGroupInfo {
    std::string groupId;
    std::string groupName;
    std::string portraitUri;

    bool operator==(const ChatGroupInfo&) const = default;
};

class ChatMessageContent;

// A message as the client hands it to the app. `objectName` names the content type
// ("RC:TxtMsg", or one the app registered such as "KM:commentMsg"); `content` is its decoded
// payload (ChatMessageContent.h), never null once the client has it.
struct ChatMessage {
    int64_t messageId = 0;
    ChatConversationType conversationType = ChatConversationType::Private;
    std::string targetId;
    ChatMessageDirection messageDirection = ChatMessageDirection::Receive;
    std::string senderUserId;
    std::string objectName;
    std::shared_ptr<ChatMessageContent> content;
    // Milliseconds since 1970.
    int64_t sentTime = 0;
    // Whether `sentTime` is when the client received the message, the service having told no time
    // it could read.
    bool timeOfReceipt = false;
    ChatSentStatus sentStatus = ChatSentStatus::Sent;
    // Made by the client for a message the user sends, and sent with every attempt, so that the
    // relay takes a repeated one once; empty for received messages.
    std::string messageUId;
};

// A message as it travels from the service: its content still in bytes.
struct ChatIncomingMessage {
    ChatConversationType conversationType = ChatConversationType::Private;
    std::string targetId;
    std::string senderUserId;
    std::string objectName;
    std::string bytes;
    // Milliseconds since 1970; nothing when the service told no time it could read.
    std::optional<int64_t> sentTime;
};

// One conversation as the client keeps it.
struct ChatConversation {
    ChatConversationType conversationType = ChatConversationType::Private;
    std::string targetId;
    std::string conversationTitle;
    std::optional<ChatMessage> latestMessage;
    int unreadMessageCount = 0;
    bool isTop = false;
    // Whether a new message of the conversation may be announced.
    bool notify = true;
};

// How the service answers a connection attempt; tests script it per token.
struct ChatConnectOutcome {
    enum class Kind { Connected, Error, TokenIncorrect };

    Kind kind = Kind::TokenIncorrect;
    std::string userId;
    int errorCode = 0;

    static ChatConnectOutcome connected(std::string userId) {
        return {Kind::Connected, std::move(userId), 0};
    }
    static ChatConnectOutcome error(int code) { return {Kind::Error, {}, code}; }
    static ChatConnectOutcome tokenIncorrect() { return {}; }
};
