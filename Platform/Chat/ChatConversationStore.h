#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Chat/ChatConversationsFileReader.h"
#include "Platform/Chat/ChatMessageContent.h"
#include "Platform/Chat/ChatMessageForm.h"
#include "Platform/Chat/ChatTypes.h"
#include "Platform/Foundation/Value.h"

// The conversations of one user with their messages, and the file that keeps them between runs.
// Messages of a kind that is persisted join their conversation's history, which keeps the newest
// `keptMessages`; received ones of a counted kind raise its unread count. Of the conversations it
// keeps the `keptConversations` most recently active (made or given a message), so senders that
// keep naming new conversations cannot grow it without end. Bytes are bounded as well as counts: a
// message's content past `maximumMessageBytes` is never kept, and while all histories together
// hold more than `keptBytes` (a message counts its content, sender and kind, and a little for
// itself), the oldest messages of the least recently active conversations go. The file is read
// in pieces within the same bounds, whatever its size, and what they left out of it is written
// anew with the next write taken.
//
// Not synchronised: its owner guards it. Changes are not written by the store: the owner takes
// them as a pending write under its lock and writes that once it has let go, so that no reader
// waits on the disk.
//
//   std::optional<ChatConversationStore::PendingWrite> pending;
//   {
//       std::lock_guard lock(mutex);
//       store.add(...);
//       pending = store.takePendingWrite();
//   }
//   if (pending) pending->write();
class ChatConversationStore {
public:
    ChatConversationStore() = default;
    // Its index points into its own entries, which a move takes along and a copy would not.
    ChatConversationStore(const ChatConversationStore&) = delete;
    ChatConversationStore& operator=(const ChatConversationStore&) = delete;
    ChatConversationStore(ChatConversationStore&&) = default;
    ChatConversationStore& operator=(ChatConversationStore&&) = default;

    static constexpr size_t keptMessages = 1000;
    static constexpr size_t keptConversations = 1000;
    // As much as the chat service takes in one message.
    static constexpr size_t maximumMessageBytes = 128 * 1024;
    static constexpr size_t keptBytes = 8 * 1024 * 1024;
    // An id, title, sender or kind in the file longer than this is not read.
    static constexpr size_t maximumNameBytes = 4096;
    // Spaces and line breaks between the file's values; the store writes none.
    static constexpr size_t maximumPaddingBytes = 1024 * 1024;
    // A sender's name longer than this is not kept: escaped in the file it could pass
    // `maximumNameBytes` and take its message with it.
    static constexpr size_t maximumSenderNameBytes = maximumNameBytes / 6;

    // The file's contents after every change taken so far. Of the writes of one store, an earlier
    // one never replaces a later one that landed first.
    class PendingWrite {
    public:
        void write() const;

    private:
        friend class ChatConversationStore;
        // What the writes of one store share: the last sequence that landed.
        struct Order {
            std::mutex mutex;
            uint64_t written = 0;
        };
        PendingWrite(std::filesystem::path file, std::filesystem::path formerFile, Value contents,
                     uint64_t sequence, std::shared_ptr<Order> order);

        std::filesystem::path file_;
        // Removed once the contents it held are written to `file_`; empty for none.
        std::filesystem::path formerFile_;
        Value contents_;
        uint64_t sequence_;
        std::shared_ptr<Order> order_;
    };

    // Makes a content of the named kind from its bytes.
    using Decoder =
        std::function<ChatMessageContentPtr(const std::string& objectName, const std::string& bytes)>;

    // Forgets what it holds and reads `file` when it exists, else `formerFile`, the name an earlier
    // version kept it under, when that exists; later changes are written to `file`, and a former
    // file read is written there at once and removed once that write has landed. A garbled or
    // damaged file (a link or anything else that is no regular file included) is moved
    // aside (kept as "<name>.broken-<n>") and a new one begun with the conversations read whole
    // before the damage; a file that cannot be read now is left alone, and the store then keeps
    // its changes in memory only.
    void open(const std::filesystem::path& file, const Decoder& decode,
              const std::filesystem::path& formerFile = {});
    // Decodes the kept messages of the named kind again, for a kind that became known after
    // they were read.
    void redecode(const std::string& objectName, const Decoder& decode);
    // Forgets everything and writes nowhere.
    void close();

