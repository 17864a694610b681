/*
 * Turns message fields and an optional sender record into JSON bytes, and such bytes back into a
 * dictionary. Encoding builds an insertion-ordered object, so the caller's order survives;
 * decoding yields a Value from which the sender is then picked separately.
 */
#include "Platform/Chat/ChatMessageContent.h"

#include <nlohmann/json.hpp>

#include "Platform/Foundation/Json.h"

namespace {

using OrderedJson = nlohmann::ordered_json;

OrderedJson toOrderedJson(const Value& value) {
    switch (value.type()) {
        case Value::Type::String:
            return value.string();
        case Value::Type::Integer:
        case Value::Type::Bool:
            return value.integer();
        case Value::Type::Double:
            return value.number();
        default:
            // Nested values pass through text, so their keys keep the order toJsonString() writes.
            return OrderedJson::parse(toJsonString(value), nullptr, false);
    }
}

}  // namespace

std::string encodeChatContent(const std::vector<std::pair<std::string, Value>>& fields,
                              const std::optional<ChatUserInfo>& sender) {
    OrderedJson object = OrderedJson::object();
    for (const auto& [key, value] : fields) {
        // A repeated key keeps its first place but takes the last value that is not null.
        if (!value.isNull()) object[key] = toOrderedJson(value);
    }
    if (sender) {
        OrderedJson user = OrderedJson::object();
        if (!sender->name.empty()) user["name"] = sender->name;
        if (!sender->portraitUri.empty()) user["icon"] = sender->portraitUri;
        if (!sender->userId.empty()) user["id"] = sender->userId;
        object["user"] = std::move(user);
    }
    // Invalid UTF-8 becomes U+FFFD here; the default handler would throw.
    return object.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

std::optional<Value> decodeChatContent(std::string_view bytes) {
    if (bytes.empty()) return std::nullopt;
    auto parsed = parseJson(bytes);
    if (!parsed || !parsed->isDictionary()) return std::nullopt;
    return parsed;
}

std::optional<ChatUserInfo> chatContentSender(const Value& object) {
    const Value& user = object["user"];
    // An id is required: a sender encoded with only the name "Ann" reads back as none.
    if (!user.isDictionary() || user["id"].string().empty()) return std::nullopt;
    return ChatUserInfo{user["id"].string(), user["name"].string(), user["icon"].string()};
}
