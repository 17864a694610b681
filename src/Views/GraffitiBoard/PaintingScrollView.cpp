/*
 * Hosts the painting view at a zoom whose limits follow from the ratio of the two sizes. Layout
 * centres the painting view on an axis it does not fill, while a change of size runs in three
 * steps: note the centre and zoom, let the base class resize, then derive new limits and restore
 * both within them.
 */
#include "Views/GraffitiBoard/PaintingScrollView.h"

#include <algorithm>
#include <cfloat>

#include "Platform/UIKit/UIScreen.h"

std::shared_ptr<PaintingScrollView> PaintingScrollView::create(CGRect frame) {
    auto view = std::make_shared<PaintingScrollView>(frame);
    view->setUp();
    return view;
}

PaintingScrollView::PaintingScrollView(CGRect frame) : UIScrollView(frame) {}

void PaintingScrollView::setUp() {
    // shared_from_this() needs a shared owner, which does not exist yet in the constructor;
    // create() therefore calls this afterwards.
    setDelegate(std::static_pointer_cast<PaintingScrollView>(shared_from_this()));
    panGestureRecognizer()->setMinimumNumberOfTouches(2);
    paintingView = std::make_shared<PaintingView>(UIScreen::mainScreen().bounds());
    addSubview(paintingView);
    setContentSize(paintingView->frame().size);
    setMaxMinZoomScalesForCurrentBounds();
    setZoomScale(minimumZoomScale(), false);
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    setBouncesZoom(true);
    // UIKit's fast deceleration rate.
    setDecelerationRate(0.99);
}

void PaintingScrollView::setMaxMinZoomScalesForCurrentBounds() {
    CGSize content = paintingView ? paintingView->bounds().size : CGSizeZero;
    CGSize own = bounds().size;
    CGFloat minimum = 0.25;
    if (content.width > 0 && content.height > 0) {
        // The smaller ratio lets both sides fit: content of 400 x 800 in a frame of 400 x 600
        // gives min(1, 0.75) = 0.75, and a maximum of 7.5.
        minimum = std::min(own.width / content.width, own.height / content.height);
    }
    setMaximumZoomScale(10 * minimum);
    setMinimumZoomScale(minimum);
}

std::shared_ptr<UIView> PaintingScrollView::viewForZoomingInScrollView(UIScrollView&) {
    return paintingView;
}

void PaintingScrollView::scrollViewDidZoom(UIScrollView&) {
    if (block) block();
}

void PaintingScrollView::layoutSubviews() {
    UIScrollView::layoutSubviews();
    if (!paintingView) return;
    CGSize own = bounds().size;
    CGRect frame = paintingView->frame();
    bool narrower = frame.size.width < own.width;
    bool shorter = frame.size.height < own.height;
    frame.origin.x = narrower ? (own.width - frame.size.width) / 2 : 0;
    frame.origin.y = shorter ? (own.height - frame.size.height) / 2 : 0;
    // With a width of 400 and a zoomed width of 300, x becomes 50 and the centre 200. On an axis
    // that is filled the origin is 0 and scrolling does the rest.
    paintingView->setCenter({CGRectGetMidX(frame), CGRectGetMidY(frame)});
    CGPoint offset = contentOffset();
    if (narrower) offset.x = 0;
    if (shorter) offset.y = 0;
    setContentOffset(offset);
    setContentInset(UIEdgeInsetsZero);
}

void PaintingScrollView::setFrame(CGRect frame) {
    // A frame that only moves the view skips the restoring, so zoom and offset stay untouched.
    bool resized = CGRectStandardize(frame).size != bounds().size;
    if (resized && paintingView) prepareToResize();
    UIScrollView::setFrame(frame);
    if (resized && paintingView) recoverFromResizing();
}

void PaintingScrollView::prepareToResize() {
    CGRect own = bounds();
    // Held in the painting view's coordinates, so it names the same spot of the drawing whatever
    // the zoom becomes.
    pointToCenterAfterResize =
        convertPointToView({CGRectGetMidX(own), CGRectGetMidY(own)}, paintingView.get());
    scaleToRestoreAfterResize = zoomScale();
    // A view at its smallest goes to the new smallest.
    if (scaleToRestoreAfterResize <= minimumZoomScale() + FLT_EPSILON) scaleToRestoreAfterResize = 0;
}

void PaintingScrollView::recoverFromResizing() {
    setMaxMinZoomScalesForCurrentBounds();
    setZoomScale(std::clamp(scaleToRestoreAfterResize, minimumZoomScale(), maximumZoomScale()), false);
    // Converted after the zoom is set, because the spot's place in the scroll view depends on the
    // scale.
    CGPoint center = convertPointFromView(pointToCenterAfterResize, paintingView.get());
    CGSize size = bounds().size;
    CGPoint offset{center.x - size.width / 2, center.y - size.height / 2};
    CGPoint low = minimumContentOffset(), high = maximumContentOffset();
    // For a width of 400 and a centre at x 700 the offset would be 500; if the highest allowed is
    // 450, it ends there and the spot sits off centre.
    setContentOffset({std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y)});
}
