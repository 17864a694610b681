/*
 * Lays out the heading row of a comment list. The constructor sets only the background; the labels
 * and line exist after initViews, so the owner must call that before it fills the counts.
 */
#include "Views/CommentHeaderView.h"

#include "Platform/UIKit/UIScreen.h"

namespace {

std::shared_ptr<UILabel> headerLabel(CGRect frame, CGFloat fontSize, const UIColor& color) {
    auto label = std::make_shared<UILabel>(frame);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    // On a 320-point screen the count label spans 50 to 170 and the right one 110 to 310, so an
    // opaque background could cover the other's text.
    label->setBackgroundColor(UIColor::clearColor());
    return label;
}

}  // namespace

CommentHeaderView::CommentHeaderView(CGRect frame) : UIView(frame) {
    setBackgroundColor(UIColor::whiteColor());
}

void CommentHeaderView::initViews() {
    CGFloat screenWidth = UIScreen::mainScreen().bounds().size.width;
    titleLabel = headerLabel(CGRectMake(10, 10, 40, 20), 18, UIColor::colorWithWhite(0.2, 1));
    titleLabel->setText("评论");
    commentLabel = headerLabel(CGRectMake(50, 10, 120, 20), 15, UIColor::colorWithWhite(0.38, 1));
    rightLabel2 = headerLabel(CGRectMake(screenWidth - 10 - 200, 10, 200, 20), 15, UIColor::grayColor());
    rightLabel2->setTextAlignment(NSTextAlignment::Right);
    // Placed from the frame at this moment, so the header needs its final size first: a height of
    // 40 puts the line at 39.
    lineView = std::make_shared<UIImageView>(CGRectMake(0, frame().size.height - 1, frame().size.width, 1));
    lineView->setImage(UIImage::imageNamed("newline"));
    for (const std::shared_ptr<UIView>& view :
         {std::static_pointer_cast<UIView>(titleLabel), std::static_pointer_cast<UIView>(commentLabel),
          std::static_pointer_cast<UIView>(rightLabel2), std::static_pointer_cast<UIView>(lineView)}) {
        addSubview(view);
    }
}
