/*
 * Shows a message's recommended classes as a stack of blocks in a chat bubble whose margins and
 * image depend on the message's direction. setDataModel takes the class list out of the message
 * into blockModels, and layoutBlocks then builds one CustomLevelView per class and sizes the
 * bubble around them. A tap hands on that stored list together with the message's JSON, parsed at
 * that moment. getBubbleBackgroundViewSize works from the content alone and has to keep to the
 * same formula as layoutBlocks.
 */
#include "Views/Chat/CustomLevelCell.h"

#include <algorithm>

#include "Models/Chat/ContinuedClassReminderMessage.h"
#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/SaturatingMath.h"
#include "Platform/UIKit/UIGestureRecognizers.h"
#include "Utils/KAVOUtil.h"

namespace {

// The pointer form of dynamic_cast gives null for content of another type, which then counts as a
// message with no classes.
std::vector<ClassReminderModel> remindersOf(const ChatMessageContent& content) {
    auto message = dynamic_cast<const ContinuedClassReminderMessage*>(&content);
    return message ? message->classReminders() : std::vector<ClassReminderModel>{};
}

// The insets run top, left, bottom, right, and the two directions mirror each other: of an image
// 50 wide, a received bubble keeps 40 on the left and 10 on the right, a sent one the reverse. A
// missing image gives null.
std::shared_ptr<UIImage> stretched(const std::string& name, bool received) {
    auto image = UIImage::imageNamed(name);
    if (!image) return nullptr;
    CGSize size = image->size();
    UIEdgeInsets insets =
        received ? UIEdgeInsets{size.height * 0.8, size.width * 0.8, size.height * 0.2, size.width * 0.2}
                 : UIEdgeInsets{size.height * 0.8, size.width * 0.2, size.height * 0.2, size.width * 0.8};
    return image->resizableImageWithCapInsets(insets);
}

}  // namespace

CustomLevelView::CustomLevelView(CGRect frame) : UIView(frame) {
    contentView = std::make_shared<UIView>(bounds());
    contentView->setBackgroundColor(UIColor::clearColor());
    addSubview(contentView);
    classNameLabel = std::make_shared<UILabel>(CGRectMake(kMargin, 4, frame.size.width - 2 * kMargin, 20));
    classNameLabel->setFont(UIFont::systemFontOfSize(14));
    classCodeLabel = std::make_shared<UILabel>();
    classCodeLabel->setFont(UIFont::systemFontOfSize(12));
    hotLabel = std::make_shared<UILabel>();
    hotLabel->setFont(UIFont::systemFontOfSize(11));
    hotLabel->setTextColor(UIColor::whiteColor());
    for (const auto& label : {classNameLabel, classCodeLabel, hotLabel}) contentView->addSubview(label);
}

// Copies the model into the labels, so the model must be set before the layout runs. It first puts
// the line in its state without a demand, hidden and with width 0, so the early return leaves the
// code the full width.
void CustomLevelView::layoutSubviews() {
    UIView::layoutSubviews();
    classNameLabel->setText(model.className);
    classCodeLabel->setText(model.classCode);
    hotLabel->layer().cornerRadius = 3;
    hotLabel->setClipsToBounds(true);
    hotLabel->setHidden(true);
    placeLowerLine(0);
    if (model.hot.empty() || model.hot == "other") return;
    hotLabel->setHidden(false);
    std::string text = KAVOUtil::getHotMessage(model.hot).value_or("");
    // Only "remain" carries a number, the places left: a normalCount of 30 and a memberCount of 27
    // append "(3) ".
    if (model.hot == "remain")
        text += "(" + std::to_string(saturatingSubtract(model.normalCount, model.memberCount)) + ") ";
    hotLabel->setText(text);
    hotLabel->setBackgroundColor(KAVOUtil::getHotColor(model.hot).value_or(UIColor::clearColor()));
    // Measured only now, because the width has to fit the text just set.
    placeLowerLine(hotLabel->sizeThatFits(bounds().size).width);
}

// The demand takes the width its text needs at the right of the code's line, so the places left
// show however many digits they have; the code keeps the rest.
void CustomLevelView::placeLowerLine(CGFloat hotWidth) {
    // In a block 180 wide, right is 176. A demand 40 wide then starts at 136 and the code runs
    // from 4 to 132; without a demand the code runs on to 176.
    CGFloat right = bounds().size.width - kMargin;
    hotLabel->setFrame(CGRectMake(right - hotWidth, kLowerLineTop, hotWidth, kLowerLineHeight));
    CGFloat codeRight = hotWidth > 0 ? right - hotWidth - kMargin : right;
    classCodeLabel->setFrame(CGRectMake(kMargin, kLowerLineTop, codeRight - kMargin, kLowerLineHeight));
}

