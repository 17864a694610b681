#pragma once

#include <string>

#include "Platform/UIKit/UIViewController.h"

// The one-to-one chat with a teacher or a classmate. The opener sets the partner and pushes it.
class PrivateConversationViewController : public UIViewController {
public:
    int conversationType = 1;
    std::string targetId;
    std::string userName;

    std::string className() const override { return "PrivateConversationViewController"; }
};
