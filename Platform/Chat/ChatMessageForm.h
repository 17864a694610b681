#pragma once

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

#include "Platform/Chat/ChatTypes.h"

// The one form in which the chat client tells whether two messages are alike, in memory and in
// what it keeps: conversation, sender, kind, time and content, the content parsed and written one
// way. A relay's listings, what the client remembers of them and the kept histories are compared
// in it alone, so that content written another way (keys in another order, 1.0 for 1, a character
// escaped, "é" decomposed) is the same message, and two alike messages stay two. The conversation,
// sender and kind are ids, compared as they are.
//
//   chatMessageDigest(message, message.content->encode()) == kept.digest

// A digest of that form. Only a relay's own messages are told apart by it, so a digest the relay
// could make collide costs it nothing it could not do by leaving a message out.
struct ChatMessageDigest {
    size_t value = 0;

    auto operator<=>(const ChatMessageDigest&) const = default;
};

// Content written one way: JSON with object keys sorted, no spaces, text (keys too) in UTF-8
// unescaped and composed (NFC, not NFKC) and a whole number within 64 bits as an integer; bytes
// that are no JSON as they are.
std::string canonicalChatContent(std::string_view bytes);

// The digest of `message` whose content encodes to `encoded`. A time of receipt is no time of the
// message's own, and counts as none.
ChatMessageDigest chatMessageDigest(const ChatMessage& message, std::string_view encoded);
