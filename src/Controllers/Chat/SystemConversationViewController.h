/*
 * Fixes the conversation type, target and title in the constructor, so an opener passes nothing
 * in.
 */
#pragma once

#include "Platform/ChatUI/ChatConversationViewController.h"

// The read-only conversation of the school's system messages ("系统消息").
class SystemConversationViewController : public ChatConversationViewController {
public:
    // The target id and the shown name are separate: "System" picks the conversation, while the
    // Chinese text is only displayed.
    SystemConversationViewController()
        : ChatConversationViewController(ChatConversationType::System, "System") {
        userName = "系统消息";
        setTitle("系统消息");
    }

    void viewDidLoad() override;
    bool shouldAutorotate() const override { return false; }
    UIStatusBarStyle preferredStatusBarStyle() const override { return UIStatusBarStyle::LightContent; }

    std::string className() const override { return "SystemConversationViewController"; }
};
