#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "Platform/Chat/ChatMessageContent.h"
#include "Platform/Chat/ChatTypes.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UITableViewCell.h"

class ChatImageMessage;

// One message as the conversation screen shows it.
struct ChatMessageModel {
    explicit ChatMessageModel(ChatMessage message) : message(std::move(message)) {}

    // Whether the message holds content of exactly `Content`'s kind, not of one derived from it.
    template <class Content>
    bool holds() const {
        if (!message.content) return false;
        const auto& content = *message.content;
        return typeid(content) == typeid(Content);
    }

    ChatMessage message;
    // The sender's name and portrait address as the client knows them; empty when unknown.
    std::string senderName;
    std::string portraitUri;
    bool isDisplayNickname = true;
};
using ChatMessageModelPtr = std::shared_ptr<ChatMessageModel>;

// Told what a person does to a message cell.
class ChatMessageCellDelegate {
public:
    virtual ~ChatMessageCellDelegate() = default;
    virtual void didTapMessageCell(const ChatMessageModelPtr& model) = 0;
    virtual void didLongTouchMessageCell(const ChatMessageModelPtr& model,
                                         const std::shared_ptr<UIView>& view) = 0;
    // The mark of a message that failed to send was tapped.
    virtual void didTapMessageFailedStatus(const ChatMessageModelPtr& model) = 0;
};

// Base of the client's message cells: a row as wide as the message list. The screen hands each
// cell its message with setDataModel(); `baseContentView` covers the row. The cell describes
// itself by sender and digest: `message <sender>: <digest>`.
class ChatMessageBaseCell : public UITableViewCell {
public:
    ChatMessageBaseCell(UITableViewCellStyle style, std::string reuseIdentifier);

    virtual void setDataModel(ChatMessageModelPtr model);
    const ChatMessageModelPtr& model() const { return model_; }

    std::shared_ptr<UIView> baseContentView;
    std::shared_ptr<UILabel> messageTimeLabel;
    std::weak_ptr<ChatMessageCellDelegate> delegate;

    void describe(ScreenDescription& description) const override;
    std::string className() const override { return "ChatMessageBaseCell"; }

private:
    ChatMessageModelPtr model_;
};

// A message cell with the sender's portrait and a bubble area, `messageContentView`, on the left
// for received messages and on the right for sent ones. The portrait is loaded from the model's
// address, in the client's message portrait style. A sent message that is not through yet
// has a mark beside its bubble that says so; the mark of a failed one is tapped to send it again.
class ChatMessageCell : public ChatMessageBaseCell {
public:
    static constexpr CGFloat kPortraitSize = 46;
    static constexpr const char* kPortraitPlaceholder = "default_portrait_msg";
    static constexpr CGFloat kMargin = 10;
    static constexpr const char* kSendingText = "发送中";
    static constexpr const char* kFailedText = "发送失败";

    ChatMessageCell(UITableViewCellStyle style, std::string reuseIdentifier);

    void setDataModel(ChatMessageModelPtr model) override;
    ChatMessageDirection messageDirection() const;

    std::shared_ptr<UIImageView> portraitImageView;
    std::shared_ptr<UILabel> nicknameLabel;
    std::shared_ptr<UIView> messageContentView;
    std::shared_ptr<UIButton> statusButton;

    std::string className() const override { return "ChatMessageCell"; }

protected:
    // Places the bubble area of `width` × `height` beside the portrait.
    void placeContent(CGFloat width, CGFloat height);
};

// The client's own cell of every kind no screen registered a cell for: the digest in a bubble,
// or the picture of an image message, its placeholder while a thumbnail the message carries is
// decoded, and for good when that thumbnail is refused. A tap on the bubble and a long press go
// to the delegate.
class ChatDefaultMessageCell : public ChatMessageCell {
public:
    static constexpr const char* kPicturePlaceholder = "default_picture_msg";

    ChatDefaultMessageCell(UITableViewCellStyle style, std::string reuseIdentifier);

    void setDataModel(ChatMessageModelPtr model) override;

    std::shared_ptr<UILabel> contentLabel;
    std::shared_ptr<UIImageView> pictureView;

    std::string className() const override { return "ChatDefaultMessageCell"; }

private:
    void showPicture(const ChatImageMessage& picture);
};
