/*
 * Stores what a navigation bar shows for one screen and reports edits. Setters save the value
 * first and then call changed(), so the handler reads the new state. The same handler is passed on
 * to the left and right button items, while the back item does not get it.
 */
#include "Platform/UIKit/UINavigationItem.h"

namespace {
UINavigationItem::BackItemProvider& backItemProvider() {
    static UINavigationItem::BackItemProvider provider;
    return provider;
}
}  // namespace

void UINavigationItem::setTitle(std::string title) {
    title_ = std::move(title);
    changed();
}

void UINavigationItem::setTitleView(std::shared_ptr<UIView> view) {
    titleView_ = std::move(view);
    changed();
}

void UINavigationItem::setLeftBarButtonItem(UIBarButtonItemPtr item, bool animated) {
    (void)animated;
    left_ = std::move(item);
    watch(left_);
    changed();
}

void UINavigationItem::setRightBarButtonItem(UIBarButtonItemPtr item, bool animated) {
    (void)animated;
    right_ = std::move(item);
    watch(right_);
    changed();
}

UIBarButtonItemPtr UINavigationItem::backBarButtonItem() const {
    // An installed provider wins even when it returns null; back_ is not consulted then.
    if (backItemProvider()) return backItemProvider()(*this);
    return back_;
}

void UINavigationItem::setBackBarButtonItem(UIBarButtonItemPtr item) {
    back_ = std::move(item);
    changed();
}

void UINavigationItem::setHidesBackButton(bool hides, bool animated) {
    (void)animated;
    hidesBackButton_ = hides;
    changed();
}

void UINavigationItem::setBackBarButtonItemProvider(BackItemProvider provider) {
    backItemProvider() = std::move(provider);
}

void UINavigationItem::setChangeHandler(std::function<void()> handler) {
    changed_ = std::move(handler);
    // Items set before the handler existed receive it here, and an empty handler replaces the old
    // one in them too.
    watch(left_);
    watch(right_);
}

void UINavigationItem::watch(const UIBarButtonItemPtr& item) const {
    if (item) item->setChangeHandler(changed_);
}
