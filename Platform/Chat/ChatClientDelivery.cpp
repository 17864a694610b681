// What the chat client delivers on its own thread: connection statuses, received messages with
// their per-message notification, and the questions it asks the app's information sources.

#include "Platform/Chat/ChatClient.h"
#include "Platform/Chat/ChatMessageForm.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/UIApplication.h"

// The new status is stored under mutex_, but the delegate is told only after the lock is released,
// so it may call back into the client without finding the mutex held by this call.
void ChatClient::simulateConnectionStatus(ChatConnectionStatus status) {
    post([this, status] {
        std::shared_ptr<ChatConnectionStatusDelegate> delegate;
        {
            std::lock_guard lock(mutex_);
            state_.status = status;
            // Any status other than Connected empties the user id, so the id does not outlive the
            // connection it belonged to.
            if (status != ChatConnectionStatus::Connected) state_.connectedUserId.clear();
            // The client holds the delegate weakly. The shared pointer taken here keeps it alive
            // through the call below, or is null when the app has let it go.
            delegate = state_.connectionStatusDelegate.lock();
        }
        if (delegate) delegate->onConnectionStatusChanged(status);
    });
}

// Takes the same path as messages from the relay, but passes no poll, so the message is not
// checked against those already held. `left` is what is still to come after this one: with 2,
// receive counts up to 3 and back down, and the delegate is told 2.
void ChatClient::simulateReceivedMessage(ChatIncomingMessage message, int left) {
    post([this, message = std::move(message), left] { receive({message}, left); });
}

// Works in three stages: decoding without the lock, filing everything under one lock, then writing
// and notifying with the lock released. The vectors built on the way run parallel to
// incomingMessages, so index i means the same message in all of them and each turn of the loop
// must add to every one.
void ChatClient::receive(const std::vector<ChatIncomingMessage>& incomingMessages, int left,
                         const std::optional<std::vector<ChatRelayNumbering::Answer>>& poll) {
    // Whether they arrive while the application is active, as they arrive: the app hears of them at
    // once, and the main loop would look only after it has.
    bool active = UIApplication::sharedApplication().applicationState() == UIApplicationState::Active;
    // Read once for the whole batch, so all messages without a time of their own share one
    // sentTime.
    const int64_t receivedAt = Date::now().millisecondsSince1970();
    std::vector<ChatMessage> messages;
    std::vector<ChatPersistence> persistences;
    std::vector<ChatMessageDigest> digests;
    // A message larger than the service takes is no one's to read: it is not even decoded, and
    // only its place in the relay's order is kept.
    std::vector<bool> tooLarge;
    for (const ChatIncomingMessage& incoming : incomingMessages) {
        ChatMessage message;
        message.conversationType = incoming.conversationType;
        message.targetId = incoming.targetId;
        message.messageDirection = ChatMessageDirection::Receive;
        message.senderUserId = incoming.senderUserId;
        message.objectName = incoming.objectName;
        // A message without a time of its own still takes its place among the others: it is as
        // new as its arrival.
        message.sentTime = incoming.sentTime.value_or(receivedAt);
        message.timeOfReceipt = !incoming.sentTime;
        // A message of exactly the maximum size is still accepted.
        tooLarge.push_back(incoming.bytes.size() > ChatConversationStore::maximumMessageBytes);
        if (tooLarge.back()) {
            logLine("A chat message of " + std::to_string(incoming.bytes.size()) + " bytes was dropped.");
            // The placeholder keeps content non-null, since titleFor looks into it without a
            // check. With persistence None the store gives the message an id but keeps nothing of
            // it.
            message.content = std::make_shared<ChatUnknownMessage>(incoming.objectName);
            persistences.push_back(ChatPersistence::None);
            digests.push_back(chatMessageDigest(message, incoming.bytes));
        } else {
            message.content = decode(incoming.objectName, incoming.bytes);
            persistences.push_back(persistenceOf(incoming.objectName));
            // The digest is taken over the content encoded again, not over the bytes as they
            // arrived, because the store digests that same encoding in keep and holds. Two byte
            // strings may decode to the same content.
            digests.push_back(chatMessageDigest(message, message.content->encode()));
        }
        messages.push_back(std::move(message));
    }
    std::optional<ChatConversationStore::PendingWrite> pending;
    std::vector<ChatMessage> heard;
    {
        std::lock_guard lock(mutex_);
        ChatConversationStore& store = state_.conversations;
        // Without a poll there is nothing to compare with, and every message counts as new.
        std::vector<bool> fresh(messages.size(), true);
        if (poll) {
            // The callback answers for message i while mutex_ is already held, so it goes straight
            // to the store. `accounted` is the number of equal copies that do not count: with 1, a
            // single equal kept message is not enough and a second is needed.
            fresh = state_.relayNumbering.read(
                *poll, digests, store.relayCursor(), [&](size_t i, size_t accounted) {
                    return store.holds(messages[i], persistences[i], accounted);
                });
        }
        for (size_t i = 0; i < messages.size(); ++i) {
            if (!fresh[i]) continue;
            // Worked out before add, which moves the message away.
            std::string title = titleFor(messages[i]);
            ChatMessage stored = store.add(std::move(messages[i]), persistences[i], title);
            // A message that was too large has passed through add, but the app does not hear of it
            // and it does not count in `left`.
            if (!tooLarge[i]) heard.push_back(std::move(stored));
        }
        // The cursor moves under the same lock that filed the messages, so the snapshot taken next
        // holds both. A cursor saved without its messages would let the relay pass over them for
        // good.
        if (poll) store.advanceRelayCursor(state_.relayNumbering.askAfter(store.relayCursor()));
        pending = store.takePendingWrite();
    }
    // The disk is reached with the mutex released, so a slow write does not hold up other users of
    // the state, and before the delivery, so that the write has been tried by the time the app
    // hears of the messages.
    if (pending) pending->write();
    // With 3 messages heard and 0 still to come, the delegate is told 2, 1 and 0, so 0 marks the
    // last one. Skipped messages are not counted.
    left += static_cast<int>(heard.size());
    for (const ChatMessage& message : heard) {
        deliverReceived(message, --left);
        announce(message, active);
    }
}

