#pragma once

#include <functional>
#include <map>
#include <memory>

#include "Platform/UIKit/UIGestureRecognizers.h"
#include "Platform/UIKit/UIView.h"

class UIScrollView;

// What a scroll view tells its delegate. Every operation is optional; the defaults do nothing.
// Operations whose selectors begin with the sender are named by the joined keywords
// (`scrollViewDidEndDragging:willDecelerate:` is scrollViewDidEndDragging(scrollView, decelerate)).
class UIScrollViewDelegate {
public:
    virtual ~UIScrollViewDelegate() = default;

    virtual void scrollViewDidScroll(UIScrollView& scrollView) { (void)scrollView; }
    virtual void scrollViewWillBeginDragging(UIScrollView& scrollView) { (void)scrollView; }
    // `targetContentOffset` is where the scroll view will come to rest; the delegate may change it.
    virtual void scrollViewWillEndDragging(UIScrollView& scrollView, CGPoint velocity,
                                           CGPoint& targetContentOffset) {
        (void)scrollView, (void)velocity, (void)targetContentOffset;
    }
    virtual void scrollViewDidEndDragging(UIScrollView& scrollView, bool decelerate) {
        (void)scrollView, (void)decelerate;
    }
    virtual void scrollViewWillBeginDecelerating(UIScrollView& scrollView) { (void)scrollView; }
    virtual void scrollViewDidEndDecelerating(UIScrollView& scrollView) { (void)scrollView; }
    virtual void scrollViewDidEndScrollingAnimation(UIScrollView& scrollView) { (void)scrollView; }
    virtual std::shared_ptr<UIView> viewForZoomingInScrollView(UIScrollView& scrollView) {
        (void)scrollView;
        return nullptr;
    }
    virtual void scrollViewDidZoom(UIScrollView& scrollView) { (void)scrollView; }
};

// What scroll-view observers (pull-to-refresh and load-more components) hear about.
enum class UIScrollViewChange { ContentOffset, ContentSize, ContentInset, PanState };

// A view whose content is larger than itself: the content offset is the bounds' origin.
// Scrolling from code tells the delegate that it scrolled; a person's drag (dragTo) goes through
// the whole sequence UIKit reports — begin dragging, scroll, end dragging, and, when the content
// has to settle (pulled past an edge, or between pages when paging), deceleration to rest.
// Besides the one delegate, observers hear of offset, size, inset and drag changes.
//
//   scrollView->setContentSize({4 * 320, 0});
//   scrollView->setPagingEnabled(true);
//   scrollView->dragTo({400, 0});      // settles on page 1 at x 320
class UIScrollView : public UIView {
public:
    using ChangeObserver = std::function<void(UIScrollView& scrollView, UIScrollViewChange change)>;

    UIScrollView();
    explicit UIScrollView(CGRect frame);

    CGPoint contentOffset() const { return bounds().origin; }
    void setContentOffset(CGPoint offset);
    // Animated: the offset applies at once and the delegate hears that the animation ended on the main loop.
    void setContentOffset(CGPoint offset, bool animated);
    CGSize contentSize() const { return contentSize_; }
    void setContentSize(CGSize size);
    UIEdgeInsets contentInset() const { return contentInset_; }
    // Content resting at its top stays at its top: its first row shows just below a new top inset.
    void setContentInset(UIEdgeInsets inset);
    UIEdgeInsets scrollIndicatorInsets() const { return scrollIndicatorInsets_; }
    void setScrollIndicatorInsets(UIEdgeInsets insets) { scrollIndicatorInsets_ = insets; }
    void setBounds(CGRect bounds) override;

