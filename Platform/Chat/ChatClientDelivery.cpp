// What the chat client delivers on its own thread: connection statuses, received messages with
// their per-message notification, and the questions it asks the app's information sources.

#include "Platform/Chat/ChatClient.h"

void ChatClient::simulateConnectionStatus(ChatConnectionStatus status) {
    thread_.post([this, status] {
        std::shared_ptr<ChatConnectionStatusDelegate> delegate;
        {
            std::lock_guard lock(mutex_);
            state_.status = status;
            if (status != ChatConnectionStatus::Connected) state_.connectedUserId.clear();
            delegate = state_.connectionStatusDelegate.lock();
        }
        if (delegate) delegate->onConnectionStatusChanged(status);
    });
}

void ChatClient::simulateReceivedMessage(ChatMessage message, int left) {
    {
        std::lock_guard lock(mutex_);
        if (message.messageId == 0) message.messageId = state_.nextMessageId++;
    }
    thread_.post([this, message = std::move(message), left] { deliverReceived(message, left); });
}

void ChatClient::deliverReceived(const ChatMessage& message, int left) {
    std::shared_ptr<ChatReceiveMessageDelegate> delegate;
    std::vector<MessageObserverId> observerIds;
    {
        std::lock_guard lock(mutex_);
        delegate = state_.receiveDelegate.lock();
        for (const auto& [id, observer] : state_.messageObservers) observerIds.push_back(id);
    }
    if (delegate) delegate->onReceived(message, left);
    // Looked up one by one: an observer may remove another while the notification goes round.
    for (MessageObserverId id : observerIds) {
        MessageObserver observer;
        {
            std::lock_guard lock(mutex_);
            auto it = state_.messageObservers.find(id);
            if (it == state_.messageObservers.end()) continue;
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
    thread_.post([this, sourceMember, ask = std::move(ask), remember = std::move(remember),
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
        ask(*source, [this, generation, remember, onAnswer](std::optional<Info> info) {
            {
                std::lock_guard lock(mutex_);
                if (generation != generation_) return;
                if (info) remember(state_, *info);
            }
            if (onAnswer) onAnswer(std::move(info));
        });
    });
}

void ChatClient::requestUserInfo(const std::string& userId, ChatUserInfoCompletion onAnswer) {
    askSource<ChatUserInfoDataSource, ChatUserInfo>(
        &State::userInfoSource,
        [userId](ChatUserInfoDataSource& source, ChatUserInfoCompletion answer) {
            source.getUserInfo(userId, std::move(answer));
        },
        [userId](State& state, const ChatUserInfo& info) { state.userInfoCache[userId] = info; },
        std::move(onAnswer));
}

void ChatClient::requestGroupInfo(const std::string& groupId, ChatGroupInfoCompletion onAnswer) {
    askSource<ChatGroupInfoDataSource, ChatGroupInfo>(
        &State::groupInfoSource,
        [groupId](ChatGroupInfoDataSource& source, ChatGroupInfoCompletion answer) {
            source.getGroupInfo(groupId, std::move(answer));
        },
        [groupId](State& state, const ChatGroupInfo& info) { state.groupInfoCache[groupId] = info; },
        std::move(onAnswer));
}

void ChatClient::requestGroupMemberInfo(const std::string& userId, const std::string& groupId,
                                        ChatUserInfoCompletion onAnswer) {
    askSource<ChatGroupMemberInfoDataSource, ChatUserInfo>(
        &State::groupMemberInfoSource,
        [userId, groupId](ChatGroupMemberInfoDataSource& source, ChatUserInfoCompletion answer) {
            source.getUserInfo(userId, groupId, std::move(answer));
        },
        [userId, groupId](State& state, const ChatUserInfo& info) {
            state.groupMemberInfoCache[{groupId, userId}] = info;
        },
        std::move(onAnswer));
}

std::optional<ChatUserInfo> ChatClient::cachedUserInfo(const std::string& userId) const {
    std::lock_guard lock(mutex_);
    auto it = state_.userInfoCache.find(userId);
    if (it == state_.userInfoCache.end()) return std::nullopt;
    return it->second;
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
