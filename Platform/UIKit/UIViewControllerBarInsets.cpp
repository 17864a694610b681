/*
 * Keeps a scroll view's content and indicator insets in step with the translucent bars of the
 * navigation and tab controllers above its screen. One method picks the scroll view, another
 * measures how far the bars cover it, and the last applies only the change since its previous run,
 * which it remembers in barInsets_ and insetScrollView_.
 */
#include <algorithm>

#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UIScrollView.h"
#include "Platform/UIKit/UITabBarController.h"
#include "Platform/UIKit/UIViewController.h"

void UIViewController::setAutomaticallyAdjustsScrollViewInsets(bool adjusts) {
    adjustsScrollViewInsets_ = adjusts;
    fitScrollViewInsetsToBars();
}

void UIViewController::setEdgesForExtendedLayout(UIRectEdge edges) {
    edgesForExtendedLayout_ = edges;
    // A parent whose view is not loaded yet has nothing to lay out again.
    if (auto parent = parentViewController(); parent && parent->isViewLoaded())
        parent->viewIfLoaded()->setNeedsLayout();
}

std::shared_ptr<UIScrollView> UIViewController::scrollViewUnderBars() const {
    auto view = viewIfLoaded();
    if (!view) return nullptr;
    if (auto scrollView = std::dynamic_pointer_cast<UIScrollView>(view)) return scrollView;
    const auto& subviews = view->subviews();
    // Only the backmost subview counts; a scroll view further forward gets no insets from here.
    return subviews.empty() ? nullptr : std::dynamic_pointer_cast<UIScrollView>(subviews.front());
}

// Measured on the scroll view itself, so one that a screen already lays out below a bar gets no
// inset for it.
UIEdgeInsets UIViewController::barsOver(const UIView& view) const {
    UIEdgeInsets cover;
    // Nested containers each add their bar, and the deepest overlap on a side wins.
    for (const UIViewController* c = parent_; c; c = c->parent_) {
        auto container = c->viewIfLoaded();
        if (!container || !view.isDescendantOfView(container.get())) continue;
        CGRect frame = view.convertRectToView(view.bounds(), container.get());
        if (auto* navigation = dynamic_cast<const UINavigationController*>(c)) {
            // With the bar ending at 64, a view starting at 20 needs 44.
            if (auto barBottom = navigation->translucentBarBottom())
                cover.top = std::max(cover.top, *barBottom - CGRectGetMinY(frame));
        } else if (auto* tabs = dynamic_cast<const UITabBarController*>(c)) {
            if (auto barTop = tabs->translucentBarTop())
                cover.bottom = std::max(cover.bottom, CGRectGetMaxY(frame) - *barTop);
        }
    }
    return cover;
}

void UIViewController::fitScrollViewInsetsToBars() {
    auto scrollView = scrollViewUnderBars();
    // The recorded share belongs to the previous scroll view, so a new one starts from zero and
    // receives the full amount.
    if (insetScrollView_.lock() != scrollView) {
        barInsets_ = UIEdgeInsetsZero;
        insetScrollView_ = scrollView;
    }
    if (!scrollView) return;
    // Switching adjustment off wants zero, which takes the earlier share back: a top inset of 104
    // with 64 recorded returns to 40.
    UIEdgeInsets wanted = adjustsScrollViewInsets_ ? barsOver(*scrollView) : UIEdgeInsetsZero;
    CGFloat top = wanted.top - barInsets_.top;
    CGFloat bottom = wanted.bottom - barInsets_.bottom;
    if (top == 0 && bottom == 0) return;
    // Recorded before the setters run, so a call they lead back here finds no difference left to
    // add.
    barInsets_ = wanted;
    // Only the bars' share changes, so what a refresh header or the screen adds stays.
    UIEdgeInsets inset = scrollView->contentInset();
    inset.top += top;
    inset.bottom += bottom;
    scrollView->setContentInset(inset);
    UIEdgeInsets indicators = scrollView->scrollIndicatorInsets();
    indicators.top += top;
    indicators.bottom += bottom;
    scrollView->setScrollIndicatorInsets(indicators);
}
