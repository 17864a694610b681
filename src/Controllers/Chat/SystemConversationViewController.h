#pragma once

#include "Platform/UIKit/UIViewController.h"

// The read-only conversation of the school's system messages ("系统消息").
class SystemConversationViewController : public UIViewController {
public:
    SystemConversationViewController() { setTitle("系统消息"); }

    std::string className() const override { return "SystemConversationViewController"; }
};
