#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Chat/ChatTypes.h"

// The HTTP side of a small chat service of our own, under "<base>/chat/": it names the user of a
// token, hands out the messages after a cursor with the id its numbering stands at, and takes
// what a user sends. Every call blocks the calling thread (the chat client's) for at most
// `timeout`; every reply is checked.
class ChatRelay {
public:
    static constexpr std::chrono::milliseconds timeout{5000};
    // The largest id read from a relay: one short of the largest integer every JSON reader keeps
    // exactly, so that a message can still follow the last one taken. A message under a larger id,
    // or under anything but a whole number from 1, is not the relay's and is skipped.
    static constexpr int64_t largestId = (int64_t{1} << 53) - 2;

    // A message the relay holds, with the id it lists it under.
    struct Relayed {
        int64_t id = 0;
        ChatIncomingMessage message;
    };
    // One answer: the messages as the relay listed them, and the relay's newest id (the last it
    // numbered, or where the clock it numbers by stands), a whole number from 0 to `largestId`;
    // nothing when it tells none. How far the client believes either is ChatRelayNumbering's.
    struct Batch {
        std::vector<Relayed> messages;
        std::optional<int64_t> newest;
    };

    explicit ChatRelay(std::string baseURL) : baseURL_(std::move(baseURL)) {}

    const std::string& baseURL() const { return baseURL_; }
    // The user id of the token; nothing when it is refused or the relay cannot be reached.
    std::optional<std::string> connect(const std::string& token) const;
    // What the relay hands out when asked for the messages after `cursor`; nothing when it cannot
    // be asked.
    std::optional<Batch> messagesAfter(const std::string& token, int64_t cursor) const;
    // Whether the relay took the message. A message sent again carries the same `messageUId`,
    // by which the relay takes it once.
    bool send(const std::string& token, const ChatMessage& message, const std::string& bytes) const;

private:
    std::string baseURL_;
};
