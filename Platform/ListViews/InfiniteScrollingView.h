#pragma once

#include <functional>
#include <memory>

#include "Platform/UIKit/UIScrollView.h"

// The load-more view at the end of a scroll view's content. While it is shown and idle, a person
// scrolling past the end and letting go starts its animation and runs its action; the owner stops
// the animation when the page has come. Shown, it takes kHeight points below the content.
//
//   auto loadMore = InfiniteScrollingView::addInfiniteScrollingWithActionHandler(tableView, [] { ... });
//   loadMore->setShowsInfiniteScrolling(rows >= 30);
//   loadMore->stopAnimating();
class InfiniteScrollingView : public UIView {
public:
    enum class State { Stopped, Triggered, Loading };
    static constexpr CGFloat kHeight = 60;

    // Adds a shown load-more view at the end of the scroll view; it lives as the scroll view's subview.
    static std::shared_ptr<InfiniteScrollingView> addInfiniteScrollingWithActionHandler(
        const std::shared_ptr<UIScrollView>& scrollView, std::function<void()> actionHandler);
    // The one added to the scroll view, or none.
    static std::shared_ptr<InfiniteScrollingView> infiniteScrollingView(const UIScrollView& scrollView);

    explicit InfiniteScrollingView(std::function<void()> actionHandler);
    ~InfiniteScrollingView() override;

    bool showsInfiniteScrolling() const { return shows_; }
    void setShowsInfiniteScrolling(bool shows);
    State state() const { return state_; }
    void startAnimating();
    void stopAnimating();

    void describe(ScreenDescription& description) const override;

    std::string className() const override { return "SVInfiniteScrollingView"; }

private:
    void observe(const std::shared_ptr<UIScrollView>& scrollView);
    void scrollViewChanged(UIScrollView& scrollView, UIScrollViewChange change);
    void placeBelowContent(UIScrollView& scrollView);

    std::function<void()> actionHandler_;
    std::weak_ptr<UIScrollView> scrollView_;
    int observerToken_ = 0;
    bool shows_ = true;
    State state_ = State::Stopped;
};