// Reads the caches without locking, so the caller must hold mutex_. An empty result makes the
// store title a new conversation with its target id.
std::string ChatClient::titleFor(const ChatMessage& message) const {
    // A new conversation is titled with what the client knows of the other side.
    if (message.conversationType == ChatConversationType::Group) {
        auto group = state_.groupInfoCache.find(message.targetId);
        return group != state_.groupInfoCache.end() ? group->second.groupName : "";
    }
    if (auto user = state_.userInfoCache.find(message.targetId); user != state_.userInfoCache.end())
        return user->second.name;
    // The information carried by a message describes its sender, so it names the conversation only
    // when the sender is also the target.
    if (message.content->senderUserInfo && message.targetId == message.senderUserId)
        return message.content->senderUserInfo->name;
    return "";
}

// Posts a local notification for a received private or group message that came while the
// application was not active, unless the conversation is muted or the delegate handles it.
void ChatClient::announce(const ChatMessage& message, bool active) {
    bool chat = message.conversationType == ChatConversationType::Private ||
                message.conversationType == ChatConversationType::Group;
    if (active || !chat || message.messageDirection != ChatMessageDirection::Receive) return;
    std::string senderName;
    uint64_t generation;
    {
        std::lock_guard lock(mutex_);
        // A conversation the store does not hold is not muted, so a message that is not kept can
        // still be announced.
        if (auto c = state_.conversations.conversation(message.conversationType, message.targetId);
            c && !c->notify)
            return;
        // Noted now and compared on the main loop: if generation_ has moved on by then, the
        // notification belongs to an earlier state and is dropped.
        generation = generation_;
        // The name in the message goes before the cached one. If the one chosen is empty, or there
        // is neither, the user id is shown instead.
        if (message.content->senderUserInfo) {
            senderName = message.content->senderUserInfo->name;
        } else if (auto user = state_.userInfoCache.find(message.senderUserId);
                   user != state_.userInfoCache.end()) {
            senderName = user->second.name;
        }
    }
    if (senderName.empty()) senderName = message.senderUserId;
    // A sender "Ann" and a digest "hi" give "Ann:hi".
    std::string body = senderName + ":" + message.content->conversationDigest();
    Value userInfo = Value::Dictionary{
        {"rc", Value::Dictionary{
                   {"cType", message.conversationType == ChatConversationType::Group ? "GRP" : "PR"}}}};
    // The delegate is the app's, asked on the main loop.
    dispatchMain([this, message, senderName, body, userInfo, generation] {
        std::shared_ptr<ChatReceiveMessageDelegate> delegate;
        {
            std::lock_guard lock(mutex_);
            if (generation != generation_) return;
            delegate = state_.receiveDelegate.lock();
        }
        // A delegate that returns true has taken over the notification, so none is posted here.
        if (delegate && delegate->handlesLocalNotification(message, senderName)) return;
        postLocalNotification(body, userInfo);
    });
}

