#pragma once

#include <string>

#include "Platform/Foundation/Value.h"

// Where a service's reply carries its result code, message, item count and payload. Key case
// matters: each service spells its own.
struct ReplyEnvelope {
    const char* codeKey;
    const char* messageKey;
    // Null when the envelope carries no count.
    const char* countKey;
    // Null when the payload is never read.
    const char* payloadKey;
    // The account service sends its payload as JSON text inside the JSON reply.
    bool payloadIsJsonText = false;
};

inline constexpr ReplyEnvelope accountEnvelope{"Status", "Message", nullptr, "Data", true};
inline constexpr ReplyEnvelope courseEnvelope{"State", "Error", "DataCount", "Data"};
inline constexpr ReplyEnvelope imEnvelope{"status", "message", nullptr, "data"};
inline constexpr ReplyEnvelope examEnvelope{"State", "Error", nullptr, "Data"};
inline constexpr ReplyEnvelope areaEnvelope{"State", "Error", nullptr, "Data"};

// A reply's result code as an int, and whether the reply held one that could be read: a number, or
// text that is a decimal integer (white space around it aside), under the envelope's key, that
// passes Value's check as an int. An unreadable code counts as 0, yet only a readable code other
// than 1 is a service saying no; anything else is a reply that said nothing usable.
class ResultCode {
public:
    // A code read from a reply.
    constexpr ResultCode(int value) : value_(value) {}
    static constexpr ResultCode unreadable() { return ResultCode(0, false); }

    constexpr operator int() const { return value_; }
    constexpr bool readable() const { return readable_; }

private:
    constexpr ResultCode(int value, bool readable) : value_(value), readable_(readable) {}

    int value_;
    bool readable_ = true;
};

// What an envelope holds; each member keeps its default when the reply lacks its key.
struct EnvelopeContents {
    static constexpr const char* defaultMessage = "服务器异常";

    ResultCode resultCode = ResultCode::unreadable();
    // Unchanged from the reply, so a present null stays null.
    Value message = defaultMessage;
    int count = 0;
    Value payload;
};

// What a person reads of a reply's message: the message, or the default one when that is null or
// empty, since the service said no all the same. Every screen shows a reply's message through here.
inline std::string refusalText(const Value& message) {
    std::string text = message.string();
    return text.empty() ? EnvelopeContents::defaultMessage : text;
}

// Unpacks a decoded reply. A reply that is not a JSON object reads as one without any key. Codes
// and counts are read as integerOf reads them. The account envelope's payload is the object or
// array its "Data" text holds; any other text gives none. Any input is safe.
EnvelopeContents readEnvelope(const Value& reply, const ReplyEnvelope& envelope);

// A number, or text that is a decimal integer with nothing but white space around it, as an int;
// anything else 0, and so is one that fails Value's check (past an int's range, not finite), as a
// missing code is. Every result code the app reads goes through here.
int integerOf(const Value& value);
