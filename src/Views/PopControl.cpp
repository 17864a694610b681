/*
 * Draws an icon above a caption and scales both with the control's width. The two subviews are
 * created on first access through iconImageView() and titleLabel(), so the rest of the code uses
 * these getters rather than the fields, which start out null. setFrame() fixes the proportions and
 * layoutSubviews() then places the parts.
 */
#include "Views/PopControl.h"

namespace {

constexpr CGFloat kTitleFontSize = 14;
constexpr CGFloat kIconInset = 5;

}  // namespace

PopControl::PopControl(UIImagePtr icon, std::string title) : UIControl(CGRectMake(0, 0, kWidth, kHeight)) {
    setIcon(std::move(icon));
    setTitle(std::move(title));
}

std::shared_ptr<PopControl> PopControl::iconWithIcon(UIImagePtr icon, std::string title) {
    return std::make_shared<PopControl>(std::move(icon), std::move(title));
}

// Only the width of the given frame counts. The height is always 9/7 of it, so a width of 70 gives
// 90, and the font grows in step: twice kWidth gives 28 points.
void PopControl::setFrame(CGRect frame) {
    CGFloat width = frame.size.width;
    titleLabel()->setFont(UIFont::systemFontOfSize(width / kWidth * kTitleFontSize));
    UIControl::setFrame(CGRectMake(frame.origin.x, frame.origin.y, width, width / 7 * 9));
}

void PopControl::layoutSubviews() {
    UIControl::layoutSubviews();
    CGSize size = bounds().size;
    // The icon is a square inset by 5. At 70 × 90 it is 60 wide and ends at y 65, leaving 25
    // points for the title.
    iconImageView()->setFrame(
        CGRectMake(kIconInset, kIconInset, size.width - 2 * kIconInset, size.width - 2 * kIconInset));
    CGFloat iconBottom = CGRectGetMaxY(iconImageView()->frame());
    titleLabel()->setFrame(CGRectMake(0, iconBottom, size.width, size.height - iconBottom));
}

void PopControl::setIcon(UIImagePtr icon) {
    icon_ = std::move(icon);
    iconImageView()->setImage(icon_);
}

void PopControl::setTitle(std::string title) {
    title_ = std::move(title);
    titleLabel()->setText(title_);
}

std::shared_ptr<UIImageView> PopControl::iconImageView() {
    if (!iconImageView_) {
        iconImageView_ = std::make_shared<UIImageView>();
        addSubview(iconImageView_);
    }
    return iconImageView_;
}

std::shared_ptr<UILabel> PopControl::titleLabel() {
    if (!titleLabel_) {
        titleLabel_ = std::make_shared<UILabel>();
        // The size for a control kWidth wide; setFrame() replaces it when the width changes.
        titleLabel_->setFont(UIFont::systemFontOfSize(kTitleFontSize));
        titleLabel_->setTextAlignment(NSTextAlignment::Center);
        addSubview(titleLabel_);
    }
    return titleLabel_;
}
