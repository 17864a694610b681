#include "Platform/UIKit/UITableViewIndex.h"

#include <algorithm>
#include <cmath>

#include "Platform/UIKit/UITableView.h"

UITableViewIndex::UITableViewIndex() {
    setBackgroundColor(UIColor::clearColor());
}

void UITableViewIndex::setTitles(const std::vector<std::string>& titles) {
    if (titles == titles_) return;
    titles_ = titles;
    entriesLaidOutFor_.reset();
    for (const auto& entry : std::vector<std::shared_ptr<UIView>>(subviews())) entry->removeFromSuperview();
    for (const auto& title : titles_) {
        // The index takes the touch itself, wherever on it the finger lands.
        auto entry = std::make_shared<UIView>();
        entry->setUserInteractionEnabled(false);
        entry->setAccessibilityLabel(title);
        addSubview(entry);
    }
    setNeedsLayout();
}

void UITableViewIndex::placeIn(CGRect shown, CGFloat top, CGFloat bottom) {
    CGFloat height = std::max<CGFloat>(0, shown.size.height - top - bottom);
    setFrame(CGRectMake(CGRectGetMaxX(shown) - kWidth, shown.origin.y + top, kWidth, height));
    // The entries move with the index as the list scrolls; only another size lays them out again.
    if (entriesLaidOutFor_ != bounds().size) layoutSubviews();
}

CGFloat UITableViewIndex::entryHeight() const {
    // A long index on a short list squeezes its entries, as the phone's does, rather than running off.
    if (titles_.empty()) return kEntryHeight;
    return std::min(kEntryHeight, bounds().size.height / static_cast<CGFloat>(titles_.size()));
}

CGFloat UITableViewIndex::entriesTop() const {
    return (bounds().size.height - entryHeight() * static_cast<CGFloat>(titles_.size())) / 2;
}

void UITableViewIndex::layoutSubviews() {
    entriesLaidOutFor_ = bounds().size;
    CGFloat height = entryHeight();
    CGFloat y = entriesTop();
    for (const auto& entry : subviews()) {
        entry->setFrame(CGRectMake(0, y, kWidth, height));
        y += height;
    }
}

int UITableViewIndex::entryAt(CGFloat y) const {
    CGFloat height = entryHeight();
    if (titles_.empty() || height <= 0) return -1;
    int entry = static_cast<int>(std::floor((y - entriesTop()) / height));
    return std::clamp(entry, 0, static_cast<int>(titles_.size()) - 1);
}

void UITableViewIndex::touchesEnded(const std::vector<UITouch>& touches) {
    UIControl::touchesEnded(touches);
    auto table = std::dynamic_pointer_cast<UITableView>(superview());
    if (!isEnabled() || touches.empty() || !table) return;
    int entry = entryAt(touches.front().locationInView(this).y);
    if (entry >= 0) table->tapSectionIndex(entry);
}
