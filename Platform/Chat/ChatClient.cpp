#include "Platform/Chat/ChatClient.h"

#include <algorithm>

#include "Platform/Components/CallRecorder.h"
#include "Platform/Foundation/RunLoop.h"

namespace {

// The key under which the service puts its own extras into a push payload.
const char* const kPushExtrasKey = "rc";
const char* const kLaunchOptionsRemoteNotificationKey = "UIApplicationLaunchOptionsRemoteNotificationKey";

constexpr ComponentCalls kChatCalls{"Chat"};

}  // namespace

ChatClient& ChatClient::shared() {
    static ChatClient client;
    return client;
}

ChatClient::ChatClient() {
    // Made first, the main loop that keeps the relay's poll timer goes after the client.
    RunLoop::main();
}

ChatClient::~ChatClient() {
    stopPolling();
    thread_.stop();
    stopPolling();
}

void ChatClient::initWithAppKey(const std::string& appKey) {
    kChatCalls.record("initWithAppKey", Value::Dictionary{{"appKey", appKey}});
    {
        std::lock_guard lock(mutex_);
        state_.appKey = appKey;
    }
    openRememberedConversations();
}

std::string ChatClient::appKey() const {
    std::lock_guard lock(mutex_);
    return state_.appKey;
}

void ChatClient::registerMessageType(const ChatMessageType& type) {
    kChatCalls.record("registerMessageType", Value::Dictionary{{"objectName", type.objectName},
                                                               {"flag", static_cast<int>(type.persistence)}});
    std::lock_guard lock(mutex_);
    auto& types = state_.messageTypes;
    std::erase_if(types, [&](const ChatMessageType& known) { return known.objectName == type.objectName; });
    types.push_back(type);
    // Stored messages of the kind may have been read before it was known.
    state_.conversations.redecode(type.objectName, [&type](const std::string&, const std::string& bytes) {
        ChatMessageContentPtr content = type.make ? type.make() : nullptr;
        if (!content) content = std::make_shared<ChatUnknownMessage>(type.objectName);
        content->decode(bytes);
        return content;
    });
}

bool ChatClient::isMessageTypeRegistered(const std::string& objectName) const {
    std::lock_guard lock(mutex_);
    return std::any_of(state_.messageTypes.begin(), state_.messageTypes.end(),
                       [&](const ChatMessageType& type) { return type.objectName == objectName; });
}

void ChatClient::setRelayURL(const std::string& baseURL) {
    kChatCalls.record("setRelayURL", Value::Dictionary{{"url", baseURL}});
    std::lock_guard lock(mutex_);
    state_.relayURL = baseURL;
}

void ChatClient::setRelayPollInterval(std::chrono::milliseconds interval) {
    std::lock_guard lock(mutex_);
    state_.relayPollInterval = interval;
}

void ChatClient::loadLocationMessageType() {
    kChatCalls.record("loadLocationMessageType");
}

std::string ChatClient::localizedString(const std::string& key) const {
    static const std::map<std::string, std::string> texts = {{"LocalNotificationShow", "查看"},
                                                             {"IsDeleteHistoryMsg", "确定删除聊天记录吗？"},
                                                             {"Cancel", "取消"},
                                                             {"OK", "确定"}};
    auto it = texts.find(key);
    return it == texts.end() ? std::string() : it->second;
}

void ChatClient::setLocalNotificationPoster(LocalNotificationPoster poster) {
    kChatCalls.record("setLocalNotificationPoster");
    std::lock_guard lock(mutex_);
    state_.localNotificationPoster = std::move(poster);
}

void ChatClient::postLocalNotification(const std::string& body, const Value& userInfo) {
    LocalNotificationPoster poster;
    {
        std::lock_guard lock(mutex_);
        poster = state_.localNotificationPoster;
    }
    if (poster) {
        poster(body, userInfo);
    } else {
        kChatCalls.record("postLocalNotification", Value::Dictionary{{"body", body}, {"userInfo", userInfo}});
    }
}

