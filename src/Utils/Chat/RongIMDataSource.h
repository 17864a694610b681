#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "Models/Records/AccountRecord.h"
#include "Platform/Chat/ChatDelegates.h"
#include "Platform/Foundation/NotificationCenter.h"

// Told that something new arrived for the study hub; called on the main loop.
class RongImNewMessageProtocol {
public:
    virtual ~RongImNewMessageProtocol() = default;
    virtual void hasNewMessage() = 0;
};

// The chat data source and receive handler of the signed-in account's session (AccountSession),
// which ends with it. It answers the chat client's questions about users (the signed-in student
// from her account), groups and group members from the IM/class server; keeps the study hub's
// unread counts of chat and system messages and writes them, with the latest digests, into the
// user's HomePageRecord, which it makes when the study hub has not yet, so that the order of
// events at sign-in loses no message; stores comment notices as activity items and announces them
// with "DynamicNotificationUpdate"; runs the version check for a system message from "version";
// puts in the summary row what the conversations have left once one or the activity feed is
// cleared; and copies the signed-in student's classmates into the store when it is made.
//
// The chat client calls it on its own thread; the receive work and every server call run on the
// main loop, where the store's main context and the study hub live.
class RongIMDataSource final : public ChatUserInfoDataSource,
                               public ChatGroupInfoDataSource,
                               public ChatGroupMemberInfoDataSource,
                               public ChatReceiveMessageDelegate,
                               public std::enable_shared_from_this<RongIMDataSource> {
public:
    static constexpr const char* systemPortraitPath = "/imserver/images/System_Message.png";
    static constexpr const char* groupPortraitPath = "/imserver/images/Default_Group_Portrait.png";
    static constexpr const char* dynamicNotificationUpdate = "DynamicNotificationUpdate";

    // The current session's, made on its first ask; on the main thread.
    static std::shared_ptr<RongIMDataSource> shareInstance();
    // A data source made as the shared one is: registered with the chat client, classmates
    // requested, the stored system count read. On the main thread.
    static std::shared_ptr<RongIMDataSource> create();

    // Held strongly; the study hub sets itself.
    void setDelegate(std::shared_ptr<RongImNewMessageProtocol> delegate);

    // The unread counts of system messages and of chat messages, as decimal text. The chat count
    // is empty until the first chat or comment message.
    std::string systemMessageCount() const;
    void setSystemMessageCount(std::string count);
    std::string privateMessageCount() const;
    void setPrivateMessageCount(std::string count);

    // The signed-in account as it is now.
    AccountRecord::Ptr account();

    void getUserInfo(const std::string& userId, ChatUserInfoCompletion completion) override;
    void getGroupInfo(const std::string& groupId, ChatGroupInfoCompletion completion) override;
    void getUserInfo(const std::string& userId, const std::string& groupId,
                     ChatUserInfoCompletion completion) override;
    void onReceived(const ChatMessage& message, int left) override;
    // Comment notices are the app's own business: the client announces none of them.
    bool handlesLocalNotification(const ChatMessage& message, const std::string& senderName) override;

private:
    RongIMDataSource() = default;

    void received(const ChatMessage& message);
    void receivedChat(const ChatMessage& message, const std::string& userId);
    void receivedComment(const ChatMessage& message, const Value& notice, const std::string& userId);
    void receivedSystem(const ChatMessage& message, const std::string& userId);
    void tellDelegate();
    // Puts in the summary row what is kept once a conversation or the feed was cleared.
    void showWhatIsKept(bool systemRowToo);
    void copyClassmates();
    void lookUpMember(const std::string& userId, const std::string& groupId,
                      ChatUserInfoCompletion completion);

    mutable std::mutex mutex_;
    std::shared_ptr<RongImNewMessageProtocol> delegate_;
    std::string systemMessageCount_ = "0";
    std::string privateMessageCount_;
    NotificationObserver clearedObserver_;
    NotificationObserver feedObserver_;
};
