/*
 * Builds the rows of the conversation list and fills them from a message model. The constructors
 * create the views once; after that each setDataModel() calls its base class first and then
 * updates its own views, so a cell can be handed one message after another. The default cell
 * finishes with placeContent(), which positions the bubble and the status mark and sets the row's
 * height. Taps and long presses go to the weakly held delegate together with the model the cell
 * holds at that moment.
 */
#include "Platform/ChatUI/ChatMessageCell.h"

#include "Platform/Chat/ChatBuiltInContents.h"
#include "Platform/Chat/ChatClient.h"
#include "Platform/Chat/ChatImagePicture.h"
#include "Platform/Chat/ChatMessageContent.h"
#include "Platform/ChatUI/ChatPortrait.h"
#include "Platform/ChatUI/ChatThumbnails.h"
#include "Platform/UIKit/ScreenDescription.h"
#include "Platform/UIKit/UIGestureRecognizers.h"
#include "Platform/UIKit/UIScreen.h"

namespace {

constexpr CGFloat kBubbleWidth = 200;
constexpr CGFloat kMessageBubbleHeight = 40;
constexpr CGFloat kPictureSize = 120;
constexpr CGFloat kStatusWidth = 50;
constexpr CGFloat kStatusHeight = 20;

}  // namespace

ChatMessageBaseCell::ChatMessageBaseCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    // Starts at screen width and zero height. placeContent() later sets the height but keeps this
    // width, from which the positions of sent messages are measured.
    baseContentView =
        std::make_shared<UIView>(CGRectMake(0, 0, UIScreen::mainScreen().bounds().size.width, 0));
    contentView()->addSubview(baseContentView);
    messageTimeLabel = std::make_shared<UILabel>();
    messageTimeLabel->setHidden(true);
    baseContentView->addSubview(messageTimeLabel);
}

void ChatMessageBaseCell::setDataModel(ChatMessageModelPtr model) {
    model_ = std::move(model);
}

void ChatMessageBaseCell::describe(ScreenDescription& description) const {
    UITableViewCell::describe(description);
    // A cell that has not been given a message describes itself as a plain table cell.
    if (!model_) return;
    const ChatMessage& message = model_->message;
    // The user id stands in while the sender's name is unknown.
    std::string sender = model_->senderName.empty() ? message.senderUserId : model_->senderName;
    std::string digest = message.content ? message.content->conversationDigest() : "";
    description.addLine("message " + quotedForDescription(sender) + ": " + quotedForDescription(digest));
}

ChatMessageCell::ChatMessageCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : ChatMessageBaseCell(style, std::move(reuseIdentifier)) {
    portraitImageView =
        std::make_shared<UIImageView>(CGRectMake(kMargin, kMargin, kPortraitSize, kPortraitSize));
    portraitImageView->setImage(UIImage::imageNamed(kPortraitPlaceholder));
    baseContentView->addSubview(portraitImageView);
    nicknameLabel = std::make_shared<UILabel>();
    nicknameLabel->setFont(UIFont::systemFontOfSize(12));
    baseContentView->addSubview(nicknameLabel);
    messageContentView = std::make_shared<UIView>();
    messageContentView->setUserInteractionEnabled(true);
    baseContentView->addSubview(messageContentView);
    statusButton = UIButton::buttonWithType(UIButtonType::Custom);
    statusButton->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    statusButton->setTitleColor(UIColor::redColor(), UIControlStateNormal);
    // setDataModel() enables the button only for a failed message, so the failed mark is red and
    // the sending mark grey.
    statusButton->setTitleColor(UIColor::grayColor(), UIControlStateDisabled);
    statusButton->setHidden(true);
    // The model is read when the tap comes, not captured here, so a reused cell reports the
    // message it shows now.
    statusButton->addTarget(
        nullptr,
        [this](const auto&) {
            if (auto d = delegate.lock(); d && model()) d->didTapMessageFailedStatus(model());
        },
        UIControlEventTouchUpInside);
    baseContentView->addSubview(statusButton);
}

ChatMessageDirection ChatMessageCell::messageDirection() const {
    // Without a model the cell counts as received and is laid out on the left.
    return model() ? model()->message.messageDirection : ChatMessageDirection::Receive;
}

void ChatMessageCell::setDataModel(ChatMessageModelPtr model) {
    // The base must store the model first: messageDirection() and model() below read the stored
    // one, and the parameter is empty after the move.
    ChatMessageBaseCell::setDataModel(std::move(model));
    CGFloat width = baseContentView->frame().size.width;
    bool received = messageDirection() == ChatMessageDirection::Receive;
    // This comes before showChatPortrait(), which takes the corner radius from the frame's height:
    // 46 gives 23 for a round portrait.
    portraitImageView->setFrame(CGRectMake(received ? kMargin : width - kMargin - kPortraitSize, kMargin,
                                           kPortraitSize, kPortraitSize));
    const auto& shown = this->model();
    showChatPortrait(*portraitImageView, shown ? shown->portraitUri : "", kPortraitPlaceholder,
                     ChatClient::shared().globalMessageAvatarStyle());
    bool showName = shown && shown->isDisplayNickname && received;
    nicknameLabel->setHidden(!showName);
    nicknameLabel->setText(showName ? shown->senderName : "");
    nicknameLabel->setFrame(CGRectMake(kMargin * 2 + kPortraitSize, kMargin, 200, 16));
    // Received messages and an empty cell are treated as Sent, which hides the mark.
    ChatSentStatus status = shown && !received ? shown->message.sentStatus : ChatSentStatus::Sent;
    statusButton->setHidden(status == ChatSentStatus::Sent);
    // Every status other than Sent and Failed reads as sending, and its button is disabled, so
    // only a failed message reacts to a tap.
    statusButton->setTitle(status == ChatSentStatus::Failed ? kFailedText : kSendingText,
                           UIControlStateNormal);
    statusButton->setEnabled(status == ChatSentStatus::Failed);
}

