/*
 * Lays a box of buttons over a view, inside a backdrop as large as that view. One weak pointer
 * remembers the backdrop, and closing and querying both go through it, so one menu is tracked at a
 * time. The entry buttons and the button beside the box end in the same dismissal. The tint has
 * its own mutex and is read while a box is built, so a later change leaves an open menu as it is.
 */
#include "Platform/PopMenu/PopMenu.h"

#include <mutex>

#include "Platform/UIKit/MenuPanel.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIImage.h"
#include "Platform/UIKit/ViewOverlay.h"

namespace {

constexpr CGFloat kItemWidth = 130;
constexpr CGFloat kItemHeight = 44;

std::mutex tintMutex;
UIColor& tint() {
    static UIColor color = UIColor::colorWithWhite(0.2, 1);
    return color;
}

// Weak, so remembering the menu does not keep it alive; after its views are released, lock() gives
// null.
std::weak_ptr<UIView>& shown() {
    static std::weak_ptr<UIView> menu;
    return menu;
}

}  // namespace

namespace {

// Holds the menu and what takes the taps beside it; a check of what a finger reaches tells it by
// its class, and what lies under it is under the menu.
class MenuBackdrop : public UIView, public MenuPanel {
public:
    using UIView::UIView;
    std::string className() const override { return "PopMenu"; }
};

}  // namespace

namespace PopMenu {

void showMenuInView(const std::shared_ptr<UIView>& view, CGRect fromRect, std::vector<PopMenuItem> items) {
    // Comes before the check, so a call with no view or no entries still closes the open menu.
    dismissMenu();
    if (!view || items.empty()) return;
    // A plain button under the box over the whole view takes the taps beside the box.
    auto backdrop = std::make_shared<MenuBackdrop>(view->bounds());
    auto beside = UIButton::buttonWithType(UIButtonType::Custom);
    beside->setFrame(view->bounds());
    beside->addTarget(nullptr, [](const auto&) { dismissMenu(); }, UIControlEventTouchUpInside);
    backdrop->addSubview(beside);
    // The box is centred under the rectangle unless its right half would stick out. In a view 320
    // wide, a middle of 160 gives x = 95; a middle of 300 would reach 365, so x becomes 320 - 130
    // - 5 = 185.
    CGFloat x = CGRectGetMidX(fromRect) + kItemWidth / 2 > view->bounds().size.width
                    ? view->bounds().size.width - kItemWidth - 5
                    : CGRectGetMidX(fromRect) - kItemWidth / 2;
    auto box = std::make_shared<UIView>(
        CGRectMake(x, CGRectGetMaxY(fromRect), kItemWidth, kItemHeight * static_cast<CGFloat>(items.size())));
    box->setBackgroundColor(tintColor());
    box->layer().cornerRadius = 4;
    for (size_t i = 0; i < items.size(); ++i) {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(CGRectMake(0, kItemHeight * static_cast<CGFloat>(i), kItemWidth, kItemHeight));
        button->setTitle(items[i].title, UIControlStateNormal);
        button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
        if (!items[i].imageName.empty())
            button->setImage(UIImage::imageNamed(items[i].imageName), UIControlStateNormal);
        // The handler holds its own copy of the action, because `items` ends with this call.
        button->addTarget(
            nullptr,
            [action = items[i].action](const auto&) {
                // Closing first lets the action open another menu without that one being closed
                // here.
                dismissMenu();
                if (action) action();
            },
            UIControlEventTouchUpInside);
        box->addSubview(button);
    }
    // Added after the full-size button, so the box lies above it and its entries get their taps.
    backdrop->addSubview(box);
    addOverlay(view, backdrop);
    shown() = backdrop;
}

void dismissMenu() {
    if (auto menu = shown().lock()) menu->removeFromSuperview();
    shown().reset();
}

std::shared_ptr<UIView> shownMenu() {
    return shown().lock();
}

void setTintColor(const UIColor& color) {
    std::lock_guard lock(tintMutex);
    tint() = color;
}

UIColor tintColor() {
    std::lock_guard lock(tintMutex);
    return tint();
}

}  // namespace PopMenu
