#pragma once

#include <cstdint>
#include <deque>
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
// Messages of a kind that is persisted join their conversation's history, which keeps the newest
// `keptMessages`; received ones of a counted kind raise its unread count. Of the conversations it
// keeps the `keptConversations` most recently active (made or given a message), so senders that
// keep naming new conversations cannot grow it without end. Not synchronised: its owner guards it.
class ChatConversationStore {
public:
    static constexpr size_t keptMessages = 1000;
    static constexpr size_t keptConversations = 1000;

    // Holds back the store's writes while it lives; when the outermost batch ends, one write
    // saves every change made meanwhile. A batch must end before its store does.
    //
    //   {
    //       ChatConversationStore::Batch batch(store);
    //       for (...) store.add(...);
    //   }  // written here, once
    class Batch {
    public:
        explicit Batch(ChatConversationStore& store) : store_(store) { ++store_.batchDepth_; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        ChatConversationStore& store_;
    };

    // Makes a content of the named kind from its bytes.
    using Decoder =
        std::function<ChatMessageContentPtr(const std::string& objectName, const std::string& bytes)>;

    // Forgets what it holds and reads `file` when it exists; later changes are written there. A
    // garbled file is moved aside (kept as "<name>.broken-<n>") and a new one begun; a file that
    // cannot be read now is left alone, and the store then keeps its changes in memory only.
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
        std::deque<ChatMessage> messages;
        // Higher is more recently active; the file lists conversations in this order.
        uint64_t activity = 0;
    };

    Entry* find(ChatConversationType type, const std::string& targetId);
    const Entry* find(ChatConversationType type, const std::string& targetId) const;
    // A new conversation is the most recently active one and may push out the least.
    Entry& findOrMake(ChatConversationType type, const std::string& targetId, const std::string& title);
    void touch(Entry& entry) { entry.activity = ++activityClock_; }
    void forgetLeastActiveBeyondBound();
    // False when the text is no conversations file.
    bool read(const std::string& text, const Decoder& decode);
    void keep(Entry& entry, ChatMessage message);
    // Writes now, or when the batch under way ends.
    void changed();
    void write();

    std::map<Key, Entry> entries_;
    std::filesystem::path file_;
    int64_t nextMessageId_ = 1;
    int64_t relayCursor_ = 0;
    uint64_t activityClock_ = 0;
    int batchDepth_ = 0;
    bool unwritten_ = false;
};
