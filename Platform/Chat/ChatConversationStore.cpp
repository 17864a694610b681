/*
 * Keeps the conversations and their histories in memory, within bounds on number and bytes, and
 * mirrors them in one JSON file. open rebuilds them through take and finishReading, add files each
 * new message, and the order of activity decides whose history is trimmed first. Changes are noted
 * by changed(), and takePendingWrite turns them into a snapshot that the caller writes later,
 * apart from the store. The store takes no lock of its own, so its callers must keep their calls
 * from overlapping; only the writing of snapshots is ordered by a mutex.
 */
#include "Platform/Chat/ChatConversationStore.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <system_error>

#include "Platform/Chat/ChatConversationsFileReader.h"
#include "Platform/Chat/ChatNumbers.h"
#include "Platform/Chat/ChatRelay.h"
#include "Platform/Foundation/DataFile.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/FileIO.h"
#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/SaturatingMath.h"

namespace {

// Message ids count up from 1 in this store; a stored one beyond what counting could reach (or
// not positive) is not ours and is given a fresh id, so the count never runs out.
constexpr int64_t kLargestStoredMessageId = std::numeric_limits<int64_t>::max() / 2;

// What a kept message costs beyond its content, sender and kind, counted against the byte bound so
// that many empty messages cannot grow the histories without end.
constexpr size_t kMessageOverhead = 64;

// A message without content encodes as an empty string, so it can be kept and digested like the
// others.
std::string encodedContent(const ChatMessage& message) {
    return message.content ? message.content->encode() : std::string();
}

// Whether anything stands at `path`; a name too long for the file system names nothing.
bool standsAt(const std::filesystem::path& path) {
    struct stat status {};
    // lstat does not follow links, so even a link to nothing counts as standing. So does a path
    // that fails for another reason, such as a denied permission: it must not be taken for absent.
    return ::lstat(path.c_str(), &status) == 0 || (errno != ENOENT && errno != ENAMETOOLONG);
}

// Checked before a number from the file is cast to the enum.
bool knownType(int64_t type) {
    return type == static_cast<int>(ChatConversationType::Private) ||
           type == static_cast<int>(ChatConversationType::Group) ||
           type == static_cast<int>(ChatConversationType::System);
}

}  // namespace

// The former file is read only when nothing stands at the present path. file_ is set only on the
// paths where writing is wanted: while it is empty, takePendingWrite hands out nothing and changes
// stay in memory.
void ChatConversationStore::open(const std::filesystem::path& file, const Decoder& decode,
                                 const std::filesystem::path& formerFile) {
    close();
    std::filesystem::path source = file;
    if (!standsAt(file) && !formerFile.empty() && standsAt(formerFile)) source = formerFile;
    std::error_code error;
    // Nothing to read: the store starts empty, and its first change creates the file. Errors other
    // than absence do not count as not_found and go on to the reader.
    if (std::filesystem::symlink_status(source, error).type() == std::filesystem::file_type::not_found) {
        file_ = file;
        return;
    }
    const ChatConversationsFileReader::Limits limits{keptConversations, keptMessages,
                                                     keptBytes,         maximumMessageBytes,
                                                     maximumNameBytes,  maximumPaddingBytes};
    // Each conversation is taken as the reader comes to it, so some may already be in the store
    // when the outcome tells of a failure.
    auto result = ChatConversationsFileReader::read(
        source, limits, [&](ChatConversationsFileReader::Conversation& stored) { take(stored, decode); });
    switch (result.outcome) {
        case ChatConversationsFileReader::Outcome::Read:
            finishReading(result.relayCursor.integer());
            // What was left out of a file (too large, too many, not ours) is left out of it from now on,
            // and a file under its former name is written under the present one.
            if (result.trimmed || source != file) changed();
            // Remembered so that write() removes the former file, but only once the present one
            // has been written.
            if (source != file) formerFile_ = source;
            file_ = file;
            return;
        case ChatConversationsFileReader::Outcome::CannotRead:
            // Drops what was taken before the reading failed. file_ stays empty, so the file that
            // could not be read is not overwritten with less than it holds.
            close();
            logLine("The chat conversations file cannot be read now; changes stay in memory.");
            return;
        case ChatConversationsFileReader::Outcome::Garbled:
            break;
    }
    // What was read whole before the damage is kept, and written anew once the damaged file is
    // out of the way.
    finishReading(result.relayCursor.integer());
    std::filesystem::path aside = moveFileAside(source);
    if (aside.empty()) {
        logLine(
            "The chat conversations file is garbled and could not be moved aside; changes stay in memory.");
        return;
    }
    logLine("The chat conversations file is garbled; moved aside to " + aside.filename().string());
    // Set only now that the damaged file has been moved, as a write before that would replace it.
    file_ = file;
    if (!entries_.empty()) changed();
}

