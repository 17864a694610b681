/*
 * Scrolls by moving the bounds' origin and reports each move. Offset changes made here go through
 * setBounds, which marks layout, calls the subclass hook, then tells the observers and last the
 * delegate. dragTo plays out a whole drag synchronously: it moves to the requested offset, works
 * out a resting place with settledOffset and, if that differs from where the content is, goes
 * there in two steps. Content size and insets determine the minimum and maximum offsets used for
 * clamping.
 */
#include "Platform/UIKit/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "Platform/UIKit/UIControl.h"

namespace {

constexpr double kScrollAnimationSeconds = 0.3;

// The low bound wins when the two cross: clamp(5, 10, 0) gives 10.
CGFloat clamp(CGFloat value, CGFloat low, CGFloat high) {
    return std::max(low, std::min(value, high));
}

// The page an offset settles on: the nearest one, or the next one in the direction of a flick.
CGFloat pagedOffset(CGFloat offset, CGFloat page, CGFloat velocity, CGFloat low, CGFloat high) {
    // A view without width or height has no pages; returning here avoids a division by zero.
    if (page <= 0) return clamp(offset, low, high);
    CGFloat index = offset / page;
    // With 320-point pages an offset of 400 is index 1.25: without velocity it settles on page 1
    // (320), a positive velocity takes it to page 2 (640) and a negative one back to page 1.
    index = velocity > 0 ? std::ceil(index) : velocity < 0 ? std::floor(index) : std::round(index);
    return clamp(index * page, low, high);
}

}  // namespace

UIScrollView::UIScrollView() : UIScrollView(CGRectZero) {}

UIScrollView::UIScrollView(CGRect frame) : UIView(frame), pan_(std::make_shared<UIPanGestureRecognizer>()) {
    setClipsToBounds(true);
    addGestureRecognizer(pan_);
}

void UIScrollView::setBounds(CGRect bounds) {
    CGPoint old = contentOffset();
    UIView::setBounds(bounds);
    // A change of size alone ends here, so nobody hears of a scroll that did not happen.
    if (old == contentOffset()) return;
    setNeedsLayout();
    contentOffsetDidChange();
    notifyChange(UIScrollViewChange::ContentOffset);
    if (auto d = delegate()) d->scrollViewDidScroll(*this);
}

void UIScrollView::setContentOffset(CGPoint offset) {
    CGRect b = bounds();
    b.origin = offset;
    setBounds(b);
}

void UIScrollView::setContentOffset(CGPoint offset, bool animated) {
    // Compared before the offset is applied. An animated call that moves nothing gets no
    // end-of-animation callback.
    bool moves = offset != contentOffset();
    setContentOffset(offset);
    if (!animated || !moves) return;
    // The completion holds the view weakly, so a pending animation does not keep it alive, and it
    // looks up the delegate only when it runs.
    std::weak_ptr<Object> weak = weak_from_this();
    UIView::animateWithDuration(kScrollAnimationSeconds, nullptr, [weak](bool) {
        auto self = std::static_pointer_cast<UIScrollView>(weak.lock());
        if (!self) return;
        if (auto d = self->delegate()) d->scrollViewDidEndScrollingAnimation(*self);
    });
}

void UIScrollView::setContentSize(CGSize size) {
    if (size == contentSize_) return;
    bool shrinks = size.width < contentSize_.width || size.height < contentSize_.height;
    contentSize_ = size;
    notifyChange(UIScrollViewChange::ContentSize);
    // Content that shrank under a resting offset (rows deleted) brings its end back into view; a
    // finger past the end keeps it there.
    if (!shrinks || dragging_ || decelerating_) return;
    // With a 568-point view and no insets, content cut from 1200 to 800 points has a maximum
    // offset of 232, so a resting offset of 500 comes back to 232.
    CGPoint offset = contentOffset(), high = maximumContentOffset();
    if (offset.x > high.x || offset.y > high.y)
        setContentOffset({std::min(offset.x, high.x), std::min(offset.y, high.y)});
}

void UIScrollView::setContentInset(UIEdgeInsets inset) {
    if (inset == contentInset_) return;
    // Judged against the old inset, so it must precede the assignment. At offset 0 with no inset,
    // a new top inset of 64 moves the offset to -64.
    bool restingAtTop = contentOffset().y == -contentInset_.top && !dragging_;
    contentInset_ = inset;
    setNeedsLayout();
    notifyChange(UIScrollViewChange::ContentInset);
    if (restingAtTop) setContentOffset({contentOffset().x, -inset.top});
}

