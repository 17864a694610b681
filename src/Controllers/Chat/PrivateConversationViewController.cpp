/*
 * Adds a settings button, a custom card for class recommendations and two plug-in board actions to
 * the picture conversation screen. The cell and the size callbacks both decide through
 * isRecommendation, so a message gets the custom cell together with the custom height. Messages
 * and board items that are not special here fall through to the inherited handling. Closures
 * stored in the command, the button, the settings screen and the cells hold this screen weakly.
 */
#include "Controllers/Chat/PrivateConversationViewController.h"

#include "Controllers/Chat/PrivateChatScreens.h"
#include "Models/Chat/ContinuedClassReminderMessage.h"
#include "Platform/UIKit/UIBarItem.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Utils/Chat/ChatScreenServices.h"
#include "View-Models/ClassSignUp/ClassRemindSendedViewModel.h"
#include "Views/Chat/CustomLevelCell.h"

namespace {

// A null model counts as an ordinary message, so callers need no null check of their own before
// asking.
bool isRecommendation(const ChatMessageModelPtr& model) {
    return model && model->holds<ContinuedClassReminderMessage>();
}

}  // namespace

void PrivateConversationViewController::viewDidLoad() {
    ChatPictureConversationViewController::viewDidLoad();
    settingButton = UIButton::buttonWithType(UIButtonType::Custom);
    settingButton->setFrame(CGRectMake(0, 0, 50, 20));
    settingButton->setTitle("设置", UIControlStateNormal);
    navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(settingButton));
    pluginBoardView->removeItemWithTag(1004);
    // Must come before the first recommendation is shown, because cellForMessageAtIndexPath
    // dequeues by this identifier.
    registerMessageCellClass<CustomLevelCell>(kRecommendIdentifier);
    // Needs settingButton to exist already, since it attaches the tap handler to it.
    bindSignal();
    custompluginBoard();
}

void PrivateConversationViewController::bindSignal() {
    std::weak_ptr<PrivateConversationViewController> weak =
        std::static_pointer_cast<PrivateConversationViewController>(shared_from_this());
    // The screen owns this command, so a strong capture would form a cycle and the screen would
    // never be freed.
    settingCommand = std::make_shared<Command>([weak](const Value&) {
        auto self = weak.lock();
        // Without a navigation controller there is nowhere to push, and the command ends having
        // done nothing.
        auto navigation = self ? self->navigationController() : nullptr;
        if (navigation) {
            auto settings = std::make_shared<PrivateSettingViewController>();
            settings->targetId = self->targetId;
            settings->conversationType = self->conversationType;
            // Runs later, from the settings screen, so it looks this screen up again instead of
            // relying on the pointer locked above.
            settings->clearHistoryCompletion = [weak](bool succeeded) {
                if (auto screen = weak.lock()) screen->clearedHistory(succeeded);
            };
            navigation->pushViewController(settings, true);
        }
        // An empty signal completes without sending a value: the push is all the command does.
        return Signal<Value>::empty();
    });
    settingButton->addTarget(
        nullptr,
        [weak](const auto&) {
            if (auto self = weak.lock()) self->settingCommand->execute();
        },
        UIControlEventTouchUpInside);
}

std::shared_ptr<ChatMessageBaseCell> PrivateConversationViewController::cellForMessageAtIndexPath(
    const NSIndexPath& indexPath) {
    auto model = modelAt(indexPath);
    // Only received messages are changed, and only when names are switched off for the
    // conversation. It comes before the branch below, so recommendation cards are covered as well
    // as ordinary cells.
    if (model && !displayUserNameInCell && model->message.messageDirection == ChatMessageDirection::Receive)
        model->isDisplayNickname = false;
    if (!isRecommendation(model)) return defaultCellForMessageAtIndexPath(indexPath);
    auto cell =
        std::dynamic_pointer_cast<CustomLevelCell>(dequeueMessageCell(kRecommendIdentifier, indexPath));
    // Covers both a failed dequeue and a cell of another class, as the dynamic cast gives null for
    // either.
    if (!cell) return defaultCellForMessageAtIndexPath(indexPath);
    cell->setDataModel(model);
    std::weak_ptr<PrivateConversationViewController> weak =
        std::static_pointer_cast<PrivateConversationViewController>(shared_from_this());
    // Set again at each use because cells are recycled. The typed list is ignored; the raw Value
    // is what the next screen's view model is created from.
    cell->setTapActionBlock([weak](const std::vector<ClassReminderModel>&, const Value& classes) {
        if (auto self = weak.lock()) self->openRecommendedClasses(classes);
    });
    return cell;
}

CGSize PrivateConversationViewController::sizeForMessageAtIndexPath(const NSIndexPath& indexPath) {
    auto model = modelAt(indexPath);
    if (!isRecommendation(model)) return defaultSizeForMessageAtIndexPath(indexPath);
    // Dereferencing the content relies on the isRecommendation test above. The row is as wide as
    // the table and 40 points higher than the bubble: a bubble 120 high gives a row of 160.
    CGSize bubble = CustomLevelCell::getBubbleBackgroundViewSize(*model->message.content);
    return {conversationMessageTableView->frame().size.width, bubble.height + 40};
}

void PrivateConversationViewController::openRecommendedClasses(const Value& classes) {
    // Without chat screen services the tap has no effect.
    if (auto services = chatScreenServices())
        services->pushViewModel(create<ClassRemindSendedViewModel>(services, classes), true);
}

void PrivateConversationViewController::pluginBoardViewClickedItemWithTag(int tag) {
    if (tag == ChatPluginBoardView::kLocationTag) {
        if (auto navigation = navigationController()) {
            auto picker = std::make_shared<LocationPickerViewController>();
            picker->delegate =
                std::static_pointer_cast<PrivateConversationViewController>(shared_from_this());
            navigation->pushViewController(picker, true);
        }
        return;
    }
    if (tag == kGraffitiBoardTag) {
        openGraffitiBoard(nullptr);
        return;
    }
    // Tags not handled above go to the parent class. The two handled ones return early, so the
    // inherited action does not run as well.
    ChatPictureConversationViewController::pluginBoardViewClickedItemWithTag(tag);
}
