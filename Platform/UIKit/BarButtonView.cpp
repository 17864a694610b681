/*
 * Builds a bar's button from an item, a title or both, and measures and describes it. The
 * constructor wires one touch-up-inside handler that picks the action when the tap comes.
 * Measuring, labelling and describing share one order: a non-empty title wins, and the item's
 * image counts only without one.
 */
#include "Platform/UIKit/BarButtonView.h"

#include "Platform/UIKit/TextMetrics.h"

namespace {
constexpr CGFloat kBarButtonPadding = 8;
constexpr CGFloat kBarButtonHeight = 44;
}  // namespace

BarButtonView::BarButtonView(Kind kind, const UIBarButtonItemPtr& item, std::string title)
    : kind_(kind), item_(item), title_(std::move(title)) {
    // Copied once, at construction; nothing in this class follows a later change of the item's
    // enabled state.
    if (item_) setEnabled(item_->isEnabled());
    // The item and the back action are looked up at tap time, so the view never outlives what
    // it refers to in a harmful way.
    addTarget(
        nullptr,
        [](const std::shared_ptr<UIControl>& sender) {
            auto self = std::static_pointer_cast<BarButtonView>(sender);
            // A set onTap takes the tap alone, even when there is an item; with neither, the tap
            // does nothing.
            if (self->onTap_) {
                self->onTap_();
            } else if (self->item_) {
                self->item_->sendAction();
            }
        },
        UIControlEventTouchUpInside);
}

CGSize BarButtonView::sizeThatFits(CGSize size) const {
    (void)size;
    CGFloat width = 0;
    if (!title_.empty()) {
        UIFont font = UIFont::systemFontOfSize(17);
        if (item_) font = item_->titleTextAttributesForState(UIControlStateNormal).font.value_or(font);
        width = TextMetrics::widthOfLine(title_, font);
    } else if (item_ && item_->image()) {
        width = item_->image()->size().width;
    }
    // A positive width on the item replaces the measured one, but the padding is still added: 60
    // gives 76.
    if (item_ && item_->width() > 0) width = item_->width();
    return {width + 2 * kBarButtonPadding, kBarButtonHeight};
}

std::string BarButtonView::accessibilityLabel() const {
    if (title_.empty() && item_ && item_->image()) return item_->image()->displayName();
    return title_;
}

void BarButtonView::describe(ScreenDescription& description) const {
    std::string line = kind_ == Kind::Back ? "back button" : "bar button";
    if (!title_.empty()) {
        line += " " + quotedForDescription(title_);
    } else if (item_ && item_->image()) {
        line += " image " + quotedForDescription(item_->image()->displayName());
    }
    description.addLine(line + stateSuffix());
}
