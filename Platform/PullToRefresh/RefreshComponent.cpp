/*
 * Ties a component to the scroll view it is put in and passes that view's changes on to the
 * subclass hooks. Moving to a new parent ends the old observation before starting the next. A
 * refresh asked for without a window waits in the WillRefresh state until a window arrives. State
 * changes go through the virtual setState(), where subclasses queue the refreshing block.
 */
#include "Platform/PullToRefresh/RefreshComponent.h"

#include "Platform/Foundation/RunLoop.h"

RefreshComponent::RefreshComponent() = default;

void RefreshComponent::prepare() {
    setBackgroundColor(UIColor::clearColor());
}

// Stores the state without comparing, so an override that needs the previous one must read it
// before calling this.
void RefreshComponent::setState(RefreshState state) {
    state_ = state;
    setNeedsLayout();
}

void RefreshComponent::beginRefreshing() {
    if (window()) {
        setState(RefreshState::Refreshing);
    } else if (state_ != RefreshState::Refreshing) {
        setState(RefreshState::WillRefresh);
    }
}

void RefreshComponent::endRefreshing() {
    setState(RefreshState::Idle);
}

// Waiting for a window counts as refreshing too.
bool RefreshComponent::isRefreshing() const {
    return state_ == RefreshState::Refreshing || state_ == RefreshState::WillRefresh;
}

void RefreshComponent::executeRefreshingCallback() {
    // Held weakly, since the component may be gone by that turn. The block is looked up then as
    // well, so one set in the meantime is the one that runs.
    std::weak_ptr<Object> weak = weak_from_this();
    // On a later turn, as the list would hear it once the header has settled.
    dispatchMain([weak] {
        auto self = std::static_pointer_cast<RefreshComponent>(weak.lock());
        if (self && self->refreshingBlock) self->refreshingBlock();
    });
}

void RefreshComponent::layoutSubviews() {
    UIView::layoutSubviews();
    placeSubviews();
}

std::shared_ptr<UIScrollView> RefreshComponent::scrollView() const {
    return std::dynamic_pointer_cast<UIScrollView>(superview());
}

void RefreshComponent::willMoveToSuperview(UIView* newSuperview) {
    UIView::willMoveToSuperview(newSuperview);
    // Has to happen before the superview changes, because the old scroll view is found through it.
    stopObserving();
    auto* scrollView = dynamic_cast<UIScrollView*>(newSuperview);
    if (!scrollView) return;
    // Taken before a subclass adds its own share; the footer calls this base method first for that
    // reason.
    scrollViewOriginalInset = scrollView->contentInset();
    CGRect f = frame();
    setFrame(CGRectMake(0, f.origin.y, scrollView->bounds().size.width, f.size.height));
    scrollView->setAlwaysBounceVertical(true);
    // The scroll view owns this component, so its observer never outlives it.
    observerToken_ = scrollView->addChangeObserver([this](UIScrollView&, UIScrollViewChange change) {
        // A hidden component hears nothing, so it must catch up by itself when it is shown again.
        if (isHidden()) return;
        switch (change) {
            case UIScrollViewChange::ContentOffset:
                scrollViewContentOffsetDidChange();
                break;
            case UIScrollViewChange::ContentSize:
                scrollViewContentSizeDidChange();
                break;
            case UIScrollViewChange::PanState:
                scrollViewPanStateDidChange();
                break;
            case UIScrollViewChange::ContentInset:
                break;
        }
    });
}

void RefreshComponent::didMoveToWindow() {
    UIView::didMoveToWindow();
    if (window() && state_ == RefreshState::WillRefresh) setState(RefreshState::Refreshing);
}

void RefreshComponent::stopObserving() {
    if (auto old = scrollView(); old && observerToken_) old->removeChangeObserver(observerToken_);
    // Zero stands for no observer, which makes a second call harmless.
    observerToken_ = 0;
}
