#include "Utils/Chat/RongIMDataSource.h"

#include "AppDelegate.h"
#include "Platform/Chat/ChatClient.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/UIApplication.h"

namespace {
// The system sender whose messages announce a new version.
const char* const kVersionTarget = "version";
}  // namespace

std::shared_ptr<RongIMDataSource> RongIMDataSource::shareInstance() {
    static const std::shared_ptr<RongIMDataSource> instance = [] {
        std::shared_ptr<RongIMDataSource> source(new RongIMDataSource());
        auto& chat = ChatClient::shared();
        chat.setGroupInfoDataSource(source);
        chat.setGroupMemberInfoDataSource(source);
        chat.setReceiveMessageDelegate(source);
        return source;
    }();
    return instance;
}

void RongIMDataSource::setDelegate(std::shared_ptr<RongImNewMessageProtocol> delegate) {
    std::lock_guard lock(mutex_);
    delegate_ = std::move(delegate);
}

std::string RongIMDataSource::systemMessageCount() const {
    std::lock_guard lock(mutex_);
    return systemMessageCount_;
}

void RongIMDataSource::setSystemMessageCount(std::string count) {
    std::lock_guard lock(mutex_);
    systemMessageCount_ = std::move(count);
}

std::string RongIMDataSource::privateMessageCount() const {
    std::lock_guard lock(mutex_);
    return privateMessageCount_;
}

void RongIMDataSource::setPrivateMessageCount(std::string count) {
    std::lock_guard lock(mutex_);
    privateMessageCount_ = std::move(count);
}

void RongIMDataSource::getUserInfo(const std::string&, ChatUserInfoCompletion completion) {
    completion(std::nullopt);
}

void RongIMDataSource::getGroupInfo(const std::string&, ChatGroupInfoCompletion completion) {
    completion(std::nullopt);
}

void RongIMDataSource::getUserInfo(const std::string&, const std::string&,
                                   ChatUserInfoCompletion completion) {
    completion(std::nullopt);
}

void RongIMDataSource::onReceived(const ChatMessage& message, int) {
    if (message.conversationType == ChatConversationType::System && message.targetId == kVersionTarget) {
        dispatchMain([] {
            auto app = std::dynamic_pointer_cast<AppDelegate>(UIApplication::sharedApplication().delegate());
            if (app) app->_checkVersion();
        });
        return;
    }
    std::shared_ptr<RongImNewMessageProtocol> delegate;
    {
        std::lock_guard lock(mutex_);
        delegate = delegate_;
    }
    if (delegate) delegate->hasNewMessage();
}
