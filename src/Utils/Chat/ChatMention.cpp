#include "Utils/Chat/ChatMention.h"

#include "Platform/Chat/ChatBuiltInContents.h"

std::string mentionTextOf(const std::string& studentName) {
    return "@" + studentName + " ";
}

bool mentionsStudent(const std::vector<ChatMessage>& latest, const std::string& studentName) {
    std::string mention = mentionTextOf(studentName);
    for (const ChatMessage& message : latest) {
        if (message.messageDirection != ChatMessageDirection::Receive) continue;
        if (message.objectName != ChatTextMessage::getObjectName()) continue;
        auto text = std::dynamic_pointer_cast<ChatTextMessage>(message.content);
        if (text && text->content.find(mention) != std::string::npos) return true;
    }
    return false;
}

void ChatMentionInput::inputWillChange(NSRange range, const std::string& replacement) {
    if (range.location == 0) tempMessage = replacement;
}

ChatMentionInput::Outcome ChatMentionInput::textChanged(const std::string& text) {
    if (text.empty()) {
        tempMessage = text;
        return {};
    }
    if (!tempMessage) tempMessage = text;
    auto before = utf8Characters(*tempMessage);
    auto now = utf8Characters(text);
    if (before.size() > now.size()) {
        const std::string& lastBefore = before.back();
        if (lastBefore == now.back()) {
            tempMessage = text;
            return {};
        }
        bool spaceBeforeSpace = before.size() >= 2 && before[before.size() - 2] == " ";
        if (lastBefore == " " && spaceBeforeSpace) {
            tempMessage = text;
            return {};
        }
        if (lastBefore == " ") {
            size_t at = tempMessage->rfind('@');
            if (at == std::string::npos) {
                tempMessage = text;
                return {};
            }
            std::string cut = tempMessage->substr(0, at);
            tempMessage = cut;
            return {false, cut};
        }
        // Another character went and the text ends differently: the record follows the text.
        tempMessage = text;
        return {};
    }
    tempMessage = text;
    return {now.back() == "@", std::nullopt};
}

std::string ChatMentionInput::insertName(const std::string& name) {
    tempMessage = tempMessage.value_or("") + name + " ";
    return *tempMessage;
}