bool UIScrollView::touchesShouldCancelInContentView(const std::shared_ptr<UIView>& view) const {
    return !std::dynamic_pointer_cast<UIControl>(view);
}

void UIScrollView::setZoomScale(CGFloat scale, bool animated) {
    (void)animated;
    // A maximum below the minimum is raised to it. The scale is stored even when there is no view
    // to zoom.
    zoomScale_ = clamp(scale, minimumZoomScale_, std::max(minimumZoomScale_, maximumZoomScale_));
    auto d = delegate();
    auto zoomed = d ? d->viewForZoomingInScrollView(*this) : nullptr;
    if (!zoomed) return;
    zoomed->setTransform(CGAffineTransformMakeScale(zoomScale_, zoomScale_));
    // Read after the transform, so the size is the scaled one: a 320 × 480 view at scale 2 makes
    // the content 640 × 960, and the centre (320, 480) puts its corner at the content's origin.
    CGRect frame = zoomed->frame();
    zoomed->setCenter({frame.size.width / 2, frame.size.height / 2});
    setContentSize(frame.size);
    d->scrollViewDidZoom(*this);
}

CGPoint UIScrollView::minimumContentOffset() const {
    return {-contentInset_.left, -contentInset_.top};
}

CGPoint UIScrollView::maximumContentOffset() const {
    CGPoint low = minimumContentOffset();
    CGSize size = bounds().size;
    // Content smaller than the view would give a maximum below the minimum; 300 points in a
    // 568-point view gives -268, raised to 0 without insets, so it rests at its top.
    return {std::max(low.x, contentSize_.width + contentInset_.right - size.width),
            std::max(low.y, contentSize_.height + contentInset_.bottom - size.height)};
}

void UIScrollView::scrollRectToVisible(CGRect rect, bool animated) {
    CGPoint offset = contentOffset();
    CGSize size = bounds().size;
    // The far edge is handled before the near one, so a rectangle larger than the view ends up
    // showing its left and top edges.
    if (CGRectGetMaxX(rect) > offset.x + size.width) offset.x = CGRectGetMaxX(rect) - size.width;
    if (CGRectGetMinX(rect) < offset.x) offset.x = CGRectGetMinX(rect);
    if (CGRectGetMaxY(rect) > offset.y + size.height) offset.y = CGRectGetMaxY(rect) - size.height;
    if (CGRectGetMinY(rect) < offset.y) offset.y = CGRectGetMinY(rect);
    CGPoint low = minimumContentOffset(), high = maximumContentOffset();
    setContentOffset({clamp(offset.x, low.x, high.x), clamp(offset.y, low.y, high.y)}, animated);
}

bool UIScrollView::canScrollHorizontally() const {
    return alwaysBounceHorizontal_ ||
           contentSize_.width + contentInset_.left + contentInset_.right > bounds().size.width;
}

bool UIScrollView::canScrollVertically() const {
    return alwaysBounceVertical_ ||
           contentSize_.height + contentInset_.top + contentInset_.bottom > bounds().size.height;
}

CGPoint UIScrollView::settledOffset(CGPoint offset, CGPoint velocity) const {
    CGPoint low = minimumContentOffset(), high = maximumContentOffset();
    // Velocity matters only when paging; otherwise the offset is just brought back inside the
    // edges.
    if (pagingEnabled_) {
        CGSize page = bounds().size;
        return {pagedOffset(offset.x, page.width, velocity.x, low.x, high.x),
                pagedOffset(offset.y, page.height, velocity.y, low.y, high.y)};
    }
    return {clamp(offset.x, low.x, high.x), clamp(offset.y, low.y, high.y)};
}

void UIScrollView::setPanState(UIGestureRecognizerState state, CGPoint translation) {
    // The imagined finger starts at the middle of the visible part and is displaced by the
    // translation. The recogniser's own velocity is handed back to it unchanged.
    CGPoint center{CGRectGetMidX(bounds()), CGRectGetMidY(bounds())};
    CGPoint inWindow = convertPointToView(center, nullptr);
    inWindow.x += translation.x;
    inWindow.y += translation.y;
    pan_->drive(state, inWindow, translation, pan_->velocityInView(nullptr));
    notifyChange(UIScrollViewChange::PanState);
}

