#pragma once

#include <memory>

#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"

// The head of a comment list: "评论" with the comment count beside it and the favourite and
// praise counts on the right, over a hairline. The owner fills the two count labels.
class CommentHeaderView : public UIView {
public:
    static constexpr CGFloat kHeight = 40;

    explicit CommentHeaderView(CGRect frame);

    // Builds the labels and the line; call once after creating the header.
    void initViews();

    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UILabel> commentLabel;
    std::shared_ptr<UILabel> rightLabel2;
    std::shared_ptr<UIImageView> lineView;

    std::string className() const override { return "CommentHeaderView"; }
};
