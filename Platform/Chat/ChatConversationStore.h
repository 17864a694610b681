#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Chat/ChatMessageContent.h"
#include "Platform/Chat/ChatTypes.h"

// The conversations of one user with their messages, and the file that keeps them between runs.
// Messages of a kind that is persisted join their conversation's history; received ones of a
// counted kind raise its unread count. Not synchronised: its owner guards it.
class ChatConversationStore {
public:
    // Makes a content of the named kind from its bytes.
    using Decoder =
        std::function<ChatMessageContentPtr(const std::string& objectName, const std::string& bytes)>;

    // Forgets what it holds and reads `file` when it exists; later changes are written there. An
    // unreadable or garbled file leaves the store empty and is replaced on the next write.
    void open(const std::filesystem::path& file, const Decoder& decode);
    // Forgets everything and writes nowhere.
    void close();

    // Gives the message the next id and keeps it as `persistence` says; returns it with its id.
    // A new conversation takes `title`. A message taken from the relay gives its relay id, which
    // is saved in the same write as the message, so a restart neither repeats nor loses it.
    ChatMessage add(ChatMessage message, ChatPersistence persistence, const std::string& title,
                    std::optional<int64_t> relayId = std::nullopt);

    // Pinned conversations first, then by the time of the latest message, newest first.
    std::vector<ChatConversation> conversations(const std::vector<ChatConversationType>& types) const;
    std::optional<ChatConversation> conversation(ChatConversationType type,
                                                 const std::string& targetId) const;
    // At most `count` messages, newest first.
    std::vector<ChatMessage> latestMessages(ChatConversationType type, const std::string& targetId,
                                            size_t count) const;
    // Each returns false when there is no such conversation.
    bool clearMessages(ChatConversationType type, const std::string& targetId);
    bool setTop(ChatConversationType type, const std::string& targetId, bool top);
    bool setNotify(ChatConversationType type, const std::string& targetId, bool notify);

    int unreadCount(const std::vector<ChatConversationType>& types) const;
    int unreadCount(ChatConversationType type, const std::string& targetId) const;
    // Makes the conversation when missing.
    void setUnreadCount(ChatConversationType type, const std::string& targetId, int count);

    // The id of the last message taken from the relay.
    int64_t relayCursor() const { return relayCursor_; }

private:
    using Key = std::pair<ChatConversationType, std::string>;
    struct Entry {
        ChatConversation conversation;
        std::vector<ChatMessage> messages;
    };

    Entry* find(ChatConversationType type, const std::string& targetId);
    const Entry* find(ChatConversationType type, const std::string& targetId) const;
    Entry& findOrMake(ChatConversationType type, const std::string& targetId, const std::string& title);
    void read(const std::string& text, const Decoder& decode);
    void write() const;

    std::map<Key, Entry> entries_;
    std::filesystem::path file_;
    int64_t nextMessageId_ = 1;
    int64_t relayCursor_ = 0;
};
