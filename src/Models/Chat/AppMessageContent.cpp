/*
 * Turns the content and extra texts of a message into wire bytes or archive entries and back,
 * under the same two keys. Both readers go through one helper, so wire and archive accept the same
 * kinds of value.
 */
#include "Models/Chat/AppMessageContent.h"

namespace {

const char* const kContentKey = "content";
const char* const kExtraKey = "extra";

// A number is taken as its text; any other kind gives nothing, which clears what the field held
// before.
std::optional<std::string> textUnder(const Value& object, const char* key) {
    const Value& value = object[key];
    if (value.isString() || value.isNumber()) return value.string();
    return std::nullopt;
}

Value valueOf(const std::optional<std::string>& text) {
    return text ? Value(*text) : Value();
}

}  // namespace

std::string AppMessageContent::encode() const {
    // "content" is always written, as the empty text when there is none.
    return encodeChatContent({{kContentKey, content.value_or("")}, {kExtraKey, valueOf(extra)}},
                             senderUserInfo);
}

void AppMessageContent::decode(std::string_view bytes) {
    auto object = decodeChatContent(bytes);
    if (!object) return;
    content = textUnder(*object, kContentKey);
    extra = textUnder(*object, kExtraKey);
}

void AppMessageContent::encodeWithCoder(Value::Dictionary& coder) const {
    // Unlike on the wire, an absent content is archived as a null value, so it is read back as
    // absent.
    coder[kContentKey] = valueOf(content);
    coder[kExtraKey] = valueOf(extra);
}

void AppMessageContent::initWithCoder(const Value& coder) {
    content = textUnder(coder, kContentKey);
    extra = textUnder(coder, kExtraKey);
}
