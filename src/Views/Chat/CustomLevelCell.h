#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Models/Chat/ClassReminderModel.h"
#include "Platform/ChatUI/ChatMessageCell.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"

// One recommended class in a recommendation bubble: the name across the top, under it the code
// and the demand label, which shows its whole text.
class CustomLevelView : public UIView {
public:
    static constexpr CGFloat kWidth = 180;
    static constexpr CGFloat kHeight = 48;

    explicit CustomLevelView(CGRect frame);

    ClassReminderModel model;
    std::shared_ptr<UIView> contentView;
    std::shared_ptr<UILabel> classNameLabel;
    std::shared_ptr<UILabel> classCodeLabel;
    std::shared_ptr<UILabel> hotLabel;

    void layoutSubviews() override;
    std::string className() const override { return "CustomLevelView"; }

private:
    static constexpr CGFloat kMargin = 4;
    // The line under the class name: the code on the left, the demand on the right.
    static constexpr CGFloat kLowerLineTop = 26;
    static constexpr CGFloat kLowerLineHeight = 18;

    void placeLowerLine(CGFloat hotWidth);
};

// A "UT:Recommend" message: a bubble with one block per recommended class. A tap on the blocks
// runs `tapActionBlock` with the classes and their JSON objects.
class CustomLevelCell : public ChatMessageCell {
public:
    using TapAction =
        std::function<void(const std::vector<ClassReminderModel>& models, const Value& objects)>;

    CustomLevelCell(UITableViewCellStyle style, std::string reuseIdentifier);

    // The bubble around a content size: 12 + 20 wider, 5 + 5 higher, at least 50 × 35.
    static CGSize getBubbleSize(CGSize contentSize);
    // The bubble of a "UT:Recommend" content: 180 × 48 per class.
    static CGSize getBubbleBackgroundViewSize(const ChatMessageContent& content);

    void setDataModel(ChatMessageModelPtr model) override;
    void setTapActionBlock(TapAction block) { tapActionBlock = std::move(block); }

    std::vector<ClassReminderModel> blockModels;
    std::shared_ptr<UIView> blockView;
    std::shared_ptr<UIImageView> bubbleBackgroundView;
    TapAction tapActionBlock;

    std::string className() const override { return "CustomLevelCell"; }

private:
    void layoutBlocks();
};