void ChatClient::setGlobalConversationPortraitSize(ChatPortraitSize size) {
    kChatCalls.record("setGlobalConversationPortraitSize",
                      Value::Dictionary{{"width", size.width}, {"height", size.height}});
    std::lock_guard lock(mutex_);
    state_.conversationPortraitSize = size;
}

ChatPortraitSize ChatClient::globalConversationPortraitSize() const {
    std::lock_guard lock(mutex_);
    return state_.conversationPortraitSize;
}

void ChatClient::setGlobalConversationAvatarStyle(ChatPortraitStyle style) {
    kChatCalls.record("setGlobalConversationAvatarStyle",
                      Value::Dictionary{{"style", static_cast<int>(style)}});
    std::lock_guard lock(mutex_);
    state_.conversationAvatarStyle = style;
}

ChatPortraitStyle ChatClient::globalConversationAvatarStyle() const {
    std::lock_guard lock(mutex_);
    return state_.conversationAvatarStyle;
}

void ChatClient::setGlobalMessageAvatarStyle(ChatPortraitStyle style) {
    kChatCalls.record("setGlobalMessageAvatarStyle", Value::Dictionary{{"style", static_cast<int>(style)}});
    std::lock_guard lock(mutex_);
    state_.messageAvatarStyle = style;
}

ChatPortraitStyle ChatClient::globalMessageAvatarStyle() const {
    std::lock_guard lock(mutex_);
    return state_.messageAvatarStyle;
}

void ChatClient::setEnableMessageAttachUserInfo(bool enabled) {
    kChatCalls.record("setEnableMessageAttachUserInfo", Value::Dictionary{{"enabled", enabled}});
    std::lock_guard lock(mutex_);
    state_.attachUserInfo = enabled;
}

bool ChatClient::enableMessageAttachUserInfo() const {
    std::lock_guard lock(mutex_);
    return state_.attachUserInfo;
}

void ChatClient::setDisableMessageAlertSound(bool disabled) {
    kChatCalls.record("setDisableMessageAlertSound", Value::Dictionary{{"disabled", disabled}});
    std::lock_guard lock(mutex_);
    state_.alertSoundDisabled = disabled;
}

bool ChatClient::disableMessageAlertSound() const {
    std::lock_guard lock(mutex_);
    return state_.alertSoundDisabled;
}

void ChatClient::setConnectionStatusDelegate(std::weak_ptr<ChatConnectionStatusDelegate> delegate) {
    kChatCalls.record("setConnectionStatusDelegate");
    std::lock_guard lock(mutex_);
    state_.connectionStatusDelegate = std::move(delegate);
}

void ChatClient::setReceiveMessageDelegate(std::weak_ptr<ChatReceiveMessageDelegate> delegate) {
    kChatCalls.record("setReceiveMessageDelegate");
    std::lock_guard lock(mutex_);
    state_.receiveDelegate = std::move(delegate);
}

void ChatClient::setUserInfoDataSource(std::weak_ptr<ChatUserInfoDataSource> source) {
    kChatCalls.record("setUserInfoDataSource");
    std::lock_guard lock(mutex_);
    state_.userInfoSource = std::move(source);
}

void ChatClient::setGroupInfoDataSource(std::weak_ptr<ChatGroupInfoDataSource> source) {
    kChatCalls.record("setGroupInfoDataSource");
    std::lock_guard lock(mutex_);
    state_.groupInfoSource = std::move(source);
}

void ChatClient::setGroupMemberInfoDataSource(std::weak_ptr<ChatGroupMemberInfoDataSource> source) {
    kChatCalls.record("setGroupMemberInfoDataSource");
    std::lock_guard lock(mutex_);
    state_.groupMemberInfoSource = std::move(source);
}

ChatClient::MessageObserverId ChatClient::addMessageObserver(MessageObserver observer) {
    kChatCalls.record("addMessageObserver");
    std::lock_guard lock(mutex_);
    MessageObserverId id = state_.nextObserverId++;
    state_.messageObservers.emplace(id, std::move(observer));
    return id;
}