// Changes not yet taken by takePendingWrite are dropped. The write sequence and its order are left
// alone, so a snapshot taken before closing is still ranked correctly against later ones.
void ChatConversationStore::close() {
    entries_.clear();
    byActivity_.clear();
    senderNames_.clear();
    file_.clear();
    formerFile_.clear();
    bytes_ = 0;
    unwritten_ = false;
    nextMessageId_ = 1;
    relayCursor_ = 0;
    activityClock_ = 0;
}

// Fills one entry from the file. What cannot be used is left out, and changed() is called so that
// the next write leaves it out too.
void ChatConversationStore::take(ChatConversationsFileReader::Conversation& stored, const Decoder& decode) {
    const Value& item = stored.fields;
    int64_t type = item["type"].integer();
    if (!knownType(type) || !item["targetId"].isString()) {
        changed();
        return;
    }
    Entry& entry = findOrMake(static_cast<ChatConversationType>(type), item["targetId"].string(),
                              item["title"].string());
    // The file lists the least active conversation first, as contents() writes it, so touching
    // each one in turn rebuilds the same order of activity. A conversation that comes twice in the
    // file takes its later place.
    touch(entry);
    // A negative count becomes 0 and one beyond int becomes the largest int, so the cast cannot
    // change the value.
    entry.conversation.unreadMessageCount =
        static_cast<int>(std::clamp<int64_t>(item["unread"].integer(), 0, std::numeric_limits<int>::max()));
    entry.conversation.isTop = item["top"].boolean();
    // A conversation stored without this key notifies.
    entry.conversation.notify = !item.contains("notify") || item["notify"].boolean();
    // 0 stands for a history never cleared, and a missing, unusable or negative time becomes 0 as
    // well.
    entry.clearedThrough = std::max<int64_t>(chatTime(item["cleared"]).value_or(0), 0);
    const int64_t readAt = Date::now().millisecondsSince1970();
    for (Value& saved : stored.messages) {
        ChatMessage message;
        message.messageId = saved["id"].integer();
        message.conversationType = entry.conversation.conversationType;
        message.targetId = entry.conversation.targetId;
        // Anything but the number for Send is read as received, a missing direction included.
        message.messageDirection =
            saved["direction"].integer() == static_cast<int>(ChatMessageDirection::Send)
                ? ChatMessageDirection::Send
                : ChatMessageDirection::Receive;
        message.senderUserId = saved["sender"].string();
        message.objectName = saved["objectName"].string();
        message.content = decode(message.objectName, saved["bytes"].string());
        // A time no clock holds, which an earlier version kept as the relay told it, is no time:
        // the message counts as received now, and is written so.
        auto sentTime = chatTime(saved["sentTime"]);
        if (!sentTime) changed();
        message.sentTime = sentTime.value_or(readAt);
        message.timeOfReceipt = !sentTime || saved["timeOfReceipt"] == Value(true);
        // A send the end of a run cut short failed as surely as one the relay refused.
        if (message.messageDirection == ChatMessageDirection::Send && saved.contains("sentStatus") &&
            saved["sentStatus"].integer() != static_cast<int>(ChatSentStatus::Sent)) {
            // The messageUId is written only for messages that are not Sent, and is read back here
            // so that a resend still carries it.
            message.sentStatus = ChatSentStatus::Failed;
            message.messageUId = saved["messageUId"].string();
        }
        learnName(message.senderUserId, saved["senderName"].string());
        // Frees the file's copy of the message as soon as it is decoded, so that the whole history
        // is not held twice while loading.
        saved = Value();
        // The next id must stay above every usable one: ids 3, 9 and 4 leave it at 10. Ids out of
        // range are skipped here and replaced in finishReading, when the highest one is known.
        if (message.messageId > 0 && message.messageId <= kLargestStoredMessageId)
            nextMessageId_ = std::max(nextMessageId_, message.messageId + 1);
        // Encoded anew from the decoded content, as add does, so that digests from the file and
        // from the relay compare. The new encoding may differ in size, so the limit is checked
        // again.
        std::string bytes = encodedContent(message);
        if (bytes.size() <= maximumMessageBytes) {
            keep(entry, std::move(message), std::move(bytes));
        } else {
            changed();
        }
    }
}

