#include "Platform/Chat/ChatMessageForm.h"

#include <functional>
#include <initializer_list>

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>

#include "Platform/Chat/ChatNumbers.h"
#include "Platform/Foundation/Json.h"

namespace {

// Text in its composed form (NFC): a relay that lists a message again may write "é" as "e" and a
// combining acute, which a person cannot tell apart. Compatibility forms ("ﬁ", "①") stay apart, as
// a person sees them differ.
std::string composed(const std::string& text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status) || nfc->isNormalizedUTF8(text, status) || U_FAILURE(status)) return text;
    std::string out;
    icu::StringByteSink<std::string> sink(&out);
    nfc->normalizeUTF8(0, text, sink, nullptr, status);
    return U_SUCCESS(status) ? out : text;
}

// Whole numbers as integers, so that 1, 1.0 and 1e0 are one number, and every text, keys too,
// composed.
Value inOneForm(const Value& value) {
    switch (value.type()) {
        case Value::Type::Double: {
            auto whole = chatWholeNumber(value);
            return whole ? Value(*whole) : value;
        }
        case Value::Type::String:
            return composed(value.string());
        case Value::Type::Array: {
            Value::Array items;
            for (const Value& item : value.array()) items.push_back(inOneForm(item));
            return items;
        }
        case Value::Type::Dictionary: {
            Value::Dictionary members;
            for (const auto& [key, member] : value.dictionary())
                members.emplace(composed(key), inOneForm(member));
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
    return toJsonString(inOneForm(*parsed));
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
