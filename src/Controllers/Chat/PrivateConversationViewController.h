#pragma once

#include <memory>
#include <string>

#include "Controllers/Chat/ChatPictureConversationViewController.h"
#include "Platform/Reactive/Command.h"
#include "Platform/UIKit/UIButton.h"

// The one-to-one chat with a teacher or a classmate. The opener sets the partner and pushes it.
// Besides the client's screen it has a "设置" button to the conversation's settings, the drawing
// board on the "+" board, the app's own location picker, and recommendation cards that open the
// recommended classes.
class PrivateConversationViewController : public ChatPictureConversationViewController {
public:
    static constexpr const char* kRecommendIdentifier = "UT:Recommend";

    PrivateConversationViewController()
        : ChatPictureConversationViewController(ChatConversationType::Private, "") {}

    std::shared_ptr<UIButton> settingButton;
    std::shared_ptr<Command> settingCommand;

    void viewDidLoad() override;
    void bindSignal();
    bool shouldAutorotate() const override { return false; }
    UIStatusBarStyle preferredStatusBarStyle() const override { return UIStatusBarStyle::LightContent; }

    std::shared_ptr<ChatMessageBaseCell> cellForMessageAtIndexPath(const NSIndexPath& indexPath) override;
    CGSize sizeForMessageAtIndexPath(const NSIndexPath& indexPath) override;
    void pluginBoardViewClickedItemWithTag(int tag) override;

    std::string className() const override { return "PrivateConversationViewController"; }

private:
    void openRecommendedClasses(const Value& classes);
};
