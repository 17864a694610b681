#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Platform/Chat/ChatBuiltInContents.h"
#include "Platform/Chat/ChatConversationStore.h"
#include "Platform/Chat/ChatDelegates.h"
#include "Platform/Chat/ChatMessageContent.h"
#include "Platform/Chat/ChatRelay.h"
#include "Platform/Chat/ChatRelayNumbering.h"
#include "Platform/Chat/ChatTypes.h"
#include "Platform/Components/ComponentThread.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Value.h"

// The instant-messaging client: one per process. It keeps the connection state, the kinds of
// message content it knows (its own and those the app registers), delegates and information
// sources, the conversations of its user (in a file of that user's own in the data directory)
// and the device token, and records every call the app makes in CallRecorder (component "Chat").
//
// Its user is the one it last connected as, until logout; while not connected, the one the app
// names with setCurrentUserInfo(). Their stored conversations open when the app sets the client
// up, so that they list and read whatever the connection: a connection that fails leaves them
// as they are, and one that succeeds goes on from them. The records its information sources
// answered are its user's alone: they go at logout and when another user's conversations open.
//
// Like the service's own library it delivers on a thread of its own: connection outcomes,
// connection statuses, received messages and information requests all run there, one at a
// time, in order. A received or sent message is stored in its conversation before anyone hears
// of it. A message received while the application is not active is announced by a local
// notification unless the receive delegate handles it.
//
// With a relay (ChatRelay) the connected client asks it for new messages at connect and every
// poll interval, on a timer of the main loop (so the poll follows Clock), or less often while the
// relay's answers make no progress, and posts there what the user sends; what it believes of the
// relay's numbering is ChatRelayNumbering's. The messages of one poll are stored in one write
// before the first is heard of. Tests play the service instead: they script connection outcomes
// per token, fire statuses, hand in received messages as object name plus bytes and set unread
// counts.
//
//   auto& chat = ChatClient::shared();
//   chat.scriptConnect("t1", ChatConnectOutcome::connected("u1"));
//   chat.connectWithToken("t1", [](const std::string& userId) { /* client thread */ }, {}, {});
class ChatClient {
public:
    using ConnectSuccess = std::function<void(const std::string& userId)>;
    using ConnectError = std::function<void(int errorCode)>;
    using ConnectTokenIncorrect = std::function<void()>;
    // The per-message notification: every received message, after the receive delegate.
    using MessageObserver = std::function<void(const ChatMessage&)>;
    using MessageObserverId = uint64_t;
    // Posts a local notification; the app may put its own in place of the client's.
    using LocalNotificationPoster = std::function<void(const std::string& body, const Value& userInfo)>;

    static ChatClient& shared();
    ~ChatClient();
    ChatClient(const ChatClient&) = delete;
    ChatClient& operator=(const ChatClient&) = delete;

    // Called on the client's thread once the relay has (or has not) taken a sent message.
    using SendCompletion = std::function<void(const ChatMessage& message, bool sent)>;

    // Short enough that a message waiting at the relay shows within a scripted visit's wait.
    static constexpr std::chrono::milliseconds defaultRelayPollInterval{1000};
    // The record of whose conversations are opened at launch names one user: a larger file is no
    // record of ours, and is not read.
    static constexpr size_t maximumUserRecordSize = 64 * 1024;

    // Set-up; opens the stored conversations of the client's user.
    void initWithAppKey(const std::string& appKey);
    std::string appKey() const;
    // A kind of the app's own; registered before connecting. The client's own kinds are always known.
    void registerMessageType(const ChatMessageType& type);
    bool isMessageTypeRegistered(const std::string& objectName) const;
    // The relay to connect through; empty for none. Takes effect at the next connection.
    void setRelayURL(const std::string& baseURL);
    void setRelayPollInterval(std::chrono::milliseconds interval);
    void loadLocationMessageType();
    void setLocalNotificationPoster(LocalNotificationPoster poster);
    // The client's texts for the user, by key ("LocalNotificationShow"); empty for an unknown key.
    std::string localizedString(const std::string& key) const;
    // The client's own posting path: the installed poster, or the client's presentation,
    // recorded as "Chat.postLocalNotification".
    void postLocalNotification(const std::string& body, const Value& userInfo);

    // Global settings of the chat screens.
    void setGlobalConversationPortraitSize(ChatPortraitSize size);
    ChatPortraitSize globalConversationPortraitSize() const;
    void setGlobalConversationAvatarStyle(ChatPortraitStyle style);
    ChatPortraitStyle globalConversationAvatarStyle() const;
    void setGlobalMessageAvatarStyle(ChatPortraitStyle style);
    ChatPortraitStyle globalMessageAvatarStyle() const;
    // Whether the sender's record travels with each message the user sends.
    void setEnableMessageAttachUserInfo(bool enabled);
    bool enableMessageAttachUserInfo() const;
    // Silences the sound of an arriving message while a screen plays sound of its own.
    void setDisableMessageAlertSound(bool disabled);
    bool disableMessageAlertSound() const;

