/*
 * Runs a screen's life: loading its view on demand, stepping it through appearance states, and
 * linking it to child screens and modally presented ones. Child swaps and presentations share one
 * pattern: settle the pending transition, move the views, send the begin half of the appearance
 * calls, then send the end half from a finish block. Whether that block sends anything is decided
 * by an on-screen flag captured at the start, so the two halves stay paired. Owning links point
 * down to children and presented screens, while the links back up are raw pointers that must be
 * cleared by hand.
 */
#include "Platform/UIKit/UIViewController.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "Platform/Foundation/Log.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UITabBarController.h"
#include "Platform/UIKit/UIWindow.h"

namespace {

// Turns a raw link into an owning pointer, or null if the link is null or no shared_ptr owns the
// object any more. The downcast is unchecked, so a caller asking for a subclass must have tested
// the type first.
template <class T>
std::shared_ptr<T> strong(const UIViewController* controller) {
    if (!controller) return nullptr;
    return std::static_pointer_cast<T>(const_cast<UIViewController*>(controller)->weak_from_this().lock());
}

}  // namespace

// Children, the presented screen and the view may have other owners and outlive this object, so
// their raw links back are cleared here to keep them from dangling.
UIViewController::~UIViewController() {
    for (auto& child : children_) child->parent_ = nullptr;
    if (presented_) presented_->presenting_ = nullptr;
    if (view_) view_->setViewController(nullptr);
}

std::shared_ptr<UIView> UIViewController::view() {
    // The flag stops recursion: a loadView() override that calls view() before setting one gets
    // null back instead of entering loadView() again.
    if (!view_ && !loadingView_) {
        loadingView_ = true;
        loadView();
        // The qualified call bypasses the override, so a subclass whose loadView() sets nothing
        // still ends up with the default view.
        if (!view_) UIViewController::loadView();
        loadingView_ = false;
        viewDidLoad();
        viewDidFinishLoading();
    }
    return view_;
}

void UIViewController::setView(std::shared_ptr<UIView> view) {
    // Unlinking comes before linking so that setting the same view again leaves it pointing at
    // this controller.
    if (view_) view_->setViewController(nullptr);
    view_ = std::move(view);
    if (view_) view_->setViewController(this);
}

void UIViewController::loadView() {
    auto view = std::make_shared<UIView>(UIScreen::mainScreen().bounds());
    view->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    setView(view);
}

void UIViewController::beginAppearanceTransition(bool isAppearing, bool animated) {
    // Appearing and Appeared both count as on screen, so a repeated begin in the same direction is
    // dropped. A reversal is accepted: Appearing followed by false goes to Disappearing, and
    // viewDidAppear is not sent for the interrupted half.
    if (isAppearing == isOnScreen()) return;
    appearanceAnimated_ = animated;
    if (isAppearing) {
        // Loading first puts viewDidLoad ahead of viewWillAppear, and childrenForAppearance()
        // returns nothing without a view.
        view();
        appearance_ = AppearanceState::Appearing;
        viewWillAppear(animated);
    } else {
        appearance_ = AppearanceState::Disappearing;
        viewWillDisappear(animated);
    }
    for (const auto& child : childrenForAppearance()) child->beginAppearanceTransition(isAppearing, animated);
}

// Completes whichever half is open, reusing the animated flag stored by the begin call. In a
// settled state it returns without touching the children, so an extra end call has no effect.
void UIViewController::endAppearanceTransition() {
    if (appearance_ == AppearanceState::Appearing) {
        appearance_ = AppearanceState::Appeared;
        viewDidAppear(appearanceAnimated_);
    } else if (appearance_ == AppearanceState::Disappearing) {
        appearance_ = AppearanceState::Disappeared;
        viewDidDisappear(appearanceAnimated_);
    } else {
        return;
    }
    for (const auto& child : childrenForAppearance()) child->endAppearanceTransition();
}

std::vector<std::shared_ptr<UIViewController>> UIViewController::childrenForAppearance() const {
    std::vector<std::shared_ptr<UIViewController>> shown;
    if (!view_) return shown;
    for (const auto& child : children_) {
        // Reads the child's view_ field rather than calling view(), so asking which children are
        // shown does not load the views of those that are not.
        if (child->view_ && child->view_->isDescendantOfView(view_.get())) shown.push_back(child);
    }
    return shown;
}

void UIViewController::setTitle(std::string title) {
    title_ = std::move(title);
    navigationItem()->setTitle(title_);
    tabBarItem()->setTitle(title_);
    // A copy: an observer may remove itself.
    auto observers = titleObservers_;
    for (auto& [token, observer] : observers) {
        // Looking the token up again skips an observer that an earlier one removed during this
        // round. If an observer sets the title again, the remaining ones receive the newer title_,
        // not the one this round began with.
        if (titleObservers_.count(token)) observer(title_);
    }
}

int UIViewController::addTitleObserver(std::function<void(const std::string& title)> observer) {
    int token = nextTitleObserver_++;
    titleObservers_[token] = std::move(observer);
    return token;
}