// Must run after the last take, for a garbled file too: only then are all stored ids known, and
// fresh ones cannot collide with them.
void ChatConversationStore::finishReading(int64_t cursor) {
    // A cursor the relay could never have handed out would hide every later message; from the
    // start, what is already here comes again rather than anything being lost.
    relayCursor_ = cursor >= 0 && cursor <= ChatRelay::largestId ? cursor : 0;
    for (auto& [key, entry] : entries_) {
        for (Kept& kept : entry.messages) {
            if (kept.message.messageId <= 0 || kept.message.messageId > kLargestStoredMessageId) {
                kept.message.messageId = nextMessageId_++;
                changed();
            }
        }
        // latestMessage is a copy, so it is set after the ids are renewed; redecode and
        // setSentStatus find it by its id.
        if (!entry.messages.empty()) entry.conversation.latestMessage = entry.messages.back().message;
    }
}

// Decodes the kept bytes of one kind of message again. The bytes themselves do not change, so
// neither the byte count nor the file is affected, and changed() is not called.
void ChatConversationStore::redecode(const std::string& objectName, const Decoder& decode) {
    for (auto& [key, entry] : entries_) {
        std::optional<ChatMessage>& latest = entry.conversation.latestMessage;
        for (Kept& kept : entry.messages) {
            if (kept.message.objectName != objectName) continue;
            kept.message.content = decode(objectName, kept.bytes);
            // The new content may encode differently, and holds compares with the digest of an
            // incoming message decoded the new way.
            kept.digest = chatMessageDigest(kept.message, encodedContent(kept.message));
            if (latest && latest->messageId == kept.message.messageId) latest = kept.message;
        }
    }
}

// Must give the same result when a message is forgotten as when it was kept, so none of these
// strings may change in between without adjusting bytes_. Content of 10 bytes, a sender of 5, a
// kind of 7 and no messageUId count as 86.
size_t ChatConversationStore::keptSize(const Kept& kept) {
    return kept.bytes.size() + kept.message.senderUserId.size() + kept.message.objectName.size() +
           kept.message.messageUId.size() + kMessageOverhead;
}

void ChatConversationStore::keep(Entry& entry, ChatMessage message, std::string bytes) {
    // Taken before the next line moves the message and its bytes away.
    ChatMessageDigest digest = chatMessageDigest(message, bytes);
    entry.messages.push_back({std::move(message), std::move(bytes), digest});
    bytes_ += keptSize(entry.messages.back());
    // One message is added at a time, so forgetting one is enough to return to the bound.
    if (entry.messages.size() > keptMessages) forgetOldest(entry);
    forgetOldestBeyondByteBound();
}

// The history must not be empty. conversation.latestMessage is left as it is, so the list can
// still show a message whose history has been trimmed.
void ChatConversationStore::forgetOldest(Entry& entry) {
    bytes_ -= keptSize(entry.messages.front());
    entry.messages.pop_front();
    changed();
}

