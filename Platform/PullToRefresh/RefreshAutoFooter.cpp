/*
 * Keeps a footer at the end of the content and makes room for it with a bottom inset while it is
 * visible. Content size changes move it; offset changes and the end of a drag may start a refresh,
 * and both do so only from the idle state. Entering the refreshing state queues the block. Each
 * inset added on attaching or unhiding must be matched by one taken off on detaching or hiding.
 */
#include "Platform/PullToRefresh/RefreshAutoFooter.h"

namespace {

constexpr CGFloat kFooterHeight = 44;

void addBottomInset(UIScrollView& scrollView, CGFloat delta) {
    UIEdgeInsets inset = scrollView.contentInset();
    inset.bottom += delta;
    scrollView.setContentInset(inset);
}

}  // namespace

void RefreshAutoFooter::prepare() {
    RefreshComponent::prepare();
    CGRect f = frame();
    setFrame(CGRectMake(f.origin.x, f.origin.y, f.size.width, kFooterHeight));
}

void RefreshAutoFooter::moveBelowContent() {
    auto sv = scrollView();
    if (!sv) return;
    CGRect f = frame();
    setFrame(CGRectMake(f.origin.x, sv->contentSize().height, f.size.width, f.size.height));
}

void RefreshAutoFooter::willMoveToSuperview(UIView* newSuperview) {
    // Must run before the move, while scrollView() still gives the old parent. A hidden footer has
    // no inset there to take back.
    if (auto old = scrollView(); old && !isHidden()) addBottomInset(*old, -frame().size.height);
    RefreshComponent::willMoveToSuperview(newSuperview);
    auto* sv = dynamic_cast<UIScrollView*>(newSuperview);
    if (!sv) return;
    if (!isHidden()) addBottomInset(*sv, frame().size.height);
    // Read after the base call, which has just set the width to that of the scroll view.
    CGRect f = frame();
    setFrame(CGRectMake(f.origin.x, sv->contentSize().height, f.size.width, f.size.height));
}

void RefreshAutoFooter::setHidden(bool hidden) {
    bool wasHidden = isHidden();
    RefreshComponent::setHidden(hidden);
    auto sv = scrollView();
    // Without this check, setting the same value twice would add or remove the inset twice.
    if (!sv || wasHidden == hidden) return;
    if (hidden) {
        setState(RefreshState::Idle);
        addBottomInset(*sv, -frame().size.height);
    } else {
        addBottomInset(*sv, frame().size.height);
        // Content size changes are not passed on to a hidden component, so the position may be out
        // of date.
        moveBelowContent();
    }
}

void RefreshAutoFooter::scrollViewContentSizeDidChange() {
    RefreshComponent::scrollViewContentSizeDidChange();
    moveBelowContent();
}

void RefreshAutoFooter::scrollViewContentOffsetDidChange() {
    RefreshComponent::scrollViewContentOffsetDidChange();
    auto sv = scrollView();
    // A y of 0 means the footer has not been placed below any content yet.
    if (!sv || state() != RefreshState::Idle || !automaticallyRefresh || frame().origin.y == 0) return;
    UIEdgeInsets inset = sv->contentInset();
    CGFloat height = sv->bounds().size.height;
    CGFloat contentHeight = sv->contentSize().height;
    // Content that fits the view would meet the test below without any scrolling, so it is left to
    // the release of a drag.
    if (inset.top + contentHeight <= height) return;
    CGFloat footerHeight = frame().size.height;
    // With content 1000, view 600, footer 44 and a bottom inset of 44, the threshold is 1000 - 600
    // + 44 + 44 - 44 = 444, where the whole footer is in view. A percent of 0.5 lowers it to 422.
    if (sv->contentOffset().y >= contentHeight - height + footerHeight * triggerAutomaticallyRefreshPercent +
                                     inset.bottom - footerHeight) {
        beginRefreshing();
    }
}

void RefreshAutoFooter::scrollViewPanStateDidChange() {
    RefreshComponent::scrollViewPanStateDidChange();
    auto sv = scrollView();
    // `automaticallyRefresh` is not asked here, so letting go at the end loads more even with it
    // off.
    if (!sv || state() != RefreshState::Idle) return;
    if (sv->panGestureRecognizer()->state() != UIGestureRecognizerState::Ended) return;
    UIEdgeInsets inset = sv->contentInset();
    CGFloat height = sv->bounds().size.height;
    CGFloat contentHeight = sv->contentSize().height;
    CGFloat offsetY = sv->contentOffset().y;
    // Content shorter than the view: any release at or below the top loads more.
    bool reachedEnd = inset.top + contentHeight <= height ? offsetY >= -inset.top
                                                          : offsetY >= contentHeight + inset.bottom - height;
    if (reachedEnd) beginRefreshing();
}

void RefreshAutoFooter::setState(RefreshState state) {
    // Repeating a state does nothing, so the block is not queued twice for one refresh.
    if (state == this->state()) return;
    RefreshComponent::setState(state);
    if (state == RefreshState::Refreshing) executeRefreshingCallback();
}