void UIViewController::removeTitleObserver(int token) {
    titleObservers_.erase(token);
}

const UINavigationItemPtr& UIViewController::navigationItem() {
    if (!navigationItem_) navigationItem_ = std::make_shared<UINavigationItem>(title_);
    return navigationItem_;
}

const UITabBarItemPtr& UIViewController::tabBarItem() {
    if (!tabBarItem_) tabBarItem_ = std::make_shared<UITabBarItem>(title_, nullptr, nullptr);
    return tabBarItem_;
}

std::shared_ptr<UIViewController> UIViewController::parentViewController() const {
    return strong<UIViewController>(parent_);
}

void UIViewController::addChildViewController(const std::shared_ptr<UIViewController>& child) {
    if (!child || child.get() == this || child->parent_ == this) return;
    // Leaving the old parent sends the child didMoveToParentViewController(nullptr) before it
    // hears of the new one. Its parent_ stays null during willMoveToParentViewController and is
    // set only afterwards.
    if (child->parent_) child->removeFromParentViewController();
    child->willMoveToParentViewController(this);
    children_.push_back(child);
    child->parent_ = this;
}

void UIViewController::removeFromParentViewController() {
    if (!parent_) return;
    // The parent's list may hold the last reference. Without this one, the erase could destroy the
    // object while the method still has to clear parent_ and call the hook.
    auto keep = strong<UIViewController>(this);
    std::erase(parent_->children_, keep);
    parent_ = nullptr;
    didMoveToParentViewController(nullptr);
}

void UIViewController::transitionFromViewController(const std::shared_ptr<UIViewController>& from,
                                                    const std::shared_ptr<UIViewController>& to,
                                                    double duration, UIViewAnimationOptions options,
                                                    std::function<void()> animations,
                                                    std::function<void(bool)> completion) {
    (void)options;
    // Both screens must already be children of this one; otherwise nothing changes and the
    // completion is dropped uncalled.
    if (!from || !to || from == to || from->parent_ != this || to->parent_ != this) return;
    childTransition_.finishNow();
    auto fromView = from->view();
    auto toView = to->view();
    bool onScreen = isOnScreen();
    toView->setFrame(fromView->frame());
    if (onScreen) {
        from->beginAppearanceTransition(false, duration > 0);
        to->beginAppearanceTransition(true, duration > 0);
    }
    // Inserting directly above the old view, which is removed after the animations block, gives
    // the new view the same place among its siblings. While that block runs, both views are in the
    // container.
    if (auto container = fromView->superview()) container->insertSubviewAbove(toView, fromView);
    if (animations) animations();
    fromView->removeFromSuperview();
    auto delay = RunLoop::Duration(std::max<int64_t>(0, std::llround(duration * 1000)));
    // The block holds both screens by shared_ptr, so they survive until their end calls even if
    // they are removed as children meanwhile.
    childTransition_.schedule(delay, [from, to, onScreen, completion = std::move(completion)] {
        if (onScreen) {
            from->endAppearanceTransition();
            to->endAppearanceTransition();
        }
        if (completion) completion(true);
    });
}

std::shared_ptr<UINavigationController> UIViewController::navigationController() const {
    // The search starts at the parent, so a navigation controller does not find itself. The
    // dynamic_cast is what makes the unchecked cast in strong() valid.
    for (UIViewController* p = parent_; p; p = p->parent_) {
        if (dynamic_cast<UINavigationController*>(p)) return strong<UINavigationController>(p);
    }
    return nullptr;
}

std::shared_ptr<UITabBarController> UIViewController::tabBarController() const {
    for (UIViewController* p = parent_; p; p = p->parent_) {
        if (dynamic_cast<UITabBarController*>(p)) return strong<UITabBarController>(p);
    }
    return nullptr;
}

UIViewController* UIViewController::outermost() {
    UIViewController* top = this;
    while (top->parent_) top = top->parent_;
    return top;
}

std::shared_ptr<UIViewController> UIViewController::presentingViewController() const {
    // Only the outermost presented screen carries the link, so a child nested inside it finds the
    // presenter by climbing through its parents.
    for (const UIViewController* p = this; p; p = p->parent_) {
        if (p->presenting_) return strong<UIViewController>(p->presenting_);
    }
    return nullptr;
}

