#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <vector>

#include "Platform/Foundation/Value.h"

// Reads a chat conversations file in pieces and hands over only the newest conversations within
// `Limits`, so that the memory a file takes, and the work of whoever takes them, is bounded by
// what is kept of it, not by its size. Of each conversation only its newest messages are held; a
// string longer than the file could need is never held whole, and the message or conversation it
// belongs to is not read, nor any field the file does not have. Padding between values counts
// toward a bound of its own. Of a damaged file (cut short, not UTF-8, padded past the bound,
// nested deeper than ours, or no regular file at all), the conversations that ended before the
// damage are handed over, and nothing past the damage is read. A file past `largestFile` is
// damaged as a whole: nothing of it is read.
//
//   auto result = ChatConversationsFileReader::read(file, limits, [&](Conversation& c) { ... });
//   if (result.outcome == ChatConversationsFileReader::Outcome::Garbled) { /* move it aside */ }
class ChatConversationsFileReader {
public:
    struct Limits {
        // Newest conversations held; the file lists the most recently active last.
        size_t conversations = 0;
        // Newest messages held of one conversation.
        size_t messages = 0;
        // Of one conversation, and of all held together, the newest messages whose content, sender
        // and kind together fit.
        size_t bytes = 0;
        // A message whose content is longer is not read.
        size_t messageBytes = 0;
        // An id, title, sender or kind longer than this (as the file writes it) is not read.
        size_t nameBytes = 0;
        // Spaces and line breaks between values, all together.
        size_t paddingBytes = 0;
    };

    // One conversation as the file holds it: its own fields ("type", "targetId", "title", ...)
    // and the messages it kept, oldest first, each a dictionary of its fields.
    struct Conversation {
        Value fields = Value::Dictionary{};
        std::vector<Value> messages;
    };

    enum class Outcome {
        Read,
        // Not a conversations file, or a damaged one: not JSON, not an object, cut short, padded
        // past the bound, nested too deep, or no regular file.
        Garbled,
        // The file could not be opened or read through now.
        CannotRead,
    };

    struct Result {
        Outcome outcome = Outcome::CannotRead;
        Value relayCursor;
        // Whether anything of the file was left out, so that writing what was kept changes it.
        bool trimmed = false;
        // How much of the file was read before the reading ended.
        size_t bytesRead = 0;
    };

    // How much of the file is read at a time.
    static constexpr size_t pieceBytes = 64 * 1024;
    // Far past any file written within the store's bounds, which keep some megabytes of messages.
    static constexpr size_t largestFile = 128 * 1024 * 1024;

    // Calls `take` for each conversation held, in the file's order, once the file's list of them
    // ends or damage stops the reading.
    static Result read(const std::filesystem::path& file, const Limits& limits,
                       const std::function<void(Conversation&)>& take);
};
