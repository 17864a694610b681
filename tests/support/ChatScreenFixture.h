#pragma once

#include <memory>
#include <string>

#include "Models/Chat/CommentMessage.h"
#include "Models/Chat/ContinuedClassReminderMessage.h"
#include "Models/Chat/SystemUpdateMessage.h"
#include "Models/Records/MyCommentRecord.h"
#include "Platform/Chat/ChatClient.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/UINavigationController.h"
#include "support/HomeFixture.h"

// A signed-in student (王小卡) with the app's chat kinds registered and the navigation stack in
// place, for the chat screens: messages are handed to the client as the service would, and
// activity items are stored as the data source stores them.
class ChatScreenFixture : public HomeFixture {
protected:
    static constexpr const char* kStudentName = "王小卡";

    void SetUp() override;
    void TearDown() override;

    // Received by the client, and stored before this returns.
    void receive(ChatConversationType type, const std::string& target, const std::string& objectName,
                 const std::string& bytes, ChatMessageDirection direction = ChatMessageDirection::Receive);
    void receiveText(ChatConversationType type, const std::string& target, const std::string& text);
    // An activity item of `userId`, stored.
    void storeActivityItem(const std::string& userId, const std::string& name, const std::string& time,
                           int64_t isRead = 0);
    // Pushes `screen` on the stack's navigation controller and lets it appear.
    void show(const std::shared_ptr<UIViewController>& screen);
    std::shared_ptr<UINavigationController> navigation() const;
    std::shared_ptr<UIViewController> topScreen() const;
    // Runs the loop until the screen shows `text`.
    void waitFor(const std::string& text);

    std::shared_ptr<AppDelegate> app;
};
