/*
 * Handles pictures in a conversation, from the tap on a message to saving or redrawing it. A
 * tapped image message opens a full screen viewer; a long press there raises an alert, and the
 * answer either saves the full picture to the album or closes the viewer and presents the drawing
 * board. The finished drawing returns through a block and is sent as a new image message. The
 * viewer and the last pressed image are kept in members because the alert's answer arrives later.
 * Callbacks hold the controller weakly and do nothing once it is gone.
 */
#include "Controllers/Chat/ChatPictureConversationViewController.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Http/WebAddress.h"
#include "Platform/UIKit/PhotoAlbum.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UIScreen.h"
#include "Utils/Chat/ChatImageMessageBlock.h"
#include "Utils/Chat/ChatScreenServices.h"
#include "Utils/PictureLoading.h"
#include "View-Models/GraffitiBoard/GraffitiBoardViewModel.h"

void ChatPictureConversationViewController::custompluginBoard() {
    // The calls address items by position, so indexes 0 to 2 must still be the library's own when
    // this runs; the new item is added after them.
    pluginBoardView->updateItemAtIndex(0, "photoAlbum_Msg.png", "相册");
    pluginBoardView->updateItemAtIndex(1, "photograph_Msg.png", "照相");
    pluginBoardView->updateItemAtIndex(2, "location_Msg.png", "位置");
    pluginBoardView->insertItemWithImage("graffitiBoard_Msg.png", "手绘", kGraffitiBoardTag);
}

void ChatPictureConversationViewController::didTapMessageCell(const ChatMessageModelPtr& model) {
    // Null models and other message types go to the base class. A model named as an image message
    // whose content is not a ChatImageMessage opens nothing.
    if (!model || model->message.objectName != ChatImageMessage::getObjectName()) {
        ChatConversationViewController::didTapMessageCell(model);
        return;
    }
    if (auto picture = std::dynamic_pointer_cast<ChatImageMessage>(model->message.content))
        showImage(picture->imageUri);
}

void ChatPictureConversationViewController::showImage(const std::string& address) {
    ImageViewerImageInfo info;
    // The address is the sender's: only a picture this device's chat wrote is read from disk, only
    // an http(s) one is fetched, and anything else shows nothing.
    info.image = PictureLoading::ownChatPicture(address);
    if (!info.image && !isWebAddress(address)) return;
    // A picture found on disk is used directly and the address is left out, so the viewer is given
    // either an image or an address to load, not both.
    if (!info.image) info.imageURL = address;
    CGRect screen = UIScreen::mainScreen().bounds();
    // A rectangle of no size at the screen's centre, for example at (187.5, 333.5) on a 375 by 667
    // screen, so the viewer starts from the middle and not from the tapped cell.
    info.referenceRect = CGRectMake(screen.size.width / 2, screen.size.height / 2, 0, 0);
    info.referenceView = view();
    // Kept in a member because withFullImage asks this same viewer for the whole picture after the
    // alert is answered.
    imageViewer = std::make_shared<ImageViewer>(info);
    imageViewer->backgroundScale = 0.94;
    imageViewer->blurredBackground = false;
    imageViewer->interactionsDelegate =
        std::static_pointer_cast<ChatPictureConversationViewController>(shared_from_this());
    imageViewer->showFromViewController(std::static_pointer_cast<UIViewController>(shared_from_this()));
}

void ChatPictureConversationViewController::imageViewerDidLongPress(ImageViewer& viewer) {
    // Remembered now as the picture withFullImage falls back on when there is no viewer.
    currentImage = viewer.currentImage();
    auto alert = std::make_shared<UIAlertView>(
        "", "",
        std::static_pointer_cast<UIAlertViewDelegate>(
            std::static_pointer_cast<ChatPictureConversationViewController>(shared_from_this())),
        "取消", std::vector<std::string>{"保存图像", "编辑图像"});
    // This controller is also the delegate of the save result alert, so the tag tells the click
    // handler which alert was answered.
    alert->setTag(kPictureActionsAlertTag);
    alert->show();
}

