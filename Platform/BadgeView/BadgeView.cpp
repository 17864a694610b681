/*
 * Places a text bubble over its parent's corner or centre and sizes it by the text. A new text
 * sets visibility and lays the badge out at once; without a parent, layout leaves the frame alone.
 */
#include "Platform/BadgeView/BadgeView.h"

#include <algorithm>

#include "Platform/UIKit/ScreenDescription.h"

namespace {

constexpr CGFloat kBubbleHeight = 18;

}  // namespace

BadgeView::BadgeView(Alignment alignment) : alignment_(alignment) {
    // Touches go past the badge to what lies under it. It starts hidden because its text is empty.
    setUserInteractionEnabled(false);
    setHidden(true);
}

std::shared_ptr<BadgeView> BadgeView::badgeViewWithParentView(const std::shared_ptr<UIView>& parent,
                                                              Alignment alignment) {
    auto badge = std::make_shared<BadgeView>(alignment);
    if (parent) {
        parent->addSubview(badge);
        // Layout has to follow addSubview, as it measures the parent.
        badge->layoutSubviews();
    }
    return badge;
}

void BadgeView::setBadgeText(std::string text) {
    badgeText_ = std::move(text);
    setHidden(badgeText_.empty());
    layoutSubviews();
}

void BadgeView::layoutSubviews() {
    UIView::layoutSubviews();
    auto parent = superview();
    if (!parent) return;
    CGSize outer = parent->bounds().size;
    // One character makes a round bubble; longer texts widen it.
    CGFloat width =
        std::max(kBubbleHeight, static_cast<CGFloat>(badgeText_.size()) * font_.pointSize() * 0.6 + 8);
    bool right = alignment_ == Alignment::TopRight || alignment_ == Alignment::BottomRight;
    bool bottom = alignment_ == Alignment::BottomLeft || alignment_ == Alignment::BottomRight;
    CGPoint anchor{right ? outer.width : 0, bottom ? outer.height : 0};
    if (alignment_ == Alignment::Center) anchor = CGPoint{outer.width / 2, outer.height / 2};
    // The bubble is centred on the anchor, so at a corner half its width and height lie outside
    // the parent: at TopRight its top is at -9.
    setFrame(CGRectMake(anchor.x - width / 2, anchor.y - kBubbleHeight / 2, width, kBubbleHeight));
}

void BadgeView::describe(ScreenDescription& description) const {
    description.addLine("badge " + quotedForDescription(badgeText_));
}
