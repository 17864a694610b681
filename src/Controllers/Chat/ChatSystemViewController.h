#pragma once

#include <string>

#include "Platform/ChatUI/ChatConversationViewController.h"

// A conversation of update notices, without input bar; each notice shows as an update card.
class ChatSystemViewController : public ChatConversationViewController {
public:
    static constexpr const char* kUpdateCellIdentifier = "KM:SysUpdateMsg";

    using ChatConversationViewController::ChatConversationViewController;

    void viewDidLoad() override;
    std::shared_ptr<ChatMessageBaseCell> cellForMessageAtIndexPath(const NSIndexPath& indexPath) override;
    CGSize sizeForMessageAtIndexPath(const NSIndexPath& indexPath) override;

    std::string className() const override { return "ChatSystemViewController"; }
};