void UIViewController::presentViewController(const std::shared_ptr<UIViewController>& controller,
                                             bool animated, std::function<void()> completion) {
    if (!controller || controller.get() == this) return;
    if (controller->parent_ || controller->presenting_) {
        logLine("Application tried to present " + controller->className() + " which is already shown.");
        return;
    }
    UIViewController* presenter = outermost();
    // A dismissal still animating clears presented_ only in its finish block. Settling it first
    // lets a present that directly follows a dismiss pass the check below.
    presenter->presentation_.finishNow();
    if (presenter->presented_) {
        logLine("Warning: Attempt to present " + controller->className() + " on " + presenter->className() +
                " which is already presenting " + presenter->presented_->className());
        return;
    }
    auto presenterView = presenter->view_;
    auto window = presenterView ? presenterView->window() : nullptr;
    if (!window) {
        logLine("Warning: Attempt to present " + controller->className() + " on " + presenter->className() +
                " whose view is not in the window hierarchy!");
        return;
    }
    // Both links are set before the view loads, so the new screen's viewDidLoad can already see
    // who presents it.
    presenter->presented_ = controller;
    controller->presenting_ = presenter;
    auto view = controller->view();
    view->setFrame(window->bounds());
    window->insertSubviewAbove(view, presenterView);
    bool onScreen = presenter->isOnScreen();
    bool covers = controller->modalPresentationStyle == UIModalPresentationStyle::FullScreen;
    if (onScreen) {
        if (covers) presenter->beginAppearanceTransition(false, animated);
        controller->beginAppearanceTransition(true, animated);
    }
    // Lives in the presenter's own pending transition, so the presenter outlives it.
    auto finish = [presenter, controller, presenterView, onScreen, covers,
                   completion = std::move(completion)] {
        if (covers && presenter->presented_ == controller) presenterView->removeFromSuperview();
        if (onScreen) {
            // The presented screen ends first, which yields did-appear before the presenter's
            // did-disappear.
            controller->endAppearanceTransition();
            if (covers) presenter->endAppearanceTransition();
        }
        if (completion) completion();
    };
    if (animated) {
        presenter->presentation_.schedule(kPresentationTransitionDuration, std::move(finish));
    } else {
        finish();
    }
}

void UIViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion) {
    UIViewController* r = this;
    while (r && !r->presented_ && !r->presenting_) r = r->parent_;
    if (!r) return;
    // A screen's own presentation takes precedence. If A presents B and B presents C, dismissing
    // on A removes B and C, while dismissing on B or on C removes only C.
    UIViewController* presenter = r->presented_ ? r : r->presenting_;
    presenter->presentation_.finishNow();
    for (auto p = presenter->presented_; p; p = p->presented_) p->presentation_.finishNow();
    // Settling may itself have completed an earlier dismissal, leaving nothing to remove.
    if (!presenter->presented_) return;
    presenter->finishPresentation(presenter->presented_, animated, true, std::move(completion));
}

void UIViewController::finishPresentation(const std::shared_ptr<UIViewController>& first, bool animated,
                                          bool reveal, std::function<void()> completion) {
    std::vector<std::shared_ptr<UIViewController>> chain;
    // The copies keep the screens alive through the finish block; callers pass presented_ by
    // reference, and that block resets it.
    for (auto p = first; p; p = p->presented_) chain.push_back(p);
    auto top = chain.back();
    auto window = first->view_ ? first->view_->window() : nullptr;
    auto presenterView = view();
    // A finished full-screen presentation took this view out of the window, so it goes back
    // beneath the leaving one, resized to the window's current bounds. A view still in place is
    // left alone.
    if (reveal && window && presenterView->superview() != window) {
        presenterView->setFrame(window->bounds());
        window->insertSubviewBelow(presenterView, first->view_);
    }
    bool onScreen = top->isOnScreen();
    // A screen left in place under an over-full-screen one never disappeared.
    bool revealed = reveal && !(chain.size() == 1 &&
                                first->modalPresentationStyle == UIModalPresentationStyle::OverFullScreen);
    if (onScreen) {
        top->beginAppearanceTransition(false, animated);
        // When several screens leave, this one may still be on screen under an over-full-screen
        // one; the state check in beginAppearanceTransition then ignores the call.
        if (revealed) beginAppearanceTransition(true, animated);
    }
    auto finish = [this, chain, top, onScreen, revealed, completion = std::move(completion)] {
        for (const auto& c : chain) {
            if (c->view_) c->view_->removeFromSuperview();
        }
        if (onScreen) {
            if (revealed) endAppearanceTransition();
            top->endAppearanceTransition();
        }
        for (const auto& c : chain) {
            c->presenting_ = nullptr;
            c->presented_ = nullptr;
        }
        // Cleared before the completion runs, so the completion can present another screen from
        // here.
        presented_ = nullptr;
        if (completion) completion();
    };
    if (animated) {
        presentation_.schedule(kPresentationTransitionDuration, std::move(finish));
    } else {
        finish();
    }
}

void UIViewController::tearDownPresentation() {
    presentation_.finishNow();
    for (auto p = presented_; p; p = p->presented_) p->presentation_.finishNow();
    // With neither animation nor reveal, the finish block runs before this returns and this
    // screen's own view is not put back.
    if (presented_) finishPresentation(presented_, false, false, nullptr);
}

UIResponder* UIViewController::nextResponder() const {
    // Events pass to the view's superview when there is one, otherwise straight to the parent
    // screen, which is null for a root.
    if (view_ && view_->superview()) return view_->superview().get();
    return parent_;
}