    // Delegates and information sources, held weakly.
    void setConnectionStatusDelegate(std::weak_ptr<ChatConnectionStatusDelegate> delegate);
    void setReceiveMessageDelegate(std::weak_ptr<ChatReceiveMessageDelegate> delegate);
    void setUserInfoDataSource(std::weak_ptr<ChatUserInfoDataSource> source);
    void setGroupInfoDataSource(std::weak_ptr<ChatGroupInfoDataSource> source);
    void setGroupMemberInfoDataSource(std::weak_ptr<ChatGroupMemberInfoDataSource> source);
    MessageObserverId addMessageObserver(MessageObserver observer);
    // Hears each message the user sent once the relay has taken or refused it (its sentStatus
    // says which), on the client's thread.
    MessageObserverId addSentMessageObserver(MessageObserver observer);
    // Removes an observer of either kind. Once this returns, the observer is not running and is
    // never called again.
    void removeMessageObserver(MessageObserverId id);

    // Connection. Exactly one of the three callbacks runs, on the client's thread.
    void connectWithToken(const std::string& token, ConnectSuccess success, ConnectError error,
                          ConnectTokenIncorrect tokenIncorrect);
    void disconnect();
    // Ends the connection and the push registration of this device; forgets the current user, their
    // token and every record the information sources answered, and closes their conversations.
    // What was under way for them (an answer, a picture upload, a notification) lands nowhere.
    void logout();
    ChatConnectionStatus connectionStatus() const;
    // The user id of the last successful connection; empty while not connected.
    std::string connectedUserId() const;
    // While not connected, also opens that user's stored conversations in place of another's.
    void setCurrentUserInfo(const ChatUserInfo& info);
    std::optional<ChatUserInfo> currentUserInfo() const;

    // Push.
    void setDeviceToken(const std::string& token);
    std::string deviceToken() const;
    void recordLaunchOptions(const Value& launchOptions);
    void recordLocalNotificationEvent(const Value& notification);
    void recordRemoteNotificationEvent(const Value& userInfo);
    // The chat service's extras of a remote notification (its "rc" dictionary), or of the remote
    // notification the app was launched with; null when there are none.
    Value remotePushExtras(const Value& userInfo) const;
    Value launchPushExtras(const Value& launchOptions) const;

    // Unread counts.
    int totalUnreadCount() const;
    int unreadCount(const std::vector<ChatConversationType>& types) const;
    int unreadCount(ChatConversationType type, const std::string& targetId) const;

    // Conversations of the connected user.
    std::vector<ChatConversation> getConversationList(const std::vector<ChatConversationType>& types) const;
    std::optional<ChatConversation> getConversation(ChatConversationType type,
                                                    const std::string& targetId) const;
    // At most `count` messages, newest first.
    std::vector<ChatMessage> getLatestMessages(ChatConversationType type, const std::string& targetId,
                                               size_t count) const;
    // Posted by clearMessages() on the caller's thread once a conversation is cleared, so that
    // whatever shows a conversation's newest message reads what is left; its user info names the
    // conversation: "conversationType" (a number) and "targetId".
    static constexpr const char* conversationClearedNotification = "ChatClient.ConversationCleared";
    // Each returns false when there is no such conversation.
    bool clearMessages(ChatConversationType type, const std::string& targetId);
    bool setConversationToTop(ChatConversationType type, const std::string& targetId, bool top);
    bool setConversationNotificationStatus(ChatConversationType type, const std::string& targetId,
                                           bool notify);
    // Whether new messages of the conversation are announced; true for an unknown one.
    bool getConversationNotificationStatus(ChatConversationType type, const std::string& targetId) const;
    // The same as the service's library offers them to screens: each answers once, on the
    // client's thread, with the status (1 notify, 0 do not disturb) or an error code.
    using StatusSuccess = std::function<void(int status)>;
    using StatusError = std::function<void(int errorCode)>;
    void getConversationNotificationStatus(ChatConversationType type, const std::string& targetId,
                                           StatusSuccess success, StatusError error);
    void setConversationNotificationStatus(ChatConversationType type, const std::string& targetId,
                                           bool isBlocked, StatusSuccess success, StatusError error);
    // Marks every message of the conversation read; false when there is no such conversation.
    bool clearMessagesUnreadStatus(ChatConversationType type, const std::string& targetId);