// Takes the oldest messages of the least active conversation first and moves to the next once that
// history is empty. With a bound of 100, a quiet conversation of 30 and 30 and an active one of
// 60, only the first 30 go. The conversations themselves stay.
void ChatConversationStore::forgetOldestBeyondByteBound() {
    auto least = byActivity_.begin();
    while (bytes_ > keptBytes && least != byActivity_.end()) {
        if (least->second->messages.empty()) {
            ++least;
        } else {
            forgetOldest(*least->second);
        }
    }
}

// Moves the entry to the end of the order. The clock only counts up while the store is open, so
// the first key is always the least active: with entries at 1 and 2, touching the first puts it at
// 3. An activity of 0 means the entry has no place yet.
void ChatConversationStore::touch(Entry& entry) {
    if (entry.activity != 0) byActivity_.erase(entry.activity);
    entry.activity = ++activityClock_;
    // The pointer stays good because a std::map does not move its elements when others come or go.
    byActivity_.emplace(entry.activity, &entry);
}

void ChatConversationStore::forget(std::map<Key, Entry>::iterator entry) {
    for (const Kept& kept : entry->second.messages) bytes_ -= keptSize(kept);
    // Erased before the entry itself, or byActivity_ would be left pointing at a destroyed one.
    byActivity_.erase(entry->second.activity);
    entries_.erase(entry);
    changed();
}

ChatConversationStore::PendingWrite::PendingWrite(std::filesystem::path file,
                                                  std::filesystem::path formerFile, Value contents,
                                                  uint64_t sequence, std::shared_ptr<Order> order)
    : file_(std::move(file)),
      formerFile_(std::move(formerFile)),
      contents_(std::move(contents)),
      sequence_(sequence),
      order_(std::move(order)) {}

// Works from its own copy of the contents, so it can run without the lock that guards the store.
void ChatConversationStore::PendingWrite::write() const {
    // The cursor before the conversations: of a file cut short it is still read, so the relay does
    // not deliver again what the conversations kept of it already hold.
    std::string text = R"({"relayCursor":)" + toJsonString(contents_["relayCursor"]) +
                       R"(,"conversations":)" + toJsonString(contents_["conversations"]) + "}";
    std::lock_guard lock(order_->mutex);
    // Snapshots may reach this point out of order. If number 5 is written before number 4, then 4
    // is skipped: 5 already holds its changes, and writing 4 would undo the newer ones.
    if (sequence_ <= order_->written) return;
    std::error_code error;
    makeDataDirectory(file_.parent_path(), error);
    if (!writeFileAtomically(file_, text)) {
        logLine("The chat conversations could not be written.");
        return;
    }
    // Advanced only on success, so a failed write does not cause another snapshot to be skipped.
    order_->written = sequence_;
    // Read into this write, the file under its former name is not needed again.
    if (!formerFile_.empty()) removeDataFile(formerFile_);
}

// To be called under the same lock as the changes, so that the sequence numbers follow the order
// of the snapshots. Without a file the store stays marked as unwritten and nothing is returned.
std::optional<ChatConversationStore::PendingWrite> ChatConversationStore::takePendingWrite() {
    if (!unwritten_ || file_.empty()) return std::nullopt;
    unwritten_ = false;
    return PendingWrite(file_, formerFile_, contents(), ++writeSequence_, writeOrder_);
}

Value ChatConversationStore::contents() const {
    Value::Array conversations;
    // Least active first, the order take relies on to restore the activity.
    for (const auto& [activity, stored] : byActivity_) {
        const Entry& entry = *stored;
        Value::Array messages;
        for (const Kept& kept : entry.messages) messages.push_back(messageValue(kept));
        const ChatConversation& c = entry.conversation;
        Value conversation = Value::Dictionary{{"type", static_cast<int>(c.conversationType)},
                                               {"targetId", c.targetId},
                                               {"title", c.conversationTitle},
                                               {"unread", c.unreadMessageCount},
                                               {"top", c.isTop},
                                               {"notify", c.notify},
                                               {"messages", std::move(messages)}};
        if (entry.clearedThrough != 0) conversation.set("cleared", entry.clearedThrough);
        conversations.push_back(std::move(conversation));
    }
    return Value::Dictionary{{"relayCursor", relayCursor_}, {"conversations", std::move(conversations)}};
}

