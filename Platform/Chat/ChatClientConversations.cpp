// The chat client's conversations: the kinds of content it decodes, what it keeps per user,
// sending, and the relay it asks for new messages.

#include <algorithm>
#include <cmath>

#include "Platform/Chat/ChatClient.h"
#include "Platform/Chat/ChatPictureUpload.h"
#include "Platform/Components/CallRecorder.h"
#include "Platform/Crypto/Digest.h"
#include "Platform/Crypto/Random.h"
#include "Platform/Foundation/DataFile.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/FileIO.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Http/WebAddress.h"

namespace {

// Returns a pointer into the given vector, so it is good only while that vector is alive and
// unchanged. With two entries of the same name the earlier one wins; null means there is none.
const ChatMessageType* findType(const std::vector<ChatMessageType>& types, const std::string& objectName) {
    auto it = std::find_if(types.begin(), types.end(),
                           [&](const ChatMessageType& type) { return type.objectName == objectName; });
    return it == types.end() ? nullptr : &*it;
}

// Never destroyed: the client's thread may still decode while the process exits.
const std::vector<ChatMessageType>& builtInTypes() {
    // Built on the first call, which the language makes safe across threads. The list is not
    // changed afterwards, so pointers that findType returns into it stay good until the process
    // ends.
    static const auto* types = new std::vector<ChatMessageType>(chatBuiltInMessageTypes());
    return *types;
}

// The app's kinds first, so that it may take the place of one of the client's own.
const ChatMessageType* typeNamed(const std::vector<ChatMessageType>& appTypes,
                                 const std::string& objectName) {
    const ChatMessageType* type = findType(appTypes, objectName);
    return type ? type : findType(builtInTypes(), objectName);
}

// Never gives back null. An object name that neither list holds, a kind registered without a
// factory, and a factory that returns null all end as a ChatUnknownMessage that keeps the name and
// is handed the bytes.
ChatMessageContentPtr decodeWith(const std::vector<ChatMessageType>& appTypes, const std::string& objectName,
                                 const std::string& bytes) {
    const ChatMessageType* type = typeNamed(appTypes, objectName);
    ChatMessageContentPtr content = type && type->make ? type->make() : nullptr;
    if (!content) content = std::make_shared<ChatUnknownMessage>(objectName);
    content->decode(bytes);
    return content;
}

// A name that neither list holds counts as None. A kind without a factory still gives its own
// persistence here, although decodeWith treats it as unknown.
ChatPersistence persistenceWith(const std::vector<ChatMessageType>& appTypes, const std::string& objectName) {
    const ChatMessageType* type = typeNamed(appTypes, objectName);
    return type ? type->persistence : ChatPersistence::None;
}

// The key goes into the file name as it stands, so callers pass hexadecimal text, which holds no
// separators or dots. The key 6162 gives Chat/conversations-6162.json under the library directory.
std::filesystem::path conversationsFileNamed(const std::string& key) {
    return FileLocations::libraryDirectory() / "Chat" / ("conversations-" + key + ".json");
}

// Earlier versions named the file by the id's bytes in hexadecimal, which grows with the id past
// what a file name may hold; files kept under that name are still read.
std::filesystem::path formerConversationsFile(const std::string& userId) {
    // Two digits stand for each byte, so the id "ab" becomes 6162 and an id of 200 bytes needs 400
    // digits.
    return conversationsFileNamed(hexadecimalText(bytesFromString(userId)));
}

// A user id may hold any character and be of any length: the file is named by its digest.
std::filesystem::path conversationsFile(const std::string& userId) {
    auto digest = sha256Digest(bytesFromString(userId));
    // Without a digest the former name serves, and openConversations then passes the store the
    // same path twice. With one, the key is 64 digits however long the id is.
    if (!digest) return formerConversationsFile(userId);
    return conversationsFileNamed(hexadecimalText(*digest));
}

// Whose conversations the client opens at launch: the user it last connected as, until logout.
std::filesystem::path chatUserFile() {
    return FileLocations::libraryDirectory() / "Chat" / "user.json";
}

int64_t nowMilliseconds() {
    // Rounds to the nearest millisecond where a plain cast would cut off: 1.0006 seconds is 1000.6
    // milliseconds and gives 1001, not 1000.
    return static_cast<int64_t>(std::llround(Date::now().timeIntervalSince1970() * 1000));
}

}  // namespace

