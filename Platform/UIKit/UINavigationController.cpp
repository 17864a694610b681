/*
 * Keeps a stack of child view controllers and shows the last one's view in a container, beneath a
 * navigation bar. Push, pop and replace edit stack_ first, then hand showTop the old top with the
 * controllers that left and joined. showTop refreshes the bar, swaps the views and sends the
 * parent and appearance calls; its closing half runs at once or later through transition_. Because
 * the stack is ahead of the views during an animation, code that runs then must not assume that
 * the top screen is the only one in the container.
 */
#include "Platform/UIKit/UINavigationController.h"

#include <algorithm>

#include "Platform/Foundation/Log.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UITabBarController.h"

namespace {

constexpr CGFloat kStatusBarHeight = 20;

// The navigation controller's view: a person reads its bar before the content under it.
class NavigationContainerView : public UIView {
public:
    using UIView::UIView;
    // Reorders a copy, so the real subview order, with the bar in front of the content, stays as
    // it is. The partition is stable: the other views keep their relative order.
    std::vector<std::shared_ptr<UIView>> subviewsForDescription() const override {
        auto views = subviews();
        std::stable_partition(views.begin(), views.end(), [](const auto& v) {
            return dynamic_cast<UINavigationBar*>(v.get()) != nullptr;
        });
        return views;
    }
};

bool isListed(const std::vector<std::shared_ptr<UIViewController>>& list,
              const std::shared_ptr<UIViewController>& c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

}  // namespace

UINavigationController::UINavigationController() {
    updateBar();
}

UINavigationController::UINavigationController(const std::shared_ptr<UIViewController>& rootViewController) {
    // A null root leaves the stack empty, which the other methods accept. No view exists yet, so
    // the root is told of its parent directly and not through showTop.
    if (rootViewController) {
        addChildViewController(rootViewController);
        stack_.push_back(rootViewController);
        rootViewController->didMoveToParentViewController(this);
    }
    updateBar();
}

bool UINavigationController::accepts(const std::shared_ptr<UIViewController>& controller) const {
    if (!controller) return false;
    // A popped controller is taken from its parent only when its transition finishes, so pushing
    // it again before then is refused by the parent check.
    if (isListed(stack_, controller) || controller->parentViewController() ||
        controller->presentingViewController()) {
        logLine("Pushing a view controller that is already shown is not supported: " +
                controller->className());
        return false;
    }
    return true;
}

std::shared_ptr<UIViewController> UINavigationController::topViewController() const {
    return stack_.empty() ? nullptr : stack_.back();
}

std::shared_ptr<UIViewController> UINavigationController::visibleViewController() const {
    // What this controller presents wins over what the top screen presents. With an empty stack
    // and nothing presented the result is null.
    if (auto presented = presentedViewController()) return presented;
    auto top = topViewController();
    if (top && top->presentedViewController()) return top->presentedViewController();
    return top;
}

void UINavigationController::pushViewController(const std::shared_ptr<UIViewController>& controller,
                                                bool animated) {
    if (!accepts(controller)) return;
    // The old top has to be read before the push: showTop compares it with the new top to decide
    // whether the views change.
    auto from = topViewController();
    addChildViewController(controller);
    stack_.push_back(controller);
    showTop(from, animated, {}, {controller});
}

std::shared_ptr<UIViewController> UINavigationController::popViewControllerAnimated(bool animated) {
    // The root is never popped; an empty stack takes the same exit, which also keeps back() valid.
    if (stack_.size() < 2) return nullptr;
    auto from = stack_.back();
    stack_.pop_back();
    showTop(from, animated, {from}, {});
    return from;
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::popToRootViewControllerAnimated(
    bool animated) {
    // front() on an empty vector is undefined, so this check must come first.
    if (stack_.empty()) return {};
    return popToViewController(stack_.front(), animated);
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::popToViewController(
    const std::shared_ptr<UIViewController>& controller, bool animated) {
    auto it = std::find(stack_.begin(), stack_.end(), controller);
    // The screens to pop are those after `it`. With [A, B, C, D] and B as the target, popped is
    // [C, D], the stack becomes [A, B] and the old top passed on is D.
    if (it == stack_.end() || it + 1 == stack_.end()) return {};
    std::vector<std::shared_ptr<UIViewController>> popped(it + 1, stack_.end());
    stack_.erase(it + 1, stack_.end());
    showTop(popped.back(), animated, popped, {});
    return popped;
}

void UINavigationController::setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers,
                                                bool animated) {
    // Builds the new stack in the given order, dropping nulls and repeats. From [A, B], a request
    // for [B, C, B] gives next [B, C], added [C] and removed [A]; the transition then runs from B
    // to C.
    std::vector<std::shared_ptr<UIViewController>> next, added, removed;
    for (const auto& c : controllers) {
        if (!c || isListed(next, c)) continue;
        // Screens already on the stack must skip accepts(), which would refuse them for being
        // there.
        if (isListed(stack_, c)) {
            next.push_back(c);
        } else if (accepts(c)) {
            next.push_back(c);
            added.push_back(c);
        }
    }
    for (const auto& c : stack_) {
        if (!isListed(next, c)) removed.push_back(c);
    }
    auto from = topViewController();
    for (const auto& c : added) addChildViewController(c);
    stack_ = std::move(next);
    showTop(from, animated, std::move(removed), std::move(added));
}

void UINavigationController::showTop(const std::shared_ptr<UIViewController>& from, bool animated,
                                     std::vector<std::shared_ptr<UIViewController>> removed,
                                     std::vector<std::shared_ptr<UIViewController>> added) {
    // Ends a running transition first, so its end-appearance and parent calls come before the new
    // ones begin. That closure works on its captured from and to, so the stack having already
    // changed does not disturb it.
    transition_.finishNow();
    auto to = topViewController();
    // False when only screens below the top were replaced: the views and appearance calls are then
    // skipped, but the removed and added controllers still get their parent calls.
    bool changes = to != from;
    bool onScreen = isOnScreen() && changes;
    updateBar();
    if (auto tabs = tabBarController(); tabs && tabs->isViewLoaded()) tabs->viewIfLoaded()->setNeedsLayout();
    for (const auto& c : removed) c->willMoveToParentViewController(nullptr);
    // Without a loaded container nothing is inserted here; loadView() adds whichever screen is on
    // top by then. Inserting below the bar keeps the bar in front of content that extends under
    // it.
    if (changes && to && isViewLoaded()) {
        viewIfLoaded()->insertSubviewBelow(to->view(), bar_);
        placeTopView(*to);
    }
    if (onScreen) {
        if (from) from->beginAppearanceTransition(false, animated);
        if (to) to->beginAppearanceTransition(true, animated);
    }
    // Lives in this controller's own pending transition, so `this` outlives it.
    auto finish = [this, from, to, changes, onScreen, removed = std::move(removed),
                   added = std::move(added)] {
        if (changes && from) {
            auto fromView = from->viewIfLoaded();
            // The view is removed only if it still sits in this container, so one that has since
            // moved to another superview is left alone.
            if (fromView && fromView->superview() == viewIfLoaded()) fromView->removeFromSuperview();
        }
        if (onScreen) {
            if (from) from->endAppearanceTransition();
            if (to) to->endAppearanceTransition();
        }
        for (const auto& c : removed) c->removeFromParentViewController();
        for (const auto& c : added) c->didMoveToParentViewController(this);
    };
    // An animated change that is off screen, or that keeps the same top, has nothing to wait for
    // and finishes at once.
    if (animated && onScreen) {
        transition_.schedule(kNavigationTransitionDuration, std::move(finish));
    } else {
        finish();
    }
}

void UINavigationController::updateBar() {
    // The items are rebuilt in full, root first, so the bar's list matches stack_ after every
    // change.
    std::vector<UINavigationItemPtr> items;
    for (const auto& c : stack_) items.push_back(c->navigationItem());
    bar_->setItems(std::move(items));
}

CGRect UINavigationController::contentFrame(const UIViewController& top) const {
    CGRect bounds = viewIfLoaded() ? viewIfLoaded()->bounds() : UIScreen::mainScreen().bounds();
    // Example: bounds of 320 by 480 give (0, 64, 320, 416) when the content starts below the bar,
    // and the full bounds otherwise.
    if (barHidden_ || (bar_->isTranslucent() && (top.edgesForExtendedLayout() & UIRectEdgeTop))) return bounds;
    CGFloat barBottom = kStatusBarHeight + UINavigationBar::kHeight;
    return CGRectMake(0, barBottom, bounds.size.width, bounds.size.height - barBottom);
}

std::optional<CGFloat> UINavigationController::translucentBarBottom() const {
    if (barHidden_ || !bar_->isTranslucent()) return std::nullopt;
    return kStatusBarHeight + UINavigationBar::kHeight;
}

void UINavigationController::placeTopView(UIViewController& top) {
    top.view()->setFrame(contentFrame(top));
    top.fitScrollViewInsetsToBars();
}

// The container's first subview is the shown screen's view: that screen fits it, once placed.
void UINavigationController::fitScrollViewInsetsToBars() {
    auto top = topViewController();
    // The superview check skips a top screen whose view is not in this container.
    if (top && top->viewIfLoaded() && top->viewIfLoaded()->superview() == viewIfLoaded()) placeTopView(*top);
}

void UINavigationController::setNavigationBarHidden(bool hidden, bool animated) {
    (void)animated;
    barHidden_ = hidden;
    bar_->setHidden(hidden);
    // The layout pass places the top screen again, and contentFrame() reads barHidden_ then, so
    // the flag must be set by that time.
    if (auto v = viewIfLoaded()) v->setNeedsLayout();
}

void UINavigationController::loadView() {
    auto container = std::make_shared<NavigationContainerView>(UIScreen::mainScreen().bounds());
    setView(container);
    // The bar belongs to this controller, so a strong capture in its handlers would form a cycle
    // and keep both alive.
    std::weak_ptr<Object> weak = weak_from_this();
    bar_->setBackAction([weak] {
        if (auto self = std::static_pointer_cast<UINavigationController>(weak.lock()))
            self->popViewControllerAnimated(true);
    });
    bar_->setTranslucencyHandler([weak] {
        auto self = std::static_pointer_cast<UINavigationController>(weak.lock());
        if (self && self->viewIfLoaded()) self->viewIfLoaded()->setNeedsLayout();
    });
    bar_->setHidden(barHidden_);
    container->addSubview(bar_);
    if (auto top = topViewController()) {
        container->insertSubviewBelow(top->view(), bar_);
        placeTopView(*top);
    }
}

void UINavigationController::viewWillLayoutSubviews() {
    auto container = viewIfLoaded();
    bar_->setFrame(CGRectMake(0, kStatusBarHeight, container->bounds().size.width, UINavigationBar::kHeight));
    fitScrollViewInsetsToBars();
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::childrenForAppearance() const {
    // Only the top screen is listed, so the covered ones below it are left out.
    if (auto top = topViewController()) return {top};
    return {};
}
