/*
 * Wraps a picture button in a bar item and passes its taps through navBackAction() to the stored
 * callback, which may be empty.
 */
#include "Views/NavbarBackItem.h"

#include "Platform/UIKit/UIButton.h"

NavbarBackItem::NavbarBackItem() {
    auto button = std::make_shared<UIButton>(CGRectMake(0, 0, 39, 16));
    button->setBackgroundImage(UIImage::imageNamed("back"), UIControlStateNormal);
    setCustomView(button);
}

std::shared_ptr<NavbarBackItem> NavbarBackItem::createNavBackItem(
    const std::shared_ptr<UIViewController>& attachVC, std::function<void()> block) {
    (void)attachVC;
    auto item = std::make_shared<NavbarBackItem>();
    item->actionBlock = std::move(block);
    // The item owns the button and the button owns this handler, so a strong capture would be a
    // cycle.
    std::weak_ptr<NavbarBackItem> weak = item;
    // The cast relies on the constructor having set a UIButton as the custom view.
    std::static_pointer_cast<UIButton>(item->customView())
        ->addTarget(
            nullptr,
            [weak](const auto&) {
                if (auto self = weak.lock()) self->navBackAction();
            },
            UIControlEventTouchUpInside);
    return item;
}

void NavbarBackItem::navBackAction() {
    if (actionBlock) actionBlock();
}
