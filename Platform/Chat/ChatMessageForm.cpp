#include "Platform/Chat/ChatMessageForm.h"

#include <functional>
#include <initializer_list>

#include "Platform/Chat/ChatNumbers.h"
#include "Platform/Foundation/Json.h"

namespace {

// Whole numbers as integers, so that 1, 1.0 and 1e0 are one number.
Value withWholeNumbersAsIntegers(const Value& value) {
    switch (value.type()) {
        case Value::Type::Double: {
            auto whole = chatWholeNumber(value);
            return whole ? Value(*whole) : value;
        }
        case Value::Type::Array: {
            Value::Array items;
            for (const Value& item : value.array()) items.push_back(withWholeNumbersAsIntegers(item));
            return items;
        }
        case Value::Type::Dictionary: {
            Value::Dictionary members;
            for (const auto& [key, member] : value.dictionary())
                members.emplace(key, withWholeNumbersAsIntegers(member));
            return members;
        }
        default:
            return value;
    }
}

}  // namespace

std::string canonicalChatContent(std::string_view bytes) {
    // Written JSON is JSON again, so no bytes left as they are can pass for written JSON.
    auto parsed = parseJson(bytes);
    if (!parsed) return std::string(bytes);
    return toJsonString(withWholeNumbersAsIntegers(*parsed));
}

ChatMessageDigest chatMessageDigest(const ChatMessage& message, std::string_view encoded) {
    std::string form = std::to_string(static_cast<int>(message.conversationType)) + ":" +
                       (message.timeOfReceipt ? std::string("-") : std::to_string(message.sentTime));
    const std::string content = canonicalChatContent(encoded);
    for (std::string_view field : {std::string_view(message.targetId), std::string_view(message.senderUserId),
                                   std::string_view(message.objectName), std::string_view(content)}) {
        form += ":" + std::to_string(field.size()) + ":";
        form += field;
    }
    return {std::hash<std::string>{}(form)};
}
