#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Platform/Chat/ChatTypes.h"

// The roles the app plays for the chat client. The client holds each weakly and calls it on the
// client's own thread; an implementation hops to the main loop before it touches screens or the
// main store context.

class ChatConnectionStatusDelegate {
public:
    virtual ~ChatConnectionStatusDelegate() = default;
    virtual void onConnectionStatusChanged(ChatConnectionStatus status) = 0;
};

class ChatReceiveMessageDelegate {
public:
    virtual ~ChatReceiveMessageDelegate() = default;
    // `left` is how many messages of the same batch are still to come.
    virtual void onReceived(const ChatMessage& message, int left) = 0;
    // Asked on the main loop before a message received while the app is not active is announced:
    // true when the app announces it itself, and the client posts nothing.
    virtual bool handlesLocalNotification(const ChatMessage& message, const std::string& senderName) {
        (void)message;
        (void)senderName;
        return false;
    }
};

// The information sources answer through their completion, at once or later from any thread,
// as often as they learn something: an empty answer means "no record yet".
using ChatUserInfoCompletion = std::function<void(std::optional<ChatUserInfo>)>;
using ChatGroupInfoCompletion = std::function<void(std::optional<ChatGroupInfo>)>;

class ChatUserInfoDataSource {
public:
    virtual ~ChatUserInfoDataSource() = default;
    virtual void getUserInfo(const std::string& userId, ChatUserInfoCompletion completion) = 0;
};

class ChatGroupInfoDataSource {
public:
    virtual ~ChatGroupInfoDataSource() = default;
    virtual void getGroupInfo(const std::string& groupId, ChatGroupInfoCompletion completion) = 0;
};

class ChatGroupMemberInfoDataSource {
public:
    virtual ~ChatGroupMemberInfoDataSource() = default;
    virtual void getUserInfo(const std::string& userId, const std::string& groupId,
                             ChatUserInfoCompletion completion) = 0;
};