bool UIScrollView::pinch(CGFloat factor) {
    auto d = delegate();
    // Checked first because setZoomScale would store the new scale even without a view.
    if (!d || !d->viewForZoomingInScrollView(*this)) return false;
    setZoomScale(zoomScale_ * factor);
    return true;
}

bool UIScrollView::dragTo(CGPoint offset, CGPoint velocity, int fingers) {
    if (!scrollEnabled_) return false;
    if (fingers < pan_->minimumNumberOfTouches() || fingers > pan_->maximumNumberOfTouches()) return false;
    // Callbacks below may drop the last outside reference to this view; this one keeps it alive
    // until the drag ends.
    auto keep = shared_from_this();
    CGPoint start = contentOffset();
    if (!canScrollHorizontally()) offset.x = start.x;
    if (!canScrollVertically()) offset.y = start.y;
    if (!bounces_) {
        CGPoint low = minimumContentOffset(), high = maximumContentOffset();
        offset = {clamp(offset.x, low.x, high.x), clamp(offset.y, low.y, high.y)};
    }
    // Set before any callback, so that listeners see a drag in progress and setContentSize leaves
    // an offset past the end alone.
    tracking_ = true;
    dragging_ = true;
    setPanState(UIGestureRecognizerState::Began, CGPointZero);
    if (auto d = delegate()) d->scrollViewWillBeginDragging(*this);
    setContentOffset(offset);
    // The finger moves with the content: dragging the offset up means moving the finger down.
    CGPoint translation{start.x - offset.x, start.y - offset.y};
    setPanState(UIGestureRecognizerState::Changed, translation);

    CGPoint target = settledOffset(offset, velocity);
    if (auto d = delegate()) d->scrollViewWillEndDragging(*this, velocity, target);
    // Cleared before the Ended notice, so observers that wait for the finger to lift already read
    // isDragging as false.
    tracking_ = false;
    dragging_ = false;
    setPanState(UIGestureRecognizerState::Ended, translation);
    // Compared with the offset as it is now, since the callbacks above may have moved the content.
    bool decelerate = target != contentOffset();
    if (auto d = delegate()) d->scrollViewDidEndDragging(*this, decelerate);
    if (decelerate) {
        decelerating_ = true;
        if (auto d = delegate()) d->scrollViewWillBeginDecelerating(*this);
        // Half way first, as the first frames of the motion: observers that act when the
        // finger has lifted (a refresh header starting) see the content still moving and may
        // change the insets, which moves where the content comes to rest.
        CGPoint now = contentOffset();
        setContentOffset({std::round((now.x + target.x) / 2), std::round((now.y + target.y) / 2)});
        // Worked out again from the current insets. Content pulled to -100 is at -50 half way; if
        // an observer then sets a top inset of 44, it rests at -44 instead of 0.
        if (!pagingEnabled_) target = settledOffset(contentOffset(), CGPointZero);
        setContentOffset(target);
        decelerating_ = false;
        if (auto d = delegate()) d->scrollViewDidEndDecelerating(*this);
    }
    // Readies the recogniser for the next drag's Began.
    pan_->setState(UIGestureRecognizerState::Possible);
    return true;
}

bool UIScrollView::pullDown(CGFloat distance) {
    CGPoint offset = contentOffset();
    // Measured from the inset top: with a top inset of 64, a distance of 100 asks for -164.
    // Content that cannot scroll vertically stays put, yet the drag still counts as made.
    offset.y = minimumContentOffset().y - distance;
    return dragTo(offset);
}

bool UIScrollView::scrollToEnd(CGFloat overscroll) {
    CGPoint offset = contentOffset();
    offset.y = maximumContentOffset().y + overscroll;
    return dragTo(offset);
}

int UIScrollView::addChangeObserver(ChangeObserver observer) {
    // Tokens only count up, so a removed observer's token is not handed out again.
    int token = nextObserverToken_++;
    observers_[token] = std::make_shared<ChangeObserver>(std::move(observer));
    return token;
}

void UIScrollView::removeChangeObserver(int token) {
    observers_.erase(token);
}

void UIScrollView::notifyChange(UIScrollViewChange change) {
    // A copy of the list, as an observer may remove itself or others; the observers are shared, not
    // copied, so what one keeps from a change is there at the next.
    auto observers = observers_;
    for (auto& [token, observer] : observers) {
        // An observer removed earlier in this round is skipped; one added during it first hears of
        // the next change.
        if (observers_.count(token)) (*observer)(*this, change);
    }
}