ChatMessageContentPtr ChatClient::decode(const std::string& objectName, const std::string& bytes) const {
    // The list is copied under the lock and used after it, so the app's factories and the decoding
    // itself run without holding mutex_.
    std::vector<ChatMessageType> types;
    {
        std::lock_guard lock(mutex_);
        types = state_.messageTypes;
    }
    return decodeWith(types, objectName, bytes);
}

ChatPersistence ChatClient::persistenceOf(const std::string& objectName) const {
    // This is a lookup that runs no factory, so it is done under the lock without copying the
    // list.
    std::lock_guard lock(mutex_);
    return persistenceWith(state_.messageTypes, objectName);
}

// Makes the store hold this user's conversations. The change of user, of store and of relay
// numbering happens under one hold of mutex_, so no other thread that takes the lock sees one
// user's id with another's messages.
void ChatClient::openConversations(const std::string& userId) {
    // A connection that names no user keeps what the client holds, in memory only.
    if (userId.empty()) return;
    std::optional<ChatConversationStore::PendingWrite> pending;
    {
        std::lock_guard lock(mutex_);
        // Already open, with whatever arrived or was sent since: reading the file again could
        // only lose what is on its way there.
        if (state_.conversationsUserId == userId) return;
        // An empty id means no user's conversations were open, so there is nothing to forget and
        // generation_ stays as it is. Uploads already under way then carry on.
        if (!state_.conversationsUserId.empty()) forgetUserRecords();
        // The decoder carries its own copy of the list and calls decodeWith. ChatClient::decode
        // would take mutex_ again, and this thread is holding it while the store opens. Later
        // changes to state_.messageTypes do not reach this copy.
        auto types = state_.messageTypes;
        state_.conversations.open(
            conversationsFile(userId),
            [types](const std::string& name, const std::string& bytes) {
                return decodeWith(types, name, bytes);
            },
            formerConversationsFile(userId));
        state_.conversationsUserId = userId;
        // The numbering followed so far belongs to the conversations just replaced, so polling for
        // this user starts from a fresh one.
        state_.relayNumbering = {};
        pending = state_.conversations.takePendingWrite();
    }
    // The write is taken from the store under the lock and carried out after it, so a slow disk
    // does not hold up threads waiting for mutex_. The other changes to the store follow the same
    // pattern.
    if (pending) pending->write();
    rememberUser(userId);
}

// The caller must hold mutex_, as openConversations does; nothing here takes it. Work that
// remembered the earlier generation_, such as an upload in uploadThenTransmit, finds the number
// changed and stops.
void ChatClient::forgetUserRecords() {
    // Nothing the last user set going lands after this: no answer, upload or notification.
    ++generation_;
    state_.userInfoCache.clear();
    state_.groupInfoCache.clear();
    state_.groupMemberInfoCache.clear();
}

void ChatClient::openRememberedConversations() {
    // The record names one user; anything larger, or no regular file, is no record of ours, and a
    // link is moved aside so that it names no one the next time either.
    DataFileContents read = readDataFile(chatUserFile(), maximumUserRecordSize);
    // The move is tried only for a damaged record, and an empty path from it means it failed. A
    // record in any other unread state is left where it is, without a log line.
    if (read.state == DataFileState::Damaged && moveFileAside(chatUserFile()).empty())
        logLine("The chat client's record of its user is damaged and could not be moved aside.");
    // A record that was not read, is not JSON or holds no text under userId opens nothing, and the
    // client stays as it was. An empty id gets as far as openConversations, which returns at once.
    auto record = read.state == DataFileState::Read ? parseJson(read.bytes) : std::nullopt;
    if (record && (*record)["userId"].isString()) openConversations((*record)["userId"].string());
}