    // Sending: the message is stored at once, sending (with the user's record when attaching is
    // on), and returned; the relay takes it on the client's thread, and the message is then sent
    // or failed. Without a relay configured the service is played and takes every message; with
    // one configured but not reached, the message fails. A picture whose address is not http(s)
    // (one this device's chat kept) is first uploaded to the relay on the main loop
    // (ChatPictureUpload); the relay then gets the served address and an inline thumbnail, while
    // the stored message keeps the local files. A picture that cannot be read or uploaded fails.
    ChatMessage sendMessage(ChatConversationType type, const std::string& targetId,
                            ChatMessageContentPtr content, SendCompletion completion = {});
    ChatMessage sendImageMessage(ChatConversationType type, const std::string& targetId,
                                 std::shared_ptr<ChatImageMessage> content, SendCompletion completion = {});
    // Sends a failed message of the user's again, in its place and with its `messageUId`; it is
    // returned sending. Nothing for a message that has not failed.
    std::optional<ChatMessage> resendMessage(const ChatMessage& message, SendCompletion completion = {});
    // Whether the content, as it would be sent (with the user's record when attaching is on), is
    // larger than the service takes: such a message is neither kept nor sent.
    bool isTooLargeToSend(ChatMessageContent& content) const;

    // Information the chat screens need: asks the source on the client's thread and keeps each
    // record it answers. `onAnswer`, when given, hears every answer; without a source it hears
    // one empty answer.
    void requestUserInfo(const std::string& userId, ChatUserInfoCompletion onAnswer = {});
    void requestGroupInfo(const std::string& groupId, ChatGroupInfoCompletion onAnswer = {});
    void requestGroupMemberInfo(const std::string& userId, const std::string& groupId,
                                ChatUserInfoCompletion onAnswer = {});
    std::optional<ChatUserInfo> cachedUserInfo(const std::string& userId) const;
    // The name the client knows a sender by: answered by a source, attached to a message or kept
    // with the stored conversations, or the current user's own.
    std::optional<std::string> senderName(const std::string& userId) const;
    std::optional<ChatGroupInfo> cachedGroupInfo(const std::string& groupId) const;
    std::optional<ChatUserInfo> cachedGroupMemberInfo(const std::string& userId,
                                                      const std::string& groupId) const;

    // What the service sends, played by tests.
    // Tokens that were not scripted are answered "token incorrect".
    void scriptConnect(const std::string& token, ChatConnectOutcome outcome);
    // The outcome for every other non-empty token, in place of "token incorrect". A program
    // without a chat service behind it accepts the tokens its school hands out this way.
    void scriptConnectForOtherTokens(ChatConnectOutcome outcome);
    void simulateConnectionStatus(ChatConnectionStatus status);
    // Decoded by its kind (an unknown kind is kept as it came and neither stored nor counted).
    void simulateReceivedMessage(ChatIncomingMessage message, int left = 0);
    void setUnreadCount(ChatConversationType type, const std::string& targetId, int count);
    // How the service answers the next notification-status calls: a status of its own, or an
    // error (nullopt). Without a script it answers with the conversation's stored status.
    void scriptNotificationStatus(std::optional<int> status);
    // Asks the relay for new messages now, on the client's thread, as the poll does.
    void pollRelay();

    bool isOnClientThread() const { return thread_.isCurrent(); }
    std::thread::id clientThreadId() const { return thread_.id(); }

    // Stops the client's thread (dropping what has not run) and forgets everything; answers of
    // information sources that arrive afterwards are ignored. Not to be called on the client's thread.
    void reset();

private:
    ChatClient();