    std::shared_ptr<UIScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<UIScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }

    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool bounces) { alwaysBounceVertical_ = bounces; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool bounces) { alwaysBounceHorizontal_ = bounces; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontalScrollIndicator_; }
    void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontalScrollIndicator_ = shows; }
    bool showsVerticalScrollIndicator() const { return showsVerticalScrollIndicator_; }
    void setShowsVerticalScrollIndicator(bool shows) { showsVerticalScrollIndicator_ = shows; }
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool scrolls) { scrollsToTop_ = scrolls; }
    bool delaysContentTouches() const { return delaysContentTouches_; }
    void setDelaysContentTouches(bool delays) { delaysContentTouches_ = delays; }
    bool canCancelContentTouches() const { return canCancelContentTouches_; }
    void setCanCancelContentTouches(bool cancels) { canCancelContentTouches_ = cancels; }
    CGFloat decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(CGFloat rate) { decelerationRate_ = rate; }
    // Whether a drag that starts on `view` scrolls instead of touching it; controls keep their touches.
    virtual bool touchesShouldCancelInContentView(const std::shared_ptr<UIView>& view) const;

    CGFloat minimumZoomScale() const { return minimumZoomScale_; }
    void setMinimumZoomScale(CGFloat scale) { minimumZoomScale_ = scale; }
    CGFloat maximumZoomScale() const { return maximumZoomScale_; }
    void setMaximumZoomScale(CGFloat scale) { maximumZoomScale_ = scale; }
    bool bouncesZoom() const { return bouncesZoom_; }
    void setBouncesZoom(bool bounces) { bouncesZoom_ = bounces; }
    CGFloat zoomScale() const { return zoomScale_; }
    // Clamps to the limits, scales the delegate's zooming view and makes it the content size.
    void setZoomScale(CGFloat scale, bool animated = false);

    bool isTracking() const { return tracking_; }
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }
    // The recogniser of a person's drags; its actions run during dragTo.
    const std::shared_ptr<UIPanGestureRecognizer>& panGestureRecognizer() const { return pan_; }

    // Scrolls the least distance that shows `rect` (content coordinates), as far as the content allows.
    void scrollRectToVisible(CGRect rect, bool animated);
    // The smallest and largest offsets at which the content, with its insets, fills the view.
    CGPoint minimumContentOffset() const;
    CGPoint maximumContentOffset() const;

    // A person's drag that moves the content to `offset` and lets go with `velocity` (points per
    // second, in the direction the offset grows). Axes the content cannot scroll stay; without
    // bouncing the offset stops at the edges. Returns false when scrolling is off or the drag's
    // count of `fingers` is outside what the pan gesture takes.
    bool dragTo(CGPoint offset, CGPoint velocity = CGPointZero, int fingers = 1);
    // A person's pinch that scales the zoom by `factor`, within the limits; false when the
    // delegate offers no view to zoom.
    bool pinch(CGFloat factor);
    // A person pulling the content down past its top by `distance` and letting go.
    bool pullDown(CGFloat distance = 100);
    // A person pushing the content up past its end by `overscroll` and letting go.
    bool scrollToEnd(CGFloat overscroll = 80);

    // The observer itself is called at each change, so one that keeps state between changes (where
    // the offset last was) keeps it.
    int addChangeObserver(ChangeObserver observer);
    void removeChangeObserver(int token);

    std::string className() const override { return "UIScrollView"; }

protected:
    // Subclasses lay out their content again when the visible part moves.
    virtual void contentOffsetDidChange() {}
    void notifyChange(UIScrollViewChange change);

private:
    CGPoint settledOffset(CGPoint offset, CGPoint velocity) const;
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    void setPanState(UIGestureRecognizerState state, CGPoint translation);

    CGSize contentSize_;
    UIEdgeInsets contentInset_;
    UIEdgeInsets scrollIndicatorInsets_;
    std::weak_ptr<UIScrollViewDelegate> delegate_;
    bool scrollEnabled_ = true;
    bool pagingEnabled_ = false;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool showsHorizontalScrollIndicator_ = true;
    bool showsVerticalScrollIndicator_ = true;
    bool scrollsToTop_ = true;
    bool delaysContentTouches_ = true;
    bool canCancelContentTouches_ = true;
    CGFloat decelerationRate_ = 0.998;
    CGFloat minimumZoomScale_ = 1;
    CGFloat maximumZoomScale_ = 1;
    bool bouncesZoom_ = true;
    CGFloat zoomScale_ = 1;
    bool tracking_ = false;
    bool dragging_ = false;
    bool decelerating_ = false;
    std::shared_ptr<UIPanGestureRecognizer> pan_;
    std::map<int, std::shared_ptr<ChangeObserver>> observers_;
    int nextObserverToken_ = 1;
};

using UIScrollViewPtr = std::shared_ptr<UIScrollView>;