CustomLevelCell::CustomLevelCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : ChatMessageCell(style, std::move(reuseIdentifier)) {
    bubbleBackgroundView = std::make_shared<UIImageView>();
    bubbleBackgroundView->setUserInteractionEnabled(true);
    messageContentView->addSubview(bubbleBackgroundView);
    blockView = std::make_shared<UIView>();
    blockView->setUserInteractionEnabled(true);
    bubbleBackgroundView->addSubview(blockView);
    // The handler holds a plain this: a shared pointer would let the cell's own subview keep the
    // cell alive, and none can be had inside the constructor.
    blockView->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([this](const auto&) {
        if (!tapActionBlock) return;
        // Stays an empty array when the content is of another type, has no text or does not parse
        // to an array; the block runs all the same, with blockModels.
        Value objects = Value::Array{};
        if (model() && model()->message.content) {
            auto content = std::dynamic_pointer_cast<AppMessageContent>(model()->message.content);
            auto parsed = content && content->content ? parseJson(*content->content) : std::nullopt;
            if (parsed && parsed->isArray()) objects = *parsed;
        }
        tapActionBlock(blockModels, objects);
    }));
}

CGSize CustomLevelCell::getBubbleSize(CGSize contentSize) {
    return {std::max(contentSize.width + 12 + 20, 50.0), std::max(contentSize.height + 5 + 5, 35.0)};
}

// One class gives 212 × 58 and two give 212 × 106; with none, the minimum height applies and the
// result is 212 × 35.
CGSize CustomLevelCell::getBubbleBackgroundViewSize(const ChatMessageContent& content) {
    auto count = static_cast<CGFloat>(remindersOf(content).size());
    return getBubbleSize({CustomLevelView::kWidth, CustomLevelView::kHeight * count});
}

void CustomLevelCell::setDataModel(ChatMessageModelPtr model) {
    // The base class goes first, as the parameter is moved into it; from here on the message is
    // read through this->model(), which the parameter's name would otherwise hide.
    ChatMessageCell::setDataModel(std::move(model));
    if (!this->model() || !this->model()->message.content) return;
    blockModels = remindersOf(*this->model()->message.content);
    layoutBlocks();
}

void CustomLevelCell::layoutBlocks() {
    auto count = static_cast<CGFloat>(blockModels.size());
    CGSize bubble = getBubbleSize({CustomLevelView::kWidth, CustomLevelView::kHeight * count});
    // Walks a copy of the list, since removeFromSuperview changes the original during the loop.
    for (const auto& old : std::vector(blockView->subviews())) old->removeFromSuperview();
    for (size_t i = 0; i < blockModels.size(); ++i) {
        auto block = std::make_shared<CustomLevelView>(
            CGRectMake(0, CustomLevelView::kHeight * static_cast<CGFloat>(i), CustomLevelView::kWidth,
                       CustomLevelView::kHeight));
        block->model = blockModels[i];
        blockView->addSubview(block);
        // Comes after the model is set, because this layout is what writes the class into the
        // labels.
        block->layoutIfNeeded();
    }
    bool received = messageDirection() == ChatMessageDirection::Receive;
    placeContent(bubble.width, bubble.height);
    // Read after placeContent, so the origin and height kept below are the ones that call leaves
    // behind.
    CGRect content = messageContentView->frame();
    if (received) {
        // The blocks sit inside the bubble with 20 on the left and 12 on the right, which with
        // their 180 fills the 212. A sent bubble swaps the two margins.
        blockView->setFrame(CGRectMake(20, 5, CustomLevelView::kWidth, CustomLevelView::kHeight * count));
        messageContentView->setFrame(
            CGRectMake(content.origin.x, content.origin.y, bubble.width, content.size.height));
        bubbleBackgroundView->setFrame(CGRectMake(-8, 0, bubble.width, bubble.height));
        bubbleBackgroundView->setImage(stretched("chat_from_bg_normal", true));
    } else {
        blockView->setFrame(CGRectMake(12, 5, CustomLevelView::kWidth, CustomLevelView::kHeight * count));
        // Counts back from the right edge: the bubble, a gap of 12, the portrait and its margin.
        // The width comes from baseContentView, so that view must have its frame by now.
        CGFloat x = baseContentView->frame().size.width - (bubble.width + 12 + kPortraitSize + kMargin);
        messageContentView->setFrame(CGRectMake(x, content.origin.y, bubble.width, content.size.height));
        bubbleBackgroundView->setFrame(CGRectMake(8, 0, bubble.width, bubble.height));
        bubbleBackgroundView->setImage(stretched("chat_to_bg_normal", false));
    }
}