// The delegate hears of the message before the observers do, and both are called without the lock.
void ChatClient::deliverReceived(const ChatMessage& message, int left) {
    std::shared_ptr<ChatReceiveMessageDelegate> delegate;
    {
        std::lock_guard lock(mutex_);
        delegate = state_.receiveDelegate.lock();
    }
    if (delegate) delegate->onReceived(message, left);
    tellObservers(&State::messageObservers, message);
}

// The member pointer picks which observer map of State is served. The ids are gathered first, so
// an observer added during the round waits for the next message.
void ChatClient::tellObservers(std::map<MessageObserverId, MessageObserver> State::*observers,
                               const ChatMessage& message) {
    std::vector<MessageObserverId> observerIds;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [id, observer] : state_.*observers) observerIds.push_back(id);
    }
    // Looked up one by one: an observer may remove another while the notification goes round.
    for (MessageObserverId id : observerIds) {
        MessageObserver observer;
        {
            std::lock_guard lock(mutex_);
            auto it = (state_.*observers).find(id);
            if (it == (state_.*observers).end()) continue;
            // A copy is called, not the map's own entry, so an observer may remove even itself
            // while it runs.
            observer = it->second;
        }
        observer(message);
    }
}

template <class Source, class Info>
void ChatClient::askSource(std::weak_ptr<Source> State::*sourceMember,
                           std::function<void(Source&, std::function<void(std::optional<Info>)>)> ask,
                           std::function<void(State&, const Info&)> remember,
                           std::function<void(std::optional<Info>)> onAnswer) {
    // The common path of the three requests below: pick the source, ask it, remember its answer
    // under the lock, write what changed, then pass the answer on. `ask` and `remember` must be
    // callable, while `onAnswer` may be empty. Without a source the answer is nullopt.
    post([this, sourceMember, ask = std::move(ask), remember = std::move(remember),
          onAnswer = std::move(onAnswer)] {
        std::shared_ptr<Source> source;
        uint64_t generation;
        {
            std::lock_guard lock(mutex_);
            source = (state_.*sourceMember).lock();
            generation = generation_;
        }
        if (!source) {
            if (onAnswer) onAnswer(std::nullopt);
            return;
        }
        // The source may answer within the call or later, so the state is locked afresh and the
        // generation compared. An answer from an earlier generation is dropped whole: it is
        // neither remembered nor passed to onAnswer.
        ask(*source, [this, generation, remember, onAnswer](std::optional<Info> info) {
            std::optional<ChatConversationStore::PendingWrite> pending;
            {
                std::lock_guard lock(mutex_);
                if (generation != generation_) return;
                // `remember` runs with mutex_ held, so it must work on the State it is given and
                // not call methods that lock.
                if (info) remember(state_, *info);
                pending = state_.conversations.takePendingWrite();
            }
            if (pending) pending->write();
            if (onAnswer) onAnswer(std::move(info));
        });
    });
}