// Writes the kept bytes rather than encoding the content again, so that a message redecoded since
// is saved unchanged. Keys that matter only in special cases are left out otherwise.
Value ChatConversationStore::messageValue(const Kept& kept) const {
    const ChatMessage& message = kept.message;
    Value value = Value::Dictionary{{"id", message.messageId},
                                    {"direction", static_cast<int>(message.messageDirection)},
                                    {"sender", message.senderUserId},
                                    {"objectName", message.objectName},
                                    {"bytes", kept.bytes},
                                    {"sentTime", message.sentTime}};
    if (message.timeOfReceipt) value.set("timeOfReceipt", true);
    if (message.sentStatus != ChatSentStatus::Sent) {
        value.set("sentStatus", static_cast<int>(message.sentStatus));
        value.set("messageUId", message.messageUId);
    }
    // Names have no list of their own in the file. They travel with the messages, so the name of
    // someone with no kept message is not saved.
    if (auto name = senderNames_.find(message.senderUserId); name != senderNames_.end())
        value.set("senderName", name->second);
    return value;
}

ChatConversationStore::Entry* ChatConversationStore::find(ChatConversationType type,
                                                          const std::string& targetId) {
    auto it = entries_.find({type, targetId});
    return it == entries_.end() ? nullptr : &it->second;
}

const ChatConversationStore::Entry* ChatConversationStore::find(ChatConversationType type,
                                                                const std::string& targetId) const {
    auto it = entries_.find({type, targetId});
    return it == entries_.end() ? nullptr : &it->second;
}

// The title counts only for a conversation made here; an existing one keeps its own. An empty
// title becomes the target id.
ChatConversationStore::Entry& ChatConversationStore::findOrMake(ChatConversationType type,
                                                                const std::string& targetId,
                                                                const std::string& title) {
    auto [it, made] = entries_.try_emplace({type, targetId});
    if (made) {
        it->second.conversation.conversationType = type;
        it->second.conversation.targetId = targetId;
        it->second.conversation.conversationTitle = title.empty() ? targetId : title;
        // Touched before the bound is enforced: the new entry is then the most active, and the one
        // dropped is the least active of the others.
        touch(it->second);
        forgetLeastActiveBeyondBound();
    }
    return it->second;
}

// Entries are made one at a time, so dropping one is enough.
void ChatConversationStore::forgetLeastActiveBeyondBound() {
    if (entries_.size() <= keptConversations) return;
    const ChatConversation& least = byActivity_.begin()->second->conversation;
    forget(entries_.find({least.conversationType, least.targetId}));
}

// Every message gets an id, even one that is not kept, and the returned copy carries it. A message
// with persistence None or an encoding too large leaves before any conversation is made, touched
// or counted as unread.
ChatMessage ChatConversationStore::add(ChatMessage message, ChatPersistence persistence,
                                       const std::string& title) {
    message.messageId = nextMessageId_++;
    std::string bytes = persistence == ChatPersistence::None ? std::string() : encodedContent(message);
    if (persistence == ChatPersistence::None || bytes.size() > maximumMessageBytes) return message;
    Entry& entry = findOrMake(message.conversationType, message.targetId, title);
    touch(entry);
    keep(entry, message, std::move(bytes));
    entry.conversation.latestMessage = message;
    // The name is learnt only if the information names no user or names the sender itself;
    // otherwise another person's name would be filed under this sender.
    if (const auto& sender = message.content ? message.content->senderUserInfo : std::nullopt;
        sender && (sender->userId.empty() || sender->userId == message.senderUserId))
        rememberSenderName(message.senderUserId, sender->name);
    // Only received messages of the counted kind raise the count, which stops at its limit instead
    // of overflowing.
    if (persistence == ChatPersistence::Counted && message.messageDirection == ChatMessageDirection::Receive)
        entry.conversation.unreadMessageCount = saturatingAdd(entry.conversation.unreadMessageCount, 1);
    changed();
    return message;
}