// The file is replaced atomically, so the next launch finds either the earlier record or the new
// one, never half of one. The error from making the directory is not looked at here: without a
// directory the write fails, and that is logged. A failure does not undo the opening of the
// conversations.
void ChatClient::rememberUser(const std::string& userId) {
    std::error_code error;
    makeDataDirectory(chatUserFile().parent_path(), error);
    if (!writeFileAtomically(chatUserFile(), toJsonString(Value::Dictionary{{"userId", userId}})))
        logLine("The chat client could not note whose conversations it keeps.");
}

// Removes just the note of who the user is. The conversations file and what the client holds in
// memory are not touched, but openRememberedConversations no longer finds anyone to open.
void ChatClient::forgetUser() {
    removeDataFile(chatUserFile());
}

// Runs the change under mutex_, then writes what the store has pending once the lock is released.
// The change must not call client methods that take mutex_ themselves. Its result is passed back
// unaltered and does not decide the write: whatever is pending is written, even after false.
bool ChatClient::changeConversations(const std::function<bool(ChatConversationStore&)>& change) {
    bool result = false;
    std::optional<ChatConversationStore::PendingWrite> pending;
    {
        std::lock_guard lock(mutex_);
        result = change(state_.conversations);
        pending = state_.conversations.takePendingWrite();
    }
    if (pending) pending->write();
    return result;
}

std::vector<ChatConversation> ChatClient::getConversationList(
    const std::vector<ChatConversationType>& types) const {
    // The list is returned by value, so the caller holds a snapshot that later changes to the
    // store do not lengthen or reorder.
    std::lock_guard lock(mutex_);
    return state_.conversations.conversations(types);
}

std::optional<ChatConversation> ChatClient::getConversation(ChatConversationType type,
                                                            const std::string& targetId) const {
    std::lock_guard lock(mutex_);
    return state_.conversations.conversation(type, targetId);
}

std::vector<ChatMessage> ChatClient::getLatestMessages(ChatConversationType type, const std::string& targetId,
                                                       size_t count) const {
    std::lock_guard lock(mutex_);
    return state_.conversations.latestMessages(type, targetId, count);
}

bool ChatClient::clearMessages(ChatConversationType type, const std::string& targetId) {
    CallRecorder::shared().record("Chat", "clearMessages", Value::Dictionary{{"targetId", targetId}});
    bool cleared = changeConversations(
        [&](ChatConversationStore& conversations) { return conversations.clearMessages(type, targetId); });
    // Posted after changeConversations has released the lock, so an observer may call the client
    // again. When the store reports that nothing was cleared, no notification goes out.
    if (cleared) {
        NotificationCenter::defaultCenter().postNotificationName(
            conversationClearedNotification, nullptr,
            Value::Dictionary{{"conversationType", static_cast<int>(type)}, {"targetId", targetId}});
    }
    return cleared;
}

bool ChatClient::setConversationToTop(ChatConversationType type, const std::string& targetId, bool top) {
    return changeConversations(
        [&](ChatConversationStore& conversations) { return conversations.setTop(type, targetId, top); });
}

bool ChatClient::setConversationNotificationStatus(ChatConversationType type, const std::string& targetId,
                                                   bool notify) {
    return changeConversations([&](ChatConversationStore& conversations) {
        return conversations.setNotify(type, targetId, notify);
    });
}

bool ChatClient::getConversationNotificationStatus(ChatConversationType type,
                                                   const std::string& targetId) const {
    std::lock_guard lock(mutex_);
    auto conversation = state_.conversations.conversation(type, targetId);
    // A conversation the store does not know counts as notifying, so a first message from someone
    // new is not silenced.
    return !conversation || conversation->notify;
}

