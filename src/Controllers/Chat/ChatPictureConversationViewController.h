#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/ChatUI/ChatConversationViewController.h"
#include "Platform/ImageViewer/ImageViewer.h"
#include "Platform/UIKit/UIAlertView.h"

// What the private and the group conversation share: the board's items with "手绘", pictures
// opened full screen, saved to the album or drawn on, and the drawing board whose picture comes
// back into the conversation.
class ChatPictureConversationViewController : public ChatConversationViewController,
                                              public UIAlertViewDelegate,
                                              public ImageViewerInteractionsDelegate {
public:
    static constexpr int kGraffitiBoardTag = 101;
    static constexpr int kPictureActionsAlertTag = 4161;
    static constexpr int kSaveResultAlertTag = 101010;

    using ChatConversationViewController::ChatConversationViewController;

    // The library's three items restyled, then "手绘".
    void custompluginBoard();
    void showImage(const std::string& address);
    void saveImage(const std::shared_ptr<UIImage>& image);
    // Presents the drawing board, on `image` when one is given.
    void openGraffitiBoard(const std::shared_ptr<UIImage>& image);
    // Hands `use` the held picture at its own size, on the main loop.
    void withFullImage(std::function<void(const std::shared_ptr<UIImage>&)> use);
    // The settings' clearing: when it succeeded, the list empties.
    void clearedHistory(bool succeeded);

    void didTapMessageCell(const ChatMessageModelPtr& model) override;
    void imageViewerDidLongPress(ImageViewer& viewer) override;
    void alertViewClickedButtonAtIndex(UIAlertView& alertView, long buttonIndex) override;

    std::shared_ptr<UIImage> currentImage;
    std::shared_ptr<ImageViewer> imageViewer;

    std::string className() const override { return "ChatPictureConversationViewController"; }
};