// Tells whether a message from the relay is already accounted for. `tied` is the number of equal
// copies to pass over: with two alike in the history, 0 and 1 give true and 2 gives false, so a
// text really sent three times is still kept three times.
bool ChatConversationStore::holds(const ChatMessage& message, ChatPersistence persistence,
                                  size_t tied) const {
    const Entry* entry = find(message.conversationType, message.targetId);
    if (!entry) return false;
    // What is no newer than the cleared history counts as held, so that clearing is not undone
    // when the relay delivers it again. This comes before the check on persistence and so applies
    // to messages that are not kept as well.
    if (entry->clearedThrough > 0 && message.sentTime <= entry->clearedThrough) return true;
    if (persistence == ChatPersistence::None) return false;
    const ChatMessageDigest digest = chatMessageDigest(message, encodedContent(message));
    size_t alike = 0;
    for (const Kept& kept : entry->messages) {
        if (kept.message.messageDirection == ChatMessageDirection::Receive && kept.digest == digest &&
            ++alike > tied)
            return true;
    }
    return false;
}

// The cursor only moves forward, and never past the bound that finishReading accepts, so what is
// written here can be read back.
void ChatConversationStore::advanceRelayCursor(int64_t id) {
    if (id <= relayCursor_ || id > ChatRelay::largestId) return;
    relayCursor_ = id;
    changed();
}

std::vector<ChatConversation> ChatConversationStore::conversations(
    const std::vector<ChatConversationType>& types) const {
    std::vector<ChatConversation> list;
    for (const auto& [key, entry] : entries_) {
        if (std::find(types.begin(), types.end(), key.first) != types.end())
            list.push_back(entry.conversation);
    }
    auto latest = [](const ChatConversation& c) { return c.latestMessage ? c.latestMessage->sentTime : 0; };
    // Conversations on top come first, then those with the newest message. One without a message
    // sorts as time 0, and equal ones keep the order of the map.
    std::stable_sort(list.begin(), list.end(), [&](const ChatConversation& a, const ChatConversation& b) {
        if (a.isTop != b.isTop) return a.isTop;
        return latest(a) > latest(b);
    });
    return list;
}

std::optional<ChatConversation> ChatConversationStore::conversation(ChatConversationType type,
                                                                    const std::string& targetId) const {
    const Entry* entry = find(type, targetId);
    return entry ? std::optional(entry->conversation) : std::nullopt;
}

// Newest first, in the order the messages were filed, which need not be that of their sentTime. An
// unknown conversation gives an empty list.
std::vector<ChatMessage> ChatConversationStore::latestMessages(ChatConversationType type,
                                                               const std::string& targetId,
                                                               size_t count) const {
    std::vector<ChatMessage> latest;
    const Entry* entry = find(type, targetId);
    if (!entry) return latest;
    for (auto it = entry->messages.rbegin(); it != entry->messages.rend() && latest.size() < count; ++it)
        latest.push_back(it->message);
    return latest;
}

bool ChatConversationStore::clearMessages(ChatConversationType type, const std::string& targetId) {
    Entry* entry = find(type, targetId);
    if (!entry) return false;
    // Taken before the messages go: times of 100, 300 and 200 give 300, and a message of 250
    // delivered later is then held to be cleared. An earlier, higher mark is not lowered.
    for (const Kept& kept : entry->messages)
        entry->clearedThrough = std::max(entry->clearedThrough, kept.message.sentTime);
    while (!entry->messages.empty()) forgetOldest(*entry);
    entry->conversation.latestMessage.reset();
    entry->conversation.unreadMessageCount = 0;
    // Needed even when there was no message to forget, since the unread count may have changed.
    changed();
    return true;
}

// As with setNotify and setTitle, the result tells whether the conversation exists, not whether
// anything changed.
bool ChatConversationStore::setTop(ChatConversationType type, const std::string& targetId, bool top) {
    Entry* entry = find(type, targetId);
    if (!entry) return false;
    entry->conversation.isTop = top;
    changed();
    return true;
}

bool ChatConversationStore::setNotify(ChatConversationType type, const std::string& targetId, bool notify) {
    Entry* entry = find(type, targetId);
    if (!entry) return false;
    entry->conversation.notify = notify;
    changed();
    return true;
}