// Stores the message as Sending, then hands it to deliver and returns. The returned copy keeps
// that status; the outcome reaches the store, the sent observers and the completion through
// finishSending.
ChatMessage ChatClient::sendMessage(ChatConversationType type, const std::string& targetId,
                                    ChatMessageContentPtr content, SendCompletion completion) {
    CallRecorder::shared().record("Chat", "sendMessage",
                                  Value::Dictionary{{"conversationType", static_cast<int>(type)},
                                                    {"targetId", targetId},
                                                    {"objectName", content ? content->objectName() : ""}});
    // Null content becomes an empty text message, so the uses of content below and in deliver need
    // no check.
    if (!content) content = std::make_shared<ChatTextMessage>();
    ChatMessage message;
    message.conversationType = type;
    message.targetId = targetId;
    message.messageDirection = ChatMessageDirection::Send;
    message.objectName = content->objectName();
    message.content = content;
    message.sentTime = nowMilliseconds();
    message.sentStatus = ChatSentStatus::Sending;
    message.messageUId = randomUUIDString().value_or("");
    std::optional<ChatConversationStore::PendingWrite> pending;
    {
        std::lock_guard lock(mutex_);
        // Comes before the message is stored and encoded, so that both carry the sender. It
        // changes the caller's own content object.
        attachSender(*content);
        // Not connected, the user is still the one whose conversations these are.
        message.senderUserId = !state_.connectedUserId.empty() ? state_.connectedUserId
                               : state_.currentUserInfo        ? state_.currentUserInfo->userId
                                                               : state_.conversationsUserId;
        // The store's copy replaces the local one. finishSending later finds the message by its
        // messageId, which has not been set up to this point.
        message =
            state_.conversations.add(message, persistenceWith(state_.messageTypes, message.objectName), "");
        pending = state_.conversations.takePendingWrite();
    }
    if (pending) pending->write();
    deliver(message, std::move(completion));
    return message;
}

// Returns nothing when the store does not give the message back for sending; nothing is delivered
// then and the completion is not called. The content goes out as stored, without attaching the
// sender again.
std::optional<ChatMessage> ChatClient::resendMessage(const ChatMessage& message, SendCompletion completion) {
    CallRecorder::shared().record(
        "Chat", "resendMessage",
        Value::Dictionary{{"targetId", message.targetId}, {"id", message.messageId}});
    std::optional<ChatMessage> resent;
    changeConversations([&](ChatConversationStore& conversations) {
        resent = conversations.resend(message.conversationType, message.targetId, message.messageId);
        return resent.has_value();
    });
    if (resent) deliver(*resent, std::move(completion));
    return resent;
}

// Chooses the way out. With a relay set, a picture whose address is not on the web goes through
// uploadThenTransmit; everything else is encoded here and goes straight to transmit. The content
// must not be null.
void ChatClient::deliver(const ChatMessage& message, SendCompletion completion) {
    auto picture = std::dynamic_pointer_cast<ChatImageMessage>(message.content);
    bool played;
    {
        std::lock_guard lock(mutex_);
        // With no relay address sending is only played: nothing leaves the device, and transmit
        // counts the message as sent if its size allows. A local picture then needs no upload.
        played = state_.relayURL.empty();
    }
    // A picture on this device's disk is of no use to anyone else: it goes up first.
    if (picture && !played && !isWebAddress(picture->imageUri)) {
        uploadThenTransmit(message, *picture, std::move(completion));
        return;
    }
    transmit(message, message.content->encode(), std::move(completion));
}

