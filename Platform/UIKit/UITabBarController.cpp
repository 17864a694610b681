/*
 * Keeps a list of child screens, one selected index and a tab bar that mirrors them. Code selects
 * through setSelectedIndex; a tap comes from the bar's callback into selectTabByUser, which
 * consults the delegate before taking the same path. A switch updates the index, then the bar,
 * then swaps the views, with show putting the new one below the bar. Before the view is loaded
 * show does nothing, and loadView shows the selected screen later.
 */
#include "Platform/UIKit/UITabBarController.h"

#include <algorithm>

#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UIScreen.h"

UITabBarController::UITabBarController() = default;

std::shared_ptr<UIViewController> UITabBarController::selectedViewController() const {
    return selected_ < tabs_.size() ? tabs_[selected_] : nullptr;
}

void UITabBarController::setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers,
                                            bool animated) {
    (void)animated;
    auto previous = selectedViewController();
    std::vector<std::shared_ptr<UIViewController>> next;
    for (auto& c : controllers) {
        // Null and repeated controllers are dropped, so positions count the ones kept.
        if (c && std::find(next.begin(), next.end(), c) == next.end()) next.push_back(c);
    }
    if (previous && std::find(next.begin(), next.end(), previous) == next.end()) {
        if (isOnScreen()) {
            previous->beginAppearanceTransition(false, false);
            previous->endAppearanceTransition();
        }
        if (auto v = previous->viewIfLoaded(); v && v->superview() == viewIfLoaded())
            v->removeFromSuperview();
    }
    for (const auto& c : tabs_) {
        if (std::find(next.begin(), next.end(), c) == next.end()) {
            c->willMoveToParentViewController(nullptr);
            c->removeFromParentViewController();
        }
    }
    for (const auto& c : next) {
        if (c->parentViewController().get() != this) {
            addChildViewController(c);
            c->didMoveToParentViewController(this);
        }
    }
    tabs_ = std::move(next);
    auto kept = std::find(tabs_.begin(), tabs_.end(), previous);
    // The selection follows the screen, not its number: with B selected in A, B, C, a new list C,
    // B gives 1, while C, A gives 0 and shows C.
    selected_ = kept != tabs_.end() ? static_cast<size_t>(kept - tabs_.begin()) : 0;
    updateBar();
    if (selectedViewController() != previous) show(selected_);
}

void UITabBarController::setSelectedIndex(size_t index) {
    if (index >= tabs_.size() || index == selected_) return;
    auto from = selectedViewController();
    auto to = tabs_[index];
    bool onScreen = isOnScreen();
    selected_ = index;
    updateBar();
    // Both transitions begin before the views are swapped and end after it, so the appearance
    // calls surround the change.
    if (onScreen) to->beginAppearanceTransition(true, false);
    if (onScreen && from) from->beginAppearanceTransition(false, false);
    if (from) {
        // A view that has moved to another parent is left there.
        if (auto v = from->viewIfLoaded(); v && v->superview() == viewIfLoaded()) v->removeFromSuperview();
    }
    show(index);
    if (onScreen && from) from->endAppearanceTransition();
    if (onScreen) to->endAppearanceTransition();
}

void UITabBarController::show(size_t index) {
    if (index >= tabs_.size() || !isViewLoaded()) return;
    viewIfLoaded()->insertSubviewBelow(tabs_[index]->view(), tabBar_);
    placeSelectedView(*tabs_[index]);
    // setViewControllers begins no transition for a newly selected screen, so it happens here.
    if (isOnScreen() && !tabs_[index]->isOnScreen()) {
        tabs_[index]->beginAppearanceTransition(true, false);
        tabs_[index]->endAppearanceTransition();
    }
}

void UITabBarController::setSelectedViewController(const std::shared_ptr<UIViewController>& controller) {
    auto it = std::find(tabs_.begin(), tabs_.end(), controller);
    if (it != tabs_.end()) setSelectedIndex(static_cast<size_t>(it - tabs_.begin()));
}

