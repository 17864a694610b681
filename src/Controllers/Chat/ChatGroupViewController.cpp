/*
 * Extends the picture conversation screen with a settings button, a graffiti item and "@"
 * mentions. An edit passes through the mention object twice: first as the coming change, then as
 * the resulting text, whose outcome may rewrite the input or open the member picker. The picker
 * and the settings screen report back through callbacks that hold this screen weakly.
 */
#include "Controllers/Chat/ChatGroupViewController.h"

#include "Controllers/Chat/ChatGroupSettingViewController.h"
#include "Controllers/Chat/ChatRemindViewController.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/UIBarItem.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Utils/Chat/ChatScreenServices.h"

void ChatGroupViewController::viewDidLoad() {
    ChatPictureConversationViewController::viewDidLoad();
    enableContinuousReadUnreadVoice = true;
    enableNewComingMessageIcon = true;
    enableUnreadMessageIcon = true;
    creatRightBarButtonItem();
    custompluginBoard();
    // Runs the text already in the input through the mention logic once, so tracking starts from
    // what is really there.
    inputTextDidChange(inputTextView->text());
}

void ChatGroupViewController::creatRightBarButtonItem() {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(CGRectMake(0, 0, 21, 22));
    button->setImage(UIImage::imageNamed("group_chat_icon.png"), UIControlStateNormal);
    button->setTintColor(UIColor::whiteColor());
    button->addTarget(std::static_pointer_cast<ChatGroupViewController>(shared_from_this()),
                      &ChatGroupViewController::rightBarButtonItemClicked, UIControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(button));
}

void ChatGroupViewController::rightBarButtonItemClicked() {
    auto navigation = navigationController();
    if (!navigation) return;
    auto settings =
        std::make_shared<ChatGroupSettingViewController>(std::vector<CarryingStatusUserInfoPtr>{});
    std::weak_ptr<ChatGroupViewController> weak =
        std::static_pointer_cast<ChatGroupViewController>(shared_from_this());
    settings->clearHistoryCompletion = [weak](bool succeeded) {
        if (auto self = weak.lock()) self->clearedHistory(succeeded);
    };
    // These fields must be set before the push, because the settings screen queries the chat
    // client with them as soon as its view loads.
    settings->classNameText = title();
    settings->classCode = targetId;
    settings->conversationType = conversationType;
    navigation->pushViewController(settings, true);
}

void ChatGroupViewController::pluginBoardViewClickedItemWithTag(int tag) {
    // The base class sees every tag first; the graffiti board is handled in addition.
    ChatPictureConversationViewController::pluginBoardViewClickedItemWithTag(tag);
    if (tag == kGraffitiBoardTag) openGraffitiBoard(nullptr);
}

bool ChatGroupViewController::inputTextViewShouldChangeTextInRange(NSRange range, const std::string& text) {
    // The edit is only noted here and always allowed. Corrections follow in inputTextDidChange,
    // after the text has changed.
    mention.inputWillChange(range, text);
    return true;
}

void ChatGroupViewController::inputTextDidChange(const std::string& text) {
    // A repeated report of the same text is dropped, so one change cannot open the picker twice.
    // The optional keeps "nothing seen yet" apart from an empty text, so a first empty text is
    // still processed.
    if (lastObserved_ && *lastObserved_ == text) return;
    lastObserved_ = text;
    auto outcome = mention.textChanged(text);
    if (outcome.replacesInput) setInputText(*outcome.replacesInput);
    if (outcome.opensPicker) openPicker();
}

void ChatGroupViewController::openPicker() {
    auto services = chatScreenServices();
    auto navigation = navigationController();
    // Without services or a navigation controller no picker opens, and the text stays as typed.
    if (!services || !navigation) return;
    auto picker =
        std::make_shared<ChatRemindViewController>(create<ChatRemindViewModel>(services, Value(targetId)));
    std::weak_ptr<ChatGroupViewController> weak =
        std::static_pointer_cast<ChatGroupViewController>(shared_from_this());
    picker->returnName([weak](const std::string& name) {
        // The input is changed on the main thread, and the screen is looked up only then.
        // insertName returns the text that the input is set to.
        dispatchMain([weak, name] {
            if (auto self = weak.lock()) self->setInputText(self->mention.insertName(name));
        });
    });
    navigation->pushViewController(picker, true);
}
