/*
 * Runs an action when a drag past the end of a scroll view is let go. Changes of the scroll view
 * arrive through an observer and move the state from Stopped to Triggered during the drag and to
 * Loading on release. While Loading, further drags are ignored until the owner calls
 * stopAnimating(). The view keeps itself just below the content and makes room there through the
 * bottom inset.
 */
#include "Platform/ListViews/InfiniteScrollingView.h"

std::shared_ptr<InfiniteScrollingView> InfiniteScrollingView::addInfiniteScrollingWithActionHandler(
    const std::shared_ptr<UIScrollView>& scrollView, std::function<void()> actionHandler) {
    auto view = std::make_shared<InfiniteScrollingView>(std::move(actionHandler));
    scrollView->addSubview(view);
    // Done after construction, since observe() takes a weak pointer to the view, which needs a
    // shared_ptr to own it.
    view->observe(scrollView);
    return view;
}

std::shared_ptr<InfiniteScrollingView> InfiniteScrollingView::infiniteScrollingView(
    const UIScrollView& scrollView) {
    for (const auto& subview : scrollView.subviews()) {
        if (auto view = std::dynamic_pointer_cast<InfiniteScrollingView>(subview)) return view;
    }
    return nullptr;
}

InfiniteScrollingView::InfiniteScrollingView(std::function<void()> actionHandler)
    : actionHandler_(std::move(actionHandler)) {}

InfiniteScrollingView::~InfiniteScrollingView() {
    // The scroll view may already be gone, and its observers with it.
    if (auto scrollView = scrollView_.lock()) scrollView->removeChangeObserver(observerToken_);
}

void InfiniteScrollingView::observe(const std::shared_ptr<UIScrollView>& scrollView) {
    scrollView_ = scrollView;
    std::weak_ptr<InfiniteScrollingView> weak =
        std::static_pointer_cast<InfiniteScrollingView>(shared_from_this());
    // The weak pointer keeps the scroll view's observer from holding the view alive after it has
    // been removed.
    observerToken_ = scrollView->addChangeObserver([weak](UIScrollView& scrolled, UIScrollViewChange change) {
        if (auto self = weak.lock()) self->scrollViewChanged(scrolled, change);
    });
    UIEdgeInsets inset = scrollView->contentInset();
    // Added to the inset already there, so the owner's own bottom inset stays: 20 becomes 80.
    inset.bottom += kHeight;
    scrollView->setContentInset(inset);
    placeBelowContent(*scrollView);
}

void InfiniteScrollingView::setShowsInfiniteScrolling(bool shows) {
    // Without this, showing twice would add the height to the inset twice.
    if (shows == shows_) return;
    shows_ = shows;
    setHidden(!shows);
    auto scrollView = scrollView_.lock();
    if (!scrollView) return;
    UIEdgeInsets inset = scrollView->contentInset();
    inset.bottom += shows ? kHeight : -kHeight;
    scrollView->setContentInset(inset);
}

void InfiniteScrollingView::startAnimating() {
    // Sets the state alone; the action runs only from a release past the end.
    state_ = State::Loading;
}

void InfiniteScrollingView::stopAnimating() {
    state_ = State::Stopped;
}

// A drag past the end arms it; letting go there starts loading.
void InfiniteScrollingView::scrollViewChanged(UIScrollView& scrollView, UIScrollViewChange change) {
    // Done before the check below, so a hidden or loading view also follows the content and is in
    // place when next needed.
    if (change == UIScrollViewChange::ContentSize) placeBelowContent(scrollView);
    if (!shows_ || state_ == State::Loading) return;
    bool pastEnd = scrollView.contentOffset().y > scrollView.maximumContentOffset().y;
    if (scrollView.isDragging()) {
        // Decided anew at each change during the drag, so pulling back before letting go disarms
        // it.
        state_ = pastEnd ? State::Triggered : State::Stopped;
    } else if (state_ == State::Triggered && change == UIScrollViewChange::PanState) {
        // Loading is set before the action runs, so an action that has its page at once can call
        // stopAnimating() and leave the view idle.
        startAnimating();
        if (actionHandler_) actionHandler_();
    }
}

void InfiniteScrollingView::placeBelowContent(UIScrollView& scrollView) {
    setFrame(CGRectMake(0, scrollView.contentSize().height, scrollView.bounds().size.width, kHeight));
}

void InfiniteScrollingView::describe(ScreenDescription& description) const {
    description.addLine(state_ == State::Loading ? "load more (loading)" : "load more");
}
