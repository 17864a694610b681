/*
 * Shows one label across the view, inset at both sides, and describes itself by that label's text,
 * with nothing printed while the text is empty.
 */
#include "Platform/UIKit/UITableViewHeaderFooterView.h"

namespace {

constexpr CGFloat kTitleInset = 15;

}  // namespace

UITableViewHeaderFooterView::UITableViewHeaderFooterView(Kind kind)
    : kind_(kind), textLabel_(std::make_shared<UILabel>()) {
    textLabel_->setFont(UIFont::systemFontOfSize(kind == Kind::Header ? 14 : 13));
    textLabel_->setTextColor(UIColor::colorWithRGB255(109, 109, 114));
    // The view's own line already quotes the title, so a line from the label would repeat it.
    textLabel_->setOmittedFromDescription(true);
    addSubview(textLabel_);
}

void UITableViewHeaderFooterView::layoutSubviews() {
    CGRect b = bounds();
    // A view 20 wide gets a label of width 0, not -10.
    textLabel_->setFrame(
        CGRectMake(kTitleInset, 0, std::max<CGFloat>(0, b.size.width - 2 * kTitleInset), b.size.height));
}

void UITableViewHeaderFooterView::describe(ScreenDescription& description) const {
    if (textLabel_->text().empty()) return;
    description.addLine((kind_ == Kind::Header ? "header " : "footer ") +
                        quotedForDescription(textLabel_->text()));
}