// In a row 375 wide, a 200 by 40 bubble starts at x = 10 * 2 + 46 = 66 when received and at 375 -
// (200 + 12 + 46 + 10) = 107 when sent. The row becomes 40 + 20 + 16 = 76 high. The direction
// comes from the stored model, so that must be set before this call.
void ChatMessageCell::placeContent(CGFloat width, CGFloat height) {
    CGFloat cellWidth = baseContentView->frame().size.width;
    CGFloat x = messageDirection() == ChatMessageDirection::Receive
                    ? kMargin * 2 + kPortraitSize
                    : cellWidth - (width + 12 + kPortraitSize + kMargin);
    messageContentView->setFrame(CGRectMake(x, kMargin + 16, width, height));
    // The mark sits left of the bubble and is centred on its height: for the sent bubble above, x
    // = 107 - 50 - 2 = 55 and y = 26 + 10 = 36.
    statusButton->setFrame(CGRectMake(x - kStatusWidth - 2, kMargin + 16 + (height - kStatusHeight) / 2,
                                      kStatusWidth, kStatusHeight));
    baseContentView->setFrame(CGRectMake(0, 0, cellWidth, height + kMargin * 2 + 16));
}

ChatDefaultMessageCell::ChatDefaultMessageCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : ChatMessageCell(style, std::move(reuseIdentifier)) {
    contentLabel = std::make_shared<UILabel>();
    contentLabel->setNumberOfLines(0);
    contentLabel->setFont(UIFont::systemFontOfSize(16));
    messageContentView->addSubview(contentLabel);
    pictureView = std::make_shared<UIImageView>(CGRectMake(0, 0, kPictureSize, kPictureSize));
    pictureView->setHidden(true);
    messageContentView->addSubview(pictureView);
    auto tellTap = [this](const auto&) {
        if (auto d = delegate.lock(); d && this->model()) d->didTapMessageCell(this->model());
    };
    auto tellLongPress = [this](const std::shared_ptr<UIGestureRecognizer>& press) {
        // The recognizer can report several states during one press; passing on only Began tells
        // the delegate once.
        if (press->state() != UIGestureRecognizerState::Began) return;
        if (auto d = delegate.lock(); d && this->model())
            d->didLongTouchMessageCell(this->model(), messageContentView);
    };
    messageContentView->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>(tellTap));
    messageContentView->addGestureRecognizer(std::make_shared<UILongPressGestureRecognizer>(tellLongPress));
}

void ChatDefaultMessageCell::setDataModel(ChatMessageModelPtr model) {
    ChatMessageCell::setDataModel(std::move(model));
    const auto& shown = this->model();
    // The cast also accepts types derived from ChatImageMessage, unlike ChatMessageModel::holds(),
    // which wants the exact type.
    auto picture = shown ? std::dynamic_pointer_cast<ChatImageMessage>(shown->message.content) : nullptr;
    // Both views are switched on every call, because the cell's previous message may have been of
    // the other kind.
    pictureView->setHidden(!picture);
    contentLabel->setHidden(picture != nullptr);
    if (picture) {
        showPicture(*picture);
        pictureView->setAccessibilityLabel(picture->conversationDigest());
        placeContent(kPictureSize, kPictureSize);
        return;
    }
    contentLabel->setText(shown && shown->message.content ? shown->message.content->conversationDigest()
                                                          : "");
    contentLabel->setFrame(CGRectMake(12, 5, kBubbleWidth - 24, kMessageBubbleHeight - 10));
    placeContent(kBubbleWidth, kMessageBubbleHeight);
}

void ChatDefaultMessageCell::showPicture(const ChatImageMessage& picture) {
    auto placeholder = UIImage::imageNamed(kPicturePlaceholder);
    // A picture that came from another phone carries its thumbnail; one kept here, or a
    // teacher's, names where it lies.
    const std::string& address = picture.thumbnail.empty() ? picture.imageUri : picture.thumbnail;
    pictureView->setImageWithLookup(
        [&picture, &address, placeholder](const UIImageView::LookupAnswer& answer) {
            // Holds its own copies of the answer and the placeholder, so it needs none of this
            // call's locals if it runs later. A null image becomes the placeholder.
            auto show = [answer, placeholder](const UIImagePtr& image) {
                answer.showImage(image ? image : placeholder);
            };
            auto carried = ChatThumbnails::shared().thumbnail(picture.thumbnail, show);
            // With notCarried, the address itself is loaded: the thumbnail text if there is any,
            // else imageUri. In the other states the image at hand, or the placeholder, is shown
            // straight away.
            if (carried.state == ChatThumbnails::State::notCarried) {
                answer.showURL(address);
            } else {
                show(carried.image);
            }
        });
}