    // Gives the message the next id and keeps it as `persistence` says (a content too large is
    // not kept); returns it with its id. A new conversation takes `title`.
    ChatMessage add(ChatMessage message, ChatPersistence persistence, const std::string& title);
    // Whether it keeps more than `tied` received messages alike `message` (ChatMessageForm), or
    // `message` was sent no later than the newest message cleared from its conversation's history.
    // A kind that is not kept is never held.
    bool holds(const ChatMessage& message, ChatPersistence persistence, size_t tied) const;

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
    // An empty title leaves the conversation's own.
    bool setTitle(ChatConversationType type, const std::string& targetId, const std::string& title);

    // Where a message the user sent stands; false when it is not kept.
    bool setSentStatus(ChatConversationType type, const std::string& targetId, int64_t messageId,
                       ChatSentStatus status);
    // A failed message of the user's, marked sending again and returned; nothing for any other.
    std::optional<ChatMessage> resend(ChatConversationType type, const std::string& targetId,
                                      int64_t messageId);

    // Names of senders, learnt from their messages and from information sources, and kept in the
    // file with their messages; an empty name, or one too long, is not kept.
    void rememberSenderName(const std::string& userId, const std::string& name);
    std::optional<std::string> senderName(const std::string& userId) const;

    int unreadCount(const std::vector<ChatConversationType>& types) const;
    int unreadCount(ChatConversationType type, const std::string& targetId) const;
    // Makes the conversation when missing.
    void setUnreadCount(ChatConversationType type, const std::string& targetId, int count);

    // Where the client stands in the relay's numbering (ChatRelayNumbering's kept cursor).
    int64_t relayCursor() const { return relayCursor_; }
    // Raises the cursor to `id`, written with the messages taken beside it, so that a restart
    // neither repeats nor loses them. A cursor never goes down, nor past ChatRelay::largestId.
    void advanceRelayCursor(int64_t id);

    // The changes made since the last one was taken; nothing when there are none, or when the
    // store writes nowhere.
    [[nodiscard]] std::optional<PendingWrite> takePendingWrite();

private:
    using Key = std::pair<ChatConversationType, std::string>;
    // A kept message with its encoded content, which the file holds and the byte bound counts, and
    // its digest, derived from them whenever it is kept or decoded anew and never read from the file.
    struct Kept {
        ChatMessage message;
        std::string bytes;
        ChatMessageDigest digest;
    };
    struct Entry {
        ChatConversation conversation;
        std::deque<Kept> messages;
        // Higher is more recently active; the file lists conversations in this order.
        uint64_t activity = 0;
        // The sent time of the newest message cleared from the history; 0 for none.
        int64_t clearedThrough = 0;
    };

    Entry* find(ChatConversationType type, const std::string& targetId);
    Kept* findMessage(ChatConversationType type, const std::string& targetId, int64_t messageId);
    // Whether the name was new to the store.
    bool learnName(const std::string& userId, const std::string& name);
    const Entry* find(ChatConversationType type, const std::string& targetId) const;
    // A new conversation is the most recently active one and may push out the least.
    Entry& findOrMake(ChatConversationType type, const std::string& targetId, const std::string& title);
    void touch(Entry& entry);
    void forgetLeastActiveBeyondBound();
    // One conversation of the file being read.
    void take(ChatConversationsFileReader::Conversation& stored, const Decoder& decode);
    void finishReading(int64_t relayCursor);
    static size_t keptSize(const Kept& kept);
    void keep(Entry& entry, ChatMessage message, std::string bytes);
    void forgetOldest(Entry& entry);
    void forgetOldestBeyondByteBound();
    void forget(std::map<Key, Entry>::iterator entry);
    void changed() { unwritten_ = true; }
    Value contents() const;
    Value messageValue(const Kept& kept) const;

    std::map<Key, Entry> entries_;
    // The entries by activity, least recent first, so that the one to forget is found at once
    // however many conversations a file names.
    std::map<uint64_t, Entry*> byActivity_;
    std::map<std::string, std::string> senderNames_;
    std::filesystem::path file_;
    // The file read under its former name, until the store is closed.
    std::filesystem::path formerFile_;
    int64_t nextMessageId_ = 1;
    int64_t relayCursor_ = 0;
    uint64_t activityClock_ = 0;
    size_t bytes_ = 0;
    bool unwritten_ = false;
    uint64_t writeSequence_ = 0;
    std::shared_ptr<PendingWrite::Order> writeOrder_ = std::make_shared<PendingWrite::Order>();
};