// An answer updates the cache, the sender's name and the title of the private conversation with
// that user. setTitle makes no conversation where there is none, and passes over an empty name.
void ChatClient::requestUserInfo(const std::string& userId, ChatUserInfoCompletion onAnswer) {
    askSource<ChatUserInfoDataSource, ChatUserInfo>(
        &State::userInfoSource,
        [userId](ChatUserInfoDataSource& source, ChatUserInfoCompletion answer) {
            source.getUserInfo(userId, std::move(answer));
        },
        [userId](State& state, const ChatUserInfo& info) {
            state.userInfoCache[userId] = info;
            state.conversations.rememberSenderName(userId, info.name);
            // Kept with the conversation, so that it is titled without the source too.
            state.conversations.setTitle(ChatConversationType::Private, userId, info.name);
        },
        std::move(onAnswer));
}

void ChatClient::requestGroupInfo(const std::string& groupId, ChatGroupInfoCompletion onAnswer) {
    askSource<ChatGroupInfoDataSource, ChatGroupInfo>(
        &State::groupInfoSource,
        [groupId](ChatGroupInfoDataSource& source, ChatGroupInfoCompletion answer) {
            source.getGroupInfo(groupId, std::move(answer));
        },
        [groupId](State& state, const ChatGroupInfo& info) {
            state.groupInfoCache[groupId] = info;
            state.conversations.setTitle(ChatConversationType::Group, groupId, info.groupName);
        },
        std::move(onAnswer));
}

// Unlike the other two requests this one sets no title, since a member's name is not the name of
// the group.
void ChatClient::requestGroupMemberInfo(const std::string& userId, const std::string& groupId,
                                        ChatUserInfoCompletion onAnswer) {
    askSource<ChatGroupMemberInfoDataSource, ChatUserInfo>(
        &State::groupMemberInfoSource,
        [userId, groupId](ChatGroupMemberInfoDataSource& source, ChatUserInfoCompletion answer) {
            source.getUserInfo(userId, groupId, std::move(answer));
        },
        [userId, groupId](State& state, const ChatUserInfo& info) {
            // The group comes first in the key, although the user comes first in the parameters.
            // cachedGroupMemberInfo must build its key in the same order.
            state.groupMemberInfoCache[{groupId, userId}] = info;
            state.conversations.rememberSenderName(userId, info.name);
        },
        std::move(onAnswer));
}

// Returns a copy of what an earlier request brought, without asking the source.
std::optional<ChatUserInfo> ChatClient::cachedUserInfo(const std::string& userId) const {
    std::lock_guard lock(mutex_);
    auto it = state_.userInfoCache.find(userId);
    if (it == state_.userInfoCache.end()) return std::nullopt;
    return it->second;
}

// Tries the cached information, then the name the store remembers, then the current user's own. An
// empty name in the cache does not end the search, so a name learnt from a message can still be
// found.
std::optional<std::string> ChatClient::senderName(const std::string& userId) const {
    std::lock_guard lock(mutex_);
    if (auto it = state_.userInfoCache.find(userId);
        it != state_.userInfoCache.end() && !it->second.name.empty())
        return it->second.name;
    if (auto name = state_.conversations.senderName(userId)) return name;
    const auto& self = state_.currentUserInfo;
    // An empty id is refused here, as it would otherwise match a current user whose own id is
    // empty.
    if (self && !userId.empty() && self->userId == userId && !self->name.empty()) return self->name;
    return std::nullopt;
}

std::optional<ChatGroupInfo> ChatClient::cachedGroupInfo(const std::string& groupId) const {
    std::lock_guard lock(mutex_);
    auto it = state_.groupInfoCache.find(groupId);
    if (it == state_.groupInfoCache.end()) return std::nullopt;
    return it->second;
}

std::optional<ChatUserInfo> ChatClient::cachedGroupMemberInfo(const std::string& userId,
                                                              const std::string& groupId) const {
    std::lock_guard lock(mutex_);
    auto it = state_.groupMemberInfoCache.find({groupId, userId});
    if (it == state_.groupMemberInfoCache.end()) return std::nullopt;
    return it->second;
}
