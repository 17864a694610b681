#include "Categories/Network/ReplyEnvelope.h"

#include <optional>

#include "Platform/Foundation/Json.h"

namespace {

constexpr const char* kWhiteSpace = " \t\n\r";

// Text that is a decimal integer, white space around it aside. A code with anything more ("1 busy")
// is no number, or a refusal would read as the success code 1.
bool isDecimalText(const std::string& text) {
    size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string::npos) return false;
    size_t last = text.find_last_not_of(kWhiteSpace);
    if (text[first] == '+' || text[first] == '-') ++first;
    if (first > last) return false;
    for (size_t i = first; i <= last; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

// A number or decimal text as an int; none for anything else, and for a number that fails Value's
// check, which an int cannot hold: clamped or wrapped, a huge code could pass for a real one.
std::optional<int> readInteger(const Value& value) {
    if (!value.isNumber() && !(value.isString() && isDecimalText(value.string()))) return std::nullopt;
    return value.numberAs<int>();
}

}  // namespace

int integerOf(const Value& value) {
    return readInteger(value).value_or(0);
}

EnvelopeContents readEnvelope(const Value& reply, const ReplyEnvelope& envelope) {
    EnvelopeContents contents;
    if (!reply.isDictionary()) return contents;
    if (reply.contains(envelope.codeKey)) {
        if (auto code = readInteger(reply[envelope.codeKey])) contents.resultCode = *code;
    }
    if (reply.contains(envelope.messageKey)) contents.message = reply[envelope.messageKey];
    if (envelope.countKey && reply.contains(envelope.countKey))
        contents.count = integerOf(reply[envelope.countKey]);
    if (envelope.payloadKey && reply.contains(envelope.payloadKey)) {
        const Value& payload = reply[envelope.payloadKey];
        if (!envelope.payloadIsJsonText) {
            contents.payload = payload;
        } else if (payload.isString()) {
            // Only an object or an array is a payload: a bare number or text inside "Data" is none.
            Value decoded = parseJson(payload.string()).value_or(Value());
            if (decoded.isDictionary() || decoded.isArray()) contents.payload = std::move(decoded);
        }
    }
    return contents;
}