void ChatClient::uploadThenTransmit(const ChatMessage& message, const ChatImageMessage& picture,
                                    SendCompletion completion) {
    uint64_t generation;
    {
        std::lock_guard lock(mutex_);
        // Marks whose upload this is. If it is 4 here and another user's conversations are opened
        // meanwhile, generation_ becomes 5 and stillCurrent answers false from then on.
        generation = generation_;
    }
    auto stillCurrent = [this, generation] {
        std::lock_guard lock(mutex_);
        return generation == generation_;
    };
    // The files are read on the client's thread; the upload runs on the main loop, as every
    // asynchronous HTTP call does; the message then goes to the relay from the client's thread.
    post([this, message, kept = picture, completion, stillCurrent]() mutable {
        auto upload = prepareChatPictureUpload(kept);
        std::optional<ChatRelay> relay;
        std::string token;
        {
            std::lock_guard lock(mutex_);
            relay = state_.relay;
            token = state_.token;
        }
        // This already runs on the client's thread, so the failure is recorded directly; the
        // upload's callback below has to post it back there.
        if (!upload || !relay) return finishSending(message, false, completion);
        dispatchMain([this, message, kept, completion, stillCurrent, upload = std::move(*upload),
                      relayURL = relay->baseURL(), token] {
            // Asked before the upload starts and again when it ends, since the user may change
            // during either wait. A stale upload stops without a word: no status is set and the
            // completion is not called, as the message belongs to conversations no longer open.
            if (!stillCurrent()) return;
            uploadChatPicture(
                relayURL, token, upload,
                [this, message, kept, completion, stillCurrent,
                 thumbnail = upload.thumbnail](std::optional<std::string> address) {
                    if (!stillCurrent()) return;
                    if (address) {
                        // The web address goes only into the bytes for the relay. The message
                        // passed along still has its original content, so finishSending reports
                        // the picture as the app gave it.
                        transmit(message, sentChatPictureBytes(kept, *address, thumbnail), completion);
                    } else {
                        post([this, message, completion] { finishSending(message, false, completion); });
                    }
                });
        });
    });
}

// The relay and token are read when the task runs, not when it is queued, so a message that waited
// goes out with the current ones. Bytes over the limit fail before the relay is asked, and a size
// of exactly the limit still passes.
void ChatClient::transmit(const ChatMessage& message, std::string bytes, SendCompletion completion) {
    // What becomes of the message is posted to the main loop before the hold ends.
    post([this, message = message, bytes = std::move(bytes), completion = std::move(completion)]() mutable {
        std::optional<ChatRelay> relay;
        std::string token;
        bool played;
        {
            std::lock_guard lock(mutex_);
            relay = state_.relay;
            token = state_.token;
            played = state_.relayURL.empty();
        }
        // The service takes no message larger than this; it is neither kept nor sent.
        bool sent = bytes.size() <= ChatConversationStore::maximumMessageBytes &&
                    (played || (relay && relay->send(token, message, bytes)));
        finishSending(message, sent, completion);
    });
}

// The store is updated first, so an observer or completion that looks the message up finds its
// final status. The store's answer is ignored: both are told even if the message is gone by then.
// The message is taken by value because its status is changed here.
void ChatClient::finishSending(ChatMessage message, bool sent, const SendCompletion& completion) {
    message.sentStatus = sent ? ChatSentStatus::Sent : ChatSentStatus::Failed;
    changeConversations([&](ChatConversationStore& conversations) {
        return conversations.setSentStatus(message.conversationType, message.targetId, message.messageId,
                                           message.sentStatus);
    });
    tellObservers(&State::sentObservers, message);
    if (completion) completion(message, sent);
}

// The caller must hold mutex_, since this reads state_ without taking it. If attaching is off or
// there is no current user, whatever sender the content already has stays.
void ChatClient::attachSender(ChatMessageContent& content) const {
    if (state_.attachUserInfo && state_.currentUserInfo) content.senderUserInfo = state_.currentUserInfo;
}