void ChatPictureConversationViewController::alertViewClickedButtonAtIndex(UIAlertView& alertView,
                                                                          long buttonIndex) {
    if (alertView.tag() != kPictureActionsAlertTag) return;
    std::weak_ptr<ChatPictureConversationViewController> weak =
        std::static_pointer_cast<ChatPictureConversationViewController>(shared_from_this());
    // The cancel button has index 0 and the listed titles follow, so 1 is "保存图像" and 2 is "编辑图像".
    // Reordering the titles means changing these numbers too.
    if (buttonIndex == 1) {
        withFullImage([weak](const std::shared_ptr<UIImage>& image) {
            if (auto self = weak.lock()) self->saveImage(image);
        });
    } else if (buttonIndex == 2) {
        auto navigation = navigationController();
        if (!navigation) return;
        // The viewer has to be gone before the board can be presented, so the rest waits for the
        // dismissal to complete; without animation the change is immediate.
        navigation->dismissViewControllerAnimated(false, [weak] {
            // Done before the weak pointer is checked, because the status bar belongs to the
            // application and must come back even if this controller is gone.
            UIApplication::sharedApplication().setStatusBarHidden(false, UIStatusBarAnimation::Fade);
            auto self = weak.lock();
            if (!self) return;
            self->withFullImage([weak](const std::shared_ptr<UIImage>& image) {
                // The full image may take time to load, so the controller is checked again when it
                // arrives.
                if (auto still = weak.lock()) still->openGraffitiBoard(image);
            });
        });
    }
}

void ChatPictureConversationViewController::withFullImage(
    std::function<void(const std::shared_ptr<UIImage>&)> use) {
    // The viewer shows the picture reduced to the screen; saving and drawing take it whole.
    if (!imageViewer) {
        use(currentImage);
        return;
    }
    imageViewer->loadFullImage(std::move(use));
}

void ChatPictureConversationViewController::saveImage(const std::shared_ptr<UIImage>& image) {
    std::weak_ptr<ChatPictureConversationViewController> weak =
        std::static_pointer_cast<ChatPictureConversationViewController>(shared_from_this());
    // The result comes later through the callback: an error present means failure, none means
    // success, and the alert is skipped if the conversation has been left.
    UIImageWriteToSavedPhotosAlbum(image, [weak](const std::optional<std::string>& error) {
        auto self = weak.lock();
        if (!self) return;
        auto alert = std::make_shared<UIAlertView>("", error ? "保存图片失败" : "保存图片成功",
                                                   std::static_pointer_cast<UIAlertViewDelegate>(self), "",
                                                   std::vector<std::string>{"确定"});
        alert->setTag(kSaveResultAlertTag);
        alert->show();
    });
}

void ChatPictureConversationViewController::openGraffitiBoard(const std::shared_ptr<UIImage>& image) {
    auto services = chatScreenServices();
    if (!services) return;
    std::weak_ptr<ChatPictureConversationViewController> weak =
        std::static_pointer_cast<ChatPictureConversationViewController>(shared_from_this());
    // The board may finish on another thread; the conversation is the main loop's.
    auto block = std::make_shared<ChatImageMessageBlock>([weak](std::shared_ptr<ChatImageMessage> message) {
        dispatchMain([weak, message] {
            // A null message, like a controller that is gone, sends nothing.
            if (auto self = weak.lock(); self && message) self->sendImageMessage(message, "");
        });
    });
    Value::Dictionary params{{"block", Value(block)}};
    // The key is left out when there is no picture, so the board's parameters never carry a null
    // image.
    if (image) params["image"] = Value(image);
    services->presentViewModel(create<GraffitiBoardViewModel>(services, params), true, [] {});
}

void ChatPictureConversationViewController::clearedHistory(bool succeeded) {
    if (!succeeded) return;
    removeAllMessages();
    std::weak_ptr<ChatPictureConversationViewController> weak =
        std::static_pointer_cast<ChatPictureConversationViewController>(shared_from_this());
    // The redraw is queued on the main loop, where the table belongs, and is dropped if the
    // controller goes first.
    dispatchMain([weak] {
        if (auto self = weak.lock()) self->conversationMessageTableView->reloadData();
    });
}
