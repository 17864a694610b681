#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "Platform/Chat/ChatDelegates.h"

// Told that something new arrived for the study hub; called on the chat client's thread.
class RongImNewMessageProtocol {
public:
    virtual ~RongImNewMessageProtocol() = default;
    virtual void hasNewMessage() = 0;
};

// The process-wide chat data source and receive handler. Made on first use, it registers itself
// with the chat client for group and group-member information and for received messages (the
// application delegate makes it the user-information source). A system message from the target
// "version" runs the version check on the main loop; every other private, group or system
// message is passed on to the delegate.
class RongIMDataSource final : public ChatUserInfoDataSource,
                               public ChatGroupInfoDataSource,
                               public ChatGroupMemberInfoDataSource,
                               public ChatReceiveMessageDelegate,
                               public std::enable_shared_from_this<RongIMDataSource> {
public:
    static std::shared_ptr<RongIMDataSource> shareInstance();

    // Held strongly; the study hub sets itself.
    void setDelegate(std::shared_ptr<RongImNewMessageProtocol> delegate);

    // The unread counts of system messages and of chat messages, as decimal text.
    std::string systemMessageCount() const;
    void setSystemMessageCount(std::string count);
    std::string privateMessageCount() const;
    void setPrivateMessageCount(std::string count);

    // The chat client's questions, answered "no record yet" until the people and groups are looked up.
    void getUserInfo(const std::string& userId, ChatUserInfoCompletion completion) override;
    void getGroupInfo(const std::string& groupId, ChatGroupInfoCompletion completion) override;
    void getUserInfo(const std::string& userId, const std::string& groupId,
                     ChatUserInfoCompletion completion) override;
    void onReceived(const ChatMessage& message, int left) override;

private:
    RongIMDataSource() = default;

    mutable std::mutex mutex_;
    std::shared_ptr<RongImNewMessageProtocol> delegate_;
    std::string systemMessageCount_ = "0";
    std::string privateMessageCount_ = "0";
};
