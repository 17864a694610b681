#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Platform/Chat/ChatMessageContent.h"

// The client's own kinds of content. Each is stored and counted as unread, and reads and writes
// the sender's record under "user".

class ChatTextMessage : public ChatMessageContent {
public:
    ChatTextMessage() = default;
    explicit ChatTextMessage(std::string text) : content(std::move(text)) {}
    static std::string getObjectName() { return "RC:TxtMsg"; }
    static ChatPersistence persistentFlag() { return ChatPersistence::Counted; }

    std::string objectName() const override { return getObjectName(); }
    std::string encode() const override;
    void decode(std::string_view bytes) override;
    std::string conversationDigest() const override { return content; }

    std::string content;
    std::string extra;
};

// A picture: where the full image lies and a small preview of it.
class ChatImageMessage : public ChatMessageContent {
public:
    static std::string getObjectName() { return "RC:ImgMsg"; }
    static ChatPersistence persistentFlag() { return ChatPersistence::Counted; }

    std::string objectName() const override { return getObjectName(); }
    std::string encode() const override;
    void decode(std::string_view bytes) override;
    std::string conversationDigest() const override { return "[图片]"; }

    std::string imageUri;
    std::string thumbnail;
    std::string extra;
};

class ChatLocationMessage : public ChatMessageContent {
public:
    static std::string getObjectName() { return "RC:LBSMsg"; }
    static ChatPersistence persistentFlag() { return ChatPersistence::Counted; }

    std::string objectName() const override { return getObjectName(); }
    std::string encode() const override;
    void decode(std::string_view bytes) override;
    std::string conversationDigest() const override { return "[位置]"; }

    double latitude = 0;
    double longitude = 0;
    std::string locationName;
    std::string thumbnail;
    std::string extra;
};

// A voice recording: its encoded sound and its length in seconds.
class ChatVoiceMessage : public ChatMessageContent {
public:
    static std::string getObjectName() { return "RC:VcMsg"; }
    static ChatPersistence persistentFlag() { return ChatPersistence::Counted; }

    std::string objectName() const override { return getObjectName(); }
    std::string encode() const override;
    void decode(std::string_view bytes) override;
    std::string conversationDigest() const override { return "[语音]"; }

    std::string wavAudio;
    int64_t duration = 0;
    std::string extra;
};

// A titled card with a summary, a picture and a link.
class ChatRichContentMessage : public ChatMessageContent {
public:
    static std::string getObjectName() { return "RC:ImgTextMsg"; }
    static ChatPersistence persistentFlag() { return ChatPersistence::Counted; }

    std::string objectName() const override { return getObjectName(); }
    std::string encode() const override;
    void decode(std::string_view bytes) override;
    std::string conversationDigest() const override { return digest; }

    std::string title;
    std::string digest;
    std::string imageURL;
    std::string url;
    std::string extra;
};

// A kind nobody registered: kept as it came, shown as nothing.
class ChatUnknownMessage : public ChatMessageContent {
public:
    explicit ChatUnknownMessage(std::string name) : name_(std::move(name)) {}

    std::string objectName() const override { return name_; }
    std::string encode() const override { return bytes_; }
    void decode(std::string_view bytes) override { bytes_ = std::string(bytes); }
    std::string conversationDigest() const override { return {}; }

private:
    std::string name_;
    std::string bytes_;
};

// The types of the client's own kinds, registered by every client.
std::vector<ChatMessageType> chatBuiltInMessageTypes();