void UITabBarController::selectTabByUser(size_t index) {
    if (index >= tabs_.size()) return;
    auto controller = tabs_[index];
    // The delegate, or a handler along the way, may drop the last outside reference.
    auto keep = shared_from_this();
    auto delegate = delegate_.lock();
    // A refusal also skips the pop to root and the later notice.
    if (delegate && !delegate->tabBarControllerShouldSelectViewController(*this, controller)) return;
    if (index == selected_) {
        if (auto navigation = std::dynamic_pointer_cast<UINavigationController>(controller)) {
            navigation->popToRootViewControllerAnimated(true);
        }
    } else {
        setSelectedIndex(index);
    }
    if (delegate) delegate->tabBarControllerDidSelectViewController(*this, controller);
}

void UITabBarController::updateBar() {
    std::vector<UITabBarItemPtr> items;
    for (const auto& c : tabs_) items.push_back(c->tabBarItem());
    tabBar_->setItems(std::move(items));
    tabBar_->setSelectedItem(selectedViewController() ? selectedViewController()->tabBarItem() : nullptr);
}

bool UITabBarController::hidesBar() const {
    auto navigation = std::dynamic_pointer_cast<UINavigationController>(selectedViewController());
    if (!navigation) return false;
    const auto& stack = navigation->viewControllers();
    // The search starts above the root, so a root's own wish to hide the bar does not count. An
    // empty stack has no root to step over, hence the 0.
    return std::any_of(stack.begin() + (stack.empty() ? 0 : 1), stack.end(),
                       [](const auto& c) { return c->hidesBottomBarWhenPushed(); });
}

CGRect UITabBarController::contentFrame(const UIViewController& selected) const {
    CGRect bounds = viewIfLoaded() ? viewIfLoaded()->bounds() : UIScreen::mainScreen().bounds();
    // In a view 480 high the screen gets all 480, or 431 when it must end above the bar.
    if (tabBar_->isHidden() || (tabBar_->isTranslucent() && (selected.edgesForExtendedLayout() & UIRectEdgeBottom)))
        return bounds;
    return CGRectMake(0, 0, bounds.size.width, bounds.size.height - UITabBar::kHeight);
}

std::optional<CGFloat> UITabBarController::translucentBarTop() const {
    if (tabBar_->isHidden() || !tabBar_->isTranslucent() || !isViewLoaded()) return std::nullopt;
    return viewIfLoaded()->bounds().size.height - UITabBar::kHeight;
}

void UITabBarController::placeSelectedView(UIViewController& selected) {
    selected.view()->setFrame(contentFrame(selected));
    selected.fitScrollViewInsetsToBars();
}

// The container's first subview is the shown screen's view: that screen fits it, once placed.
void UITabBarController::fitScrollViewInsetsToBars() {
    if (auto selected = selectedViewController()) {
        if (auto v = selected->viewIfLoaded(); v && v->superview() == viewIfLoaded()) placeSelectedView(*selected);
    }
}

void UITabBarController::loadView() {
    setView(std::make_shared<UIView>(UIScreen::mainScreen().bounds()));
    // The controller owns the bar, so a strong capture would keep both alive.
    std::weak_ptr<Object> weak = weak_from_this();
    tabBar_->setOnSelect([weak](size_t index) {
        if (auto self = std::static_pointer_cast<UITabBarController>(weak.lock()))
            self->selectTabByUser(index);
    });
    // The bar goes in first because show inserts the screen's view below it.
    viewIfLoaded()->addSubview(tabBar_);
    show(selected_);
}

void UITabBarController::viewWillLayoutSubviews() {
    CGRect bounds = viewIfLoaded()->bounds();
    // Set before the fitting below, because contentFrame reads whether the bar is hidden.
    tabBar_->setHidden(hidesBar());
    tabBar_->setFrame(
        CGRectMake(0, bounds.size.height - UITabBar::kHeight, bounds.size.width, UITabBar::kHeight));
    fitScrollViewInsetsToBars();
}

std::vector<std::shared_ptr<UIViewController>> UITabBarController::childrenForAppearance() const {
    // Tabs that are not selected are not on show, so they are left out.
    if (auto selected = selectedViewController()) return {selected};
    return {};
}