ChatClient::MessageObserverId ChatClient::addSentMessageObserver(MessageObserver observer) {
    std::lock_guard lock(mutex_);
    MessageObserverId id = state_.nextObserverId++;
    state_.sentObservers.emplace(id, std::move(observer));
    return id;
}

void ChatClient::removeMessageObserver(MessageObserverId id) {
    kChatCalls.record("removeMessageObserver");
    MessageObserver removed;
    {
        std::lock_guard lock(mutex_);
        for (auto* observers : {&state_.messageObservers, &state_.sentObservers}) {
            auto it = observers->find(id);
            if (it == observers->end()) continue;
            removed = std::move(it->second);
            observers->erase(it);
        }
        if (!removed) return;
    }
    thread_.awaitRunningTask();
}

void ChatClient::post(ComponentThread::Task task) {
    thread_.post([task = std::move(task), awaited = RunLoop::main().awaitWork()] { task(); });
}

void ChatClient::connectWithToken(const std::string& token, ConnectSuccess success, ConnectError error,
                                  ConnectTokenIncorrect tokenIncorrect) {
    kChatCalls.record("connectWithToken", Value::Dictionary{{"token", token}});
    post([this, token, success = std::move(success), error = std::move(error),
          tokenIncorrect = std::move(tokenIncorrect)] {
        deliverConnectOutcome(token, success, error, tokenIncorrect);
    });
}

void ChatClient::deliverConnectOutcome(const std::string& token, const ConnectSuccess& success,
                                       const ConnectError& error,
                                       const ConnectTokenIncorrect& tokenIncorrect) {
    std::string relayURL;
    {
        std::lock_guard lock(mutex_);
        relayURL = state_.relayURL;
    }
    // A relay names the user of the token; without one, or when it does not answer, the
    // scripted outcome stands.
    std::optional<ChatRelay> relay;
    std::optional<std::string> relayedUser;
    if (!relayURL.empty() && !token.empty()) {
        relay.emplace(relayURL);
        relayedUser = relay->connect(token);
    }
    ChatConnectOutcome outcome;
    {
        std::lock_guard lock(mutex_);
        if (relayedUser) {
            outcome = ChatConnectOutcome::connected(*relayedUser);
        } else if (auto it = state_.scriptedConnects.find(token); it != state_.scriptedConnects.end()) {
            outcome = it->second;
        } else if (!token.empty()) {
            outcome = state_.otherTokensConnect;
        }
        if (outcome.kind == ChatConnectOutcome::Kind::Connected) {
            state_.status = ChatConnectionStatus::Connected;
            state_.connectedUserId = outcome.userId;
            state_.token = token;
            state_.relay = relayedUser ? relay : std::nullopt;
        } else {
            state_.status = ChatConnectionStatus::Unconnected;
            state_.connectedUserId.clear();
            state_.relay.reset();
        }
    }
    switch (outcome.kind) {
        case ChatConnectOutcome::Kind::Connected:
            openConversations(outcome.userId);
            if (success) success(outcome.userId);
            if (relayedUser) {
                fetchFromRelay();
                startPolling();
            }
            break;
        case ChatConnectOutcome::Kind::Error:
            if (error) error(outcome.errorCode);
            break;
        case ChatConnectOutcome::Kind::TokenIncorrect:
            if (tokenIncorrect) tokenIncorrect();
            break;
    }
}

void ChatClient::disconnect() {
    kChatCalls.record("disconnect");
    stopPolling();
    std::lock_guard lock(mutex_);
    state_.status = ChatConnectionStatus::Unconnected;
    state_.connectedUserId.clear();
    state_.relay.reset();
}

