/*
 * Shows a bar's items as a row of buttons that are thrown away and remade at layout. Changing the
 * items, the selected item or an item itself asks for layout; a button's tap passes its index to
 * the bar's select callback and leaves the selection alone.
 */
#include "Platform/UIKit/UITabBar.h"

namespace {

// One item's button: its title, image and badge, and whether it is the selected one.
class TabBarButton : public UIControl {
public:
    // Selection and enabled state are copied here, while title, image and badge are read from the
    // item when described.
    TabBarButton(UITabBarItemPtr item, bool selected) : item_(std::move(item)) {
        setSelected(selected);
        setEnabled(item_->isEnabled());
    }

    void describe(ScreenDescription& description) const override {
        std::string line = "tab " + quotedForDescription(item_->title());
        const auto& image = isSelected() && item_->selectedImage() ? item_->selectedImage() : item_->image();
        if (item_->title().empty() && image) line = "tab image " + quotedForDescription(image->displayName());
        if (!item_->badgeValue().empty()) line += " badge " + quotedForDescription(item_->badgeValue());
        description.addLine(line + stateSuffix());
    }
    std::string accessibilityLabel() const override { return item_->title(); }
    std::string className() const override { return "UITabBarButton"; }

private:
    UITabBarItemPtr item_;
};

}  // namespace

UITabBar::UITabBar() = default;

void UITabBar::setItems(std::vector<UITabBarItemPtr> items) {
    // Replaced items must stop calling this bar. This comes first, since an item in both lists
    // gets its handler back below.
    for (const auto& item : items_) item->setChangeHandler(nullptr);
    items_ = std::move(items);
    UIView* self = this;
    // An item can outlive the bar, so the handler checks this before using the raw pointer.
    std::weak_ptr<Object> weak = weak_from_this();
    for (const auto& item : items_) {
        item->setChangeHandler([self, weak] {
            if (!weak.expired()) self->setNeedsLayout();
        });
    }
    setNeedsLayout();
}

void UITabBar::setSelectedItem(UITabBarItemPtr item) {
    selectedItem_ = std::move(item);
    setNeedsLayout();
}

void UITabBar::rebuildButtons() {
    for (const auto& button : buttons_) button->removeFromSuperview();
    buttons_.clear();
    // Without items there is no width to divide. Four items on a bar 320 wide get 80 each, at 0,
    // 80, 160 and 240.
    if (items_.empty()) return;
    CGFloat width = bounds().size.width / static_cast<CGFloat>(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) {
        auto button = std::make_shared<TabBarButton>(items_[i], items_[i] == selectedItem_);
        button->setFrame(CGRectMake(width * static_cast<CGFloat>(i), 0, width, kHeight));
        // The bar holds the button, so a strong capture would form a cycle.
        std::weak_ptr<Object> weak = weak_from_this();
        button->addTarget(
            nullptr,
            [weak, i](const auto&) {
                auto self = std::static_pointer_cast<UITabBar>(weak.lock());
                if (self && self->onSelect_) self->onSelect_(i);
            },
            UIControlEventTouchUpInside);
        addSubview(button);
        buttons_.push_back(button);
    }
}

void UITabBar::layoutSubviews() {
    rebuildButtons();
}

void UITabBar::describe(ScreenDescription& description) const {
    description.addLine("tab bar");
}
