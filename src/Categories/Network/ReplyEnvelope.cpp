#include "Categories/Network/ReplyEnvelope.h"

#include <algorithm>
#include <limits>

#include "Platform/Foundation/Json.h"

int integerOf(const Value& value) {
    // Clamped rather than wrapped, so a huge code never wraps round to the success code 1.
    int64_t wide = value.integer();
    return static_cast<int>(
        std::clamp<int64_t>(wide, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

EnvelopeContents readEnvelope(const Value& reply, const ReplyEnvelope& envelope) {
    EnvelopeContents contents;
    if (!reply.isDictionary()) return contents;
    if (reply.contains(envelope.codeKey)) contents.resultCode = integerOf(reply[envelope.codeKey]);
    if (reply.contains(envelope.messageKey)) contents.message = reply[envelope.messageKey];
    if (envelope.countKey && reply.contains(envelope.countKey))
        contents.count = integerOf(reply[envelope.countKey]);
    if (envelope.payloadKey && reply.contains(envelope.payloadKey)) {
        const Value& payload = reply[envelope.payloadKey];
        if (!envelope.payloadIsJsonText) {
            contents.payload = payload;
        } else if (payload.isString()) {
            contents.payload = parseJson(payload.string()).value_or(Value());
        }
    }
    return contents;
}