    // Stores the new messages in one write, then lets everyone hear of each in turn; `left` more
    // follow the last of them. Of a poll of the relay (whose messages `incoming` are, in order),
    // those ChatRelayNumbering does not take for new are neither stored nor heard of again.
    void receive(const std::vector<ChatIncomingMessage>& incoming, int left,
                 const std::optional<std::vector<ChatRelayNumbering::Answer>>& poll = std::nullopt);
    // The title a new conversation of `message` takes. Called with the mutex held.
    std::string titleFor(const ChatMessage& message) const;
    void deliverReceived(const ChatMessage& message, int left);
    // Sends a stored message of the user: a picture on this device goes up to the relay first.
    void deliver(const ChatMessage& message, SendCompletion completion);
    void uploadThenTransmit(const ChatMessage& message, const ChatImageMessage& picture,
                            SendCompletion completion);
    // Hands the message, encoded as `bytes`, to the relay on the client's thread, then stores and
    // tells how it went.
    void transmit(const ChatMessage& message, std::string bytes, SendCompletion completion);
    // On the client's thread: stores whether the message went and tells the sent observers and
    // `completion`.
    void finishSending(ChatMessage message, bool sent, const SendCompletion& completion);
    // A local notification for a message that arrived while the application was not `active`,
    // unless the receive delegate handles it on the main loop.
    void announce(const ChatMessage& message, bool active);
    void deliverConnectOutcome(const std::string& token, const ConnectSuccess& success,
                               const ConnectError& error, const ConnectTokenIncorrect& tokenIncorrect);
    // Polls the relay once: asks after where the client stands, and once more from its first
    // message when the answer is behind.
    void fetchFromRelay();
    // Runs `task` on the client's thread. The main loop counts it as work the app awaits until it
    // has run, as it counts a request on the network: a terminal visit waits for a connection or
    // a message under way, however slow the machine.
    void post(ComponentThread::Task task);
    void startPolling();
    void stopPolling();
    // Runs `change` on the conversations with the mutex held, then writes what it changed once the
    // mutex is free again; returns what `change` returned.
    bool changeConversations(const std::function<bool(ChatConversationStore&)>& change);
    // Opens the stored conversations of `userId`, unless they are open already, and remembers
    // them as the client's user's.
    void openConversations(const std::string& userId);
    void openRememberedConversations();
    void rememberUser(const std::string& userId);
    void forgetUser();
    // Forgets the records the information sources answered for the client's user, and drops what
    // was under way for them. Called with the mutex held, when the user signs out or another's
    // conversations open.
    void forgetUserRecords();
    ChatMessageContentPtr decode(const std::string& objectName, const std::string& bytes) const;
    // Gives the content the user's record when attaching is on. Called with the mutex held.
    void attachSender(ChatMessageContent& content) const;
    ChatPersistence persistenceOf(const std::string& objectName) const;

    // Everything reset() forgets.
    struct State {
        std::string appKey;
        std::vector<ChatMessageType> messageTypes;
        LocalNotificationPoster localNotificationPoster;
        std::string relayURL;
        std::chrono::milliseconds relayPollInterval = defaultRelayPollInterval;
        std::optional<ChatRelay> relay;
        std::string token;

        ChatPortraitSize conversationPortraitSize{46, 46};
        ChatPortraitStyle conversationAvatarStyle = ChatPortraitStyle::Rectangle;
        ChatPortraitStyle messageAvatarStyle = ChatPortraitStyle::Rectangle;
        bool attachUserInfo = false;
        bool alertSoundDisabled = false;

        std::weak_ptr<ChatConnectionStatusDelegate> connectionStatusDelegate;
        std::weak_ptr<ChatReceiveMessageDelegate> receiveDelegate;
        std::weak_ptr<ChatUserInfoDataSource> userInfoSource;
        std::weak_ptr<ChatGroupInfoDataSource> groupInfoSource;
        std::weak_ptr<ChatGroupMemberInfoDataSource> groupMemberInfoSource;
        std::map<MessageObserverId, MessageObserver> messageObservers;
        std::map<MessageObserverId, MessageObserver> sentObservers;
        MessageObserverId nextObserverId = 1;

        ChatConnectionStatus status = ChatConnectionStatus::Unconnected;
        std::string connectedUserId;
        std::optional<ChatUserInfo> currentUserInfo;
        std::string deviceToken;

        ChatConversationStore conversations;
        // Whose conversations are open; empty while none are.
        std::string conversationsUserId;
        // What this run believes of the relay's numbering for their user.
        ChatRelayNumbering relayNumbering;
        std::map<std::string, ChatUserInfo> userInfoCache;
        std::map<std::string, ChatGroupInfo> groupInfoCache;
        std::map<std::pair<std::string, std::string>, ChatUserInfo> groupMemberInfoCache;

        std::map<std::string, ChatConnectOutcome> scriptedConnects;
        std::optional<std::optional<int>> scriptedNotificationStatus;
        ChatConnectOutcome otherTokensConnect;
    };

    // Calls each of the observers in `observers` with the message.
    void tellObservers(std::map<MessageObserverId, MessageObserver> State::*observers,
                       const ChatMessage& message);

    // Asks an information source on the client's thread; `remember` keeps a record it answers.
    template <class Source, class Info>
    void askSource(std::weak_ptr<Source> State::*sourceMember,
                   std::function<void(Source&, std::function<void(std::optional<Info>)>)> ask,
                   std::function<void(State&, const Info&)> remember,
                   std::function<void(std::optional<Info>)> onAnswer);

    mutable std::mutex mutex_;
    State state_;
    // Bumped by reset() and forgetUserRecords() so that late answers of information sources are
    // dropped.
    uint64_t generation_ = 0;

    // The main loop's timer that has the client's thread ask the relay, while connected through
    // one. The connection starts it on the client's thread; the app stops it on its own.
    std::mutex pollControl_;
    std::optional<RunLoop::TimerId> pollTimer_;

    // Last, so it stops before the state its tasks use goes away.
    ComponentThread thread_;
};
