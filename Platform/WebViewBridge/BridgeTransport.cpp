/*
 * Turns bridge messages into the script text that carries them, and back again. What
 * deliveryScript wraps, messageOfDeliveryScript unwraps by undoing the same steps in reverse
 * order. Text that does not fit the expected form yields no message.
 */
#include "Platform/WebViewBridge/BridgeTransport.h"

#include <string_view>

#include "Platform/Foundation/Json.h"

namespace BridgeTransport {

namespace {

constexpr std::string_view kDeliveryOpening = "kavoBridge.receive(";
constexpr std::string_view kDeliveryClosing = ")";

}  // namespace

std::string deliveryScript(const Value& message) {
    // The message travels as a JSON string literal, which is also a script string literal.
    return std::string(kDeliveryOpening) + toJsonString(Value(toJsonString(message))) +
           std::string(kDeliveryClosing);
}

std::optional<Value> messageOfDeliveryScript(const std::string& script) {
    std::string_view text = script;
    // The opening ends in "(" and the closing is ")", so the two cannot overlap and both removals
    // below stay within the text.
    if (!text.starts_with(kDeliveryOpening) || !text.ends_with(kDeliveryClosing)) return std::nullopt;
    text.remove_prefix(kDeliveryOpening.size());
    text.remove_suffix(kDeliveryClosing.size());
    // The first parse undoes the string literal, the second reads the message inside it:
    // "{\"handler\":\"a\"}" becomes {"handler":"a"}.
    auto literal = parseJson(text);
    if (!literal || !literal->isString()) return std::nullopt;
    auto message = parseJson(literal->string());
    if (!message || !message->isDictionary()) return std::nullopt;
    return message;
}

std::vector<Value> messagesOfQueue(const std::string& queue) {
    std::vector<Value> messages;
    auto parsed = parseJson(queue);
    if (!parsed || !parsed->isArray()) return messages;
    for (const Value& message : parsed->array()) {
        // Elements of another type are skipped one by one; the rest keep their order.
        if (message.isDictionary()) messages.push_back(message);
    }
    return messages;
}

Value callMessage(const std::string& handler, const Value& data, const std::string& callbackId) {
    Value::Dictionary message{{"handler", handler}, {"data", data}};
    // An empty id leaves the key out altogether.
    if (!callbackId.empty()) message["callbackId"] = callbackId;
    return message;
}

Value replyMessage(const std::string& callbackId, const Value& data) {
    return Value::Dictionary{{"responseId", callbackId}, {"responseData", data}};
}

}  // namespace BridgeTransport
