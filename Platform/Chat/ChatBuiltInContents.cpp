#include "Platform/Chat/ChatBuiltInContents.h"

namespace {

// Fills the sender and returns the decoded object, or nothing when the bytes are no JSON object.
std::optional<Value> decodeWithSender(ChatMessageContent& content, std::string_view bytes) {
    auto object = decodeChatContent(bytes);
    if (object) content.senderUserInfo = chatContentSender(*object);
    return object;
}

Value optionalText(const std::string& text) {
    return text.empty() ? Value() : Value(text);
}

}  // namespace

std::string ChatTextMessage::encode() const {
    return encodeChatContent({{"content", content}, {"extra", optionalText(extra)}}, senderUserInfo);
}

void ChatTextMessage::decode(std::string_view bytes) {
    auto object = decodeWithSender(*this, bytes);
    if (!object) return;
    content = (*object)["content"].string();
    extra = (*object)["extra"].string();
}

std::string ChatImageMessage::encode() const {
    return encodeChatContent({{"content", thumbnail}, {"imageUri", imageUri}, {"extra", optionalText(extra)}},
                             senderUserInfo);
}

void ChatImageMessage::decode(std::string_view bytes) {
    auto object = decodeWithSender(*this, bytes);
    if (!object) return;
    thumbnail = (*object)["content"].string();
    imageUri = (*object)["imageUri"].string();
    extra = (*object)["extra"].string();
}

std::string ChatLocationMessage::encode() const {
    return encodeChatContent({{"content", thumbnail},
                              {"latitude", latitude},
                              {"longitude", longitude},
                              {"poi", locationName},
                              {"extra", optionalText(extra)}},
                             senderUserInfo);
}

void ChatLocationMessage::decode(std::string_view bytes) {
    auto object = decodeWithSender(*this, bytes);
    if (!object) return;
    thumbnail = (*object)["content"].string();
    latitude = (*object)["latitude"].number();
    longitude = (*object)["longitude"].number();
    locationName = (*object)["poi"].string();
    extra = (*object)["extra"].string();
}

std::string ChatVoiceMessage::encode() const {
    return encodeChatContent({{"content", wavAudio}, {"duration", duration}, {"extra", optionalText(extra)}},
                             senderUserInfo);
}

void ChatVoiceMessage::decode(std::string_view bytes) {
    auto object = decodeWithSender(*this, bytes);
    if (!object) return;
    wavAudio = (*object)["content"].string();
    duration = (*object)["duration"].integer();
    extra = (*object)["extra"].string();
}

std::string ChatRichContentMessage::encode() const {
    return encodeChatContent({{"title", title},
                              {"content", digest},
                              {"imageUri", imageURL},
                              {"url", url},
                              {"extra", optionalText(extra)}},
                             senderUserInfo);
}

void ChatRichContentMessage::decode(std::string_view bytes) {
    auto object = decodeWithSender(*this, bytes);
    if (!object) return;
    title = (*object)["title"].string();
    digest = (*object)["content"].string();
    imageURL = (*object)["imageUri"].string();
    url = (*object)["url"].string();
    extra = (*object)["extra"].string();
}

std::vector<ChatMessageType> chatBuiltInMessageTypes() {
    return {ChatMessageType::of<ChatTextMessage>(), ChatMessageType::of<ChatImageMessage>(),
            ChatMessageType::of<ChatLocationMessage>(), ChatMessageType::of<ChatVoiceMessage>(),
            ChatMessageType::of<ChatRichContentMessage>()};
}