bool ChatConversationStore::setTitle(ChatConversationType type, const std::string& targetId,
                                     const std::string& title) {
    Entry* entry = find(type, targetId);
    if (!entry) return false;
    // An empty title is passed over and an equal one is not noted as a change, so a source that
    // repeats its answer causes no write.
    if (!title.empty() && entry->conversation.conversationTitle != title) {
        entry->conversation.conversationTitle = title;
        changed();
    }
    return true;
}

// The pointer is good only while the message stays in the history, so it must not be held across
// calls that may forget messages.
ChatConversationStore::Kept* ChatConversationStore::findMessage(ChatConversationType type,
                                                                const std::string& targetId,
                                                                int64_t messageId) {
    Entry* entry = find(type, targetId);
    if (!entry) return nullptr;
    auto it = std::find_if(entry->messages.begin(), entry->messages.end(),
                           [messageId](const Kept& kept) { return kept.message.messageId == messageId; });
    return it == entry->messages.end() ? nullptr : &*it;
}

bool ChatConversationStore::setSentStatus(ChatConversationType type, const std::string& targetId,
                                          int64_t messageId, ChatSentStatus status) {
    Kept* kept = findMessage(type, targetId, messageId);
    if (!kept) return false;
    kept->message.sentStatus = status;
    // latestMessage is a separate copy, so the status has to be set in both places or the list
    // would show the old one.
    auto& latest = find(type, targetId)->conversation.latestMessage;
    if (latest && latest->messageId == messageId) latest->sentStatus = status;
    changed();
    return true;
}

// Only a failed send can be sent again. It becomes Sending at once, so a second call returns
// nothing until the first attempt has failed.
std::optional<ChatMessage> ChatConversationStore::resend(ChatConversationType type,
                                                         const std::string& targetId, int64_t messageId) {
    Kept* kept = findMessage(type, targetId, messageId);
    if (!kept || kept->message.messageDirection != ChatMessageDirection::Send ||
        kept->message.sentStatus != ChatSentStatus::Failed)
        return std::nullopt;
    setSentStatus(type, targetId, messageId, ChatSentStatus::Sending);
    // setSentStatus changed this same kept message, so the copy returned is already marked as
    // Sending.
    return kept->message;
}

// Does not call changed() itself, because take also uses it for names that come from the file. The
// result is false for a refused name and for one already known.
bool ChatConversationStore::learnName(const std::string& userId, const std::string& name) {
    if (userId.empty() || name.empty() || name.size() > maximumSenderNameBytes) return false;
    auto [it, made] = senderNames_.try_emplace(userId, name);
    if (!made && it->second == name) return false;
    it->second = name;
    return true;
}

void ChatConversationStore::rememberSenderName(const std::string& userId, const std::string& name) {
    if (learnName(userId, name)) changed();
}

std::optional<std::string> ChatConversationStore::senderName(const std::string& userId) const {
    auto it = senderNames_.find(userId);
    return it == senderNames_.end() ? std::nullopt : std::optional(it->second);
}

// The sum stops at its limit instead of overflowing, as several large counts could.
int ChatConversationStore::unreadCount(const std::vector<ChatConversationType>& types) const {
    int total = 0;
    for (const auto& [key, entry] : entries_) {
        if (std::find(types.begin(), types.end(), key.first) != types.end())
            total = saturatingAdd(total, entry.conversation.unreadMessageCount);
    }
    return total;
}

int ChatConversationStore::unreadCount(ChatConversationType type, const std::string& targetId) const {
    const Entry* entry = find(type, targetId);
    return entry ? entry->conversation.unreadMessageCount : 0;
}

// Unlike setTop and setNotify, this makes the conversation if it is missing, titled with its
// target id. A negative count becomes 0.
void ChatConversationStore::setUnreadCount(ChatConversationType type, const std::string& targetId,
                                           int count) {
    findOrMake(type, targetId, "").conversation.unreadMessageCount = std::max(count, 0);
    changed();
}