// The sender is attached before measuring because it takes part in the encoded size; without it,
// content just under the limit could pass here and fail in transmit. The content keeps that sender
// afterwards. Exactly the limit is not too large, in step with transmit.
bool ChatClient::isTooLargeToSend(ChatMessageContent& content) const {
    {
        std::lock_guard lock(mutex_);
        attachSender(content);
    }
    return content.encode().size() > ChatConversationStore::maximumMessageBytes;
}

ChatMessage ChatClient::sendImageMessage(ChatConversationType type, const std::string& targetId,
                                         std::shared_ptr<ChatImageMessage> content,
                                         SendCompletion completion) {
    // Replaced here because sendMessage would turn null content into a text message, and the kind
    // should stay a picture.
    if (!content) content = std::make_shared<ChatImageMessage>();
    return sendMessage(type, targetId, std::move(content), std::move(completion));
}

void ChatClient::pollRelay() {
    post([this] { fetchFromRelay(); });
}

// Asks for what follows the cursor, flattens the answers into one list and passes both to receive.
// The lock is released before the network calls, so other threads can use the client while the
// relay is slow.
void ChatClient::fetchFromRelay() {
    std::optional<ChatRelay> relay;
    std::string token;
    int64_t after = 0;
    {
        std::lock_guard lock(mutex_);
        if (state_.status != ChatConnectionStatus::Connected) return;
        relay = state_.relay;
        token = state_.token;
        // The numbering, not the bare cursor, decides where to start from, so both are read under
        // the same lock.
        after = state_.relayNumbering.askAfter(state_.conversations.relayCursor());
    }
    if (!relay) return;
    std::vector<ChatRelayNumbering::Answer> poll;
    if (auto batch = relay->messagesAfter(token, after)) {
        poll.push_back({after, std::move(*batch)});
        // An answer judged to be behind leads to a second request from 0. With after at 40, poll
        // then holds the answer for 40 followed by the one for 0; if the second request fails, the
        // first goes on alone.
        if (ChatRelayNumbering::isBehind(poll.back())) {
            if (auto again = relay->messagesAfter(token, 0)) poll.push_back({0, std::move(*again)});
        }
    }
    std::vector<ChatIncomingMessage> incoming;
    for (ChatRelayNumbering::Answer& answer : poll) {
        // Messages are copied, not moved, because poll goes to receive as well and must still hold
        // them.
        for (ChatRelay::Relayed& relayed : answer.batch.messages) incoming.push_back(relayed.message);
    }
    // Also reached when the relay gave no answer, with both lists empty.
    receive(incoming, 0, std::move(poll));
}

// Calling this again replaces the timer. The interval is read once, so a changed relayPollInterval
// takes effect at the next call. mutex_ is released before pollControl_ is taken, so the two are
// not held together here.
void ChatClient::startPolling() {
    std::chrono::milliseconds interval;
    {
        std::lock_guard lock(mutex_);
        interval = state_.relayPollInterval;
    }
    std::lock_guard control(pollControl_);
    // Without this the earlier timer would keep firing beside the new one, with nothing left to
    // cancel it by.
    if (pollTimer_) RunLoop::main().cancel(*pollTimer_);
    // The loop only keeps time: the relay is asked on the client's thread, where the service's
    // library does its network work and delivers what arrives.
    pollTimer_ = RunLoop::main().schedule(
        interval,
        [this] {
            bool due;
            {
                std::lock_guard lock(mutex_);
                // Not every beat leads to a request: the numbering decides, and it is shared with
                // fetchFromRelay, hence the lock. The lock ends before the task is posted.
                due = state_.relayNumbering.tick();
            }
            if (due) post([this] { fetchFromRelay(); });
        },
        interval);
}

// Stopping twice does no harm, as the timer is cleared once cancelled. A fetch already posted
// still runs, and returns early if the client is no longer connected.
void ChatClient::stopPolling() {
    std::lock_guard control(pollControl_);
    if (pollTimer_) RunLoop::main().cancel(*pollTimer_);
    pollTimer_.reset();
}