void ChatClient::logout() {
    kChatCalls.record("logout");
    stopPolling();
    std::lock_guard lock(mutex_);
    forgetUserRecords();
    state_.status = ChatConnectionStatus::Unconnected;
    state_.connectedUserId.clear();
    state_.token.clear();
    state_.currentUserInfo.reset();
    state_.relay.reset();
    state_.conversations.close();
    state_.conversationsUserId.clear();
    state_.relayNumbering = {};
    forgetUser();
}

ChatConnectionStatus ChatClient::connectionStatus() const {
    std::lock_guard lock(mutex_);
    return state_.status;
}

std::string ChatClient::connectedUserId() const {
    std::lock_guard lock(mutex_);
    return state_.connectedUserId;
}

void ChatClient::setCurrentUserInfo(const ChatUserInfo& info) {
    kChatCalls.record(
        "setCurrentUserInfo",
        Value::Dictionary{{"userId", info.userId}, {"name", info.name}, {"portraitUri", info.portraitUri}});
    bool connected;
    {
        std::lock_guard lock(mutex_);
        state_.currentUserInfo = info;
        connected = state_.status == ChatConnectionStatus::Connected;
    }
    // Signed in without a connection: this user's conversations, never the last one's.
    if (!connected) openConversations(info.userId);
}

std::optional<ChatUserInfo> ChatClient::currentUserInfo() const {
    std::lock_guard lock(mutex_);
    return state_.currentUserInfo;
}

void ChatClient::setDeviceToken(const std::string& token) {
    kChatCalls.record("setDeviceToken", Value::Dictionary{{"token", token}});
    std::lock_guard lock(mutex_);
    state_.deviceToken = token;
}

std::string ChatClient::deviceToken() const {
    std::lock_guard lock(mutex_);
    return state_.deviceToken;
}

void ChatClient::recordLaunchOptions(const Value& launchOptions) {
    kChatCalls.record("recordLaunchOptions", Value::Dictionary{{"launchOptions", launchOptions}});
}

void ChatClient::recordLocalNotificationEvent(const Value& notification) {
    kChatCalls.record("recordLocalNotificationEvent", Value::Dictionary{{"notification", notification}});
}

void ChatClient::recordRemoteNotificationEvent(const Value& userInfo) {
    kChatCalls.record("recordRemoteNotificationEvent", Value::Dictionary{{"userInfo", userInfo}});
}

Value ChatClient::remotePushExtras(const Value& userInfo) const {
    const Value& extras = userInfo[kPushExtrasKey];
    return extras.isDictionary() ? extras : Value();
}

Value ChatClient::launchPushExtras(const Value& launchOptions) const {
    return remotePushExtras(launchOptions[kLaunchOptionsRemoteNotificationKey]);
}

int ChatClient::totalUnreadCount() const {
    return unreadCount(
        {ChatConversationType::Private, ChatConversationType::Group, ChatConversationType::System});
}

int ChatClient::unreadCount(const std::vector<ChatConversationType>& types) const {
    std::lock_guard lock(mutex_);
    return state_.conversations.unreadCount(types);
}

int ChatClient::unreadCount(ChatConversationType type, const std::string& targetId) const {
    std::lock_guard lock(mutex_);
    return state_.conversations.unreadCount(type, targetId);
}

void ChatClient::scriptConnectForOtherTokens(ChatConnectOutcome outcome) {
    std::lock_guard lock(mutex_);
    state_.otherTokensConnect = std::move(outcome);
}

void ChatClient::scriptConnect(const std::string& token, ChatConnectOutcome outcome) {
    std::lock_guard lock(mutex_);
    state_.scriptedConnects[token] = std::move(outcome);
}

void ChatClient::setUnreadCount(ChatConversationType type, const std::string& targetId, int count) {
    changeConversations([&](ChatConversationStore& conversations) {
        conversations.setUnreadCount(type, targetId, count);
        return true;
    });
}

void ChatClient::reset() {
    stopPolling();
    thread_.stop();
    // A connection that was under way may have started polling again meanwhile.
    stopPolling();
    State forgotten;
    std::lock_guard lock(mutex_);
    ++generation_;
    std::swap(state_, forgotten);
}
