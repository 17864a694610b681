#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Chat/ChatMessageContent.h"
#include "Platform/Foundation/Value.h"

// The common part of the app's own kinds of chat content: a `content` and an optional `extra`,
// which travel as {"content", "extra", "user"} and are archived under "content" and "extra".
// Decoding leaves the sender alone: the sender the app shows comes from the message itself.
class AppMessageContent : public ChatMessageContent {
public:
    std::string encode() const override;
    // Bytes that are not a JSON object change nothing.
    void decode(std::string_view bytes) override;

    void encodeWithCoder(Value::Dictionary& coder) const;
    void initWithCoder(const Value& coder);

    std::optional<std::string> content;
    std::optional<std::string> extra;
};
