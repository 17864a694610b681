#pragma once

#include <memory>
#include <string>

#include "Controllers/Chat/ChatPictureConversationViewController.h"
#include "Utils/Chat/ChatMention.h"

// The chat of a class group (type 3, the class code as target). Typing "@" at the end of the
// input opens the member picker and writes the chosen name in; deleting the space after a
// mention deletes the whole mention. The bar button opens the group's settings.
class ChatGroupViewController : public ChatPictureConversationViewController {
public:
    ChatGroupViewController() : ChatPictureConversationViewController(ChatConversationType::Group, "") {}
    using ChatPictureConversationViewController::ChatPictureConversationViewController;

    void viewDidLoad() override;
    void creatRightBarButtonItem();
    void rightBarButtonItemClicked();
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override {
        return UIInterfaceOrientationMaskPortrait;
    }

    bool inputTextViewShouldChangeTextInRange(NSRange range, const std::string& text) override;
    void inputTextDidChange(const std::string& text) override;
    void pluginBoardViewClickedItemWithTag(int tag) override;

    ChatMentionInput mention;
    bool enableContinuousReadUnreadVoice = false;
    bool enableNewComingMessageIcon = false;
    bool enableUnreadMessageIcon = false;

    std::string className() const override { return "ChatGroupViewController"; }

private:
    void openPicker();
    std::optional<std::string> lastObserved_;
};
