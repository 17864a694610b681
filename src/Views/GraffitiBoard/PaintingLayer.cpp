/*
 * Turns touch phases into brush calls and composes the layer from a flattened bitmap with the live
 * stroke over it. Ending a stroke renders the layer into a new bitmap and files that in the shared
 * store; undo and clearing swap the bitmap and ask for a full redisplay. The observable undo flag
 * is set again after each of these steps.
 */
#include "Views/GraffitiBoard/PaintingLayer.h"

#include "Platform/Graphics/UIGraphics.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UIView.h"
#include "Views/GraffitiBoard/ImageManger.h"

PaintingLayer::PaintingLayer() {
    setDrawsAsynchronously(true);
    setContentsScale(UIScreen::mainScreen().scale());
}

void PaintingLayer::touchAction(const UITouch& touch) {
    if (!paintBrush) return;
    auto view = touch.view.lock();
    CGPoint inView = touch.locationInView(view.get());
    // The view's own coordinates are those of the root of this layer's tree.
    CGPoint origin = convertPointToLayer(CGPointZero, nullptr);
    // If this layer's origin lies at (20, 100) in the root, a touch at (50, 130) reaches the brush
    // as (30, 30).
    CGPoint point{inView.x - origin.x, inView.y - origin.y};
    switch (touch.phase) {
        case UITouchPhase::Began:
            brushShouldDraw = true;
            paintBrush->setVisibleRect(bounds());
            paintBrush->beginAtPoint(point);
            break;
        case UITouchPhase::Moved:
            paintBrush->moveToPoint(point);
            break;
        case UITouchPhase::Stationary:
            break;
        case UITouchPhase::Ended:
        // A cancelled touch is kept as a finished stroke, with its own undo step.
        case UITouchPhase::Cancelled:
            finishStroke();
            break;
    }
    if (paintBrush->needsDraw()) setNeedsDisplayInRect(paintBrush->redrawRect());
}

void PaintingLayer::finishStroke() {
    // What the stroke has drawn so far is on screen before the brush lets go of it.
    displayIfNeeded();
    paintBrush->end();
    brushShouldDraw = false;
    canUndo.set(true);
    // Not opaque, so the bitmap stays transparent where nothing is drawn and what lies beneath
    // shows through; scale 0 means the screen's own scale.
    UIGraphicsBeginImageContextWithOptions(bounds().size, false, 0);
    renderInContext(*UIGraphicsGetCurrentContext());
    bitmap = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    ImageManger::sharedImageManger().addImage(bitmap);
}

void PaintingLayer::clear() {
    if (!bitmap) return;
    bitmap = nullptr;
    canUndo.set(false);
    ImageManger::sharedImageManger().removeAllImages();
    setNeedsDisplay();
}

void PaintingLayer::undo() {
    if (!canUndo.get()) return;
    auto& store = ImageManger::sharedImageManger();
    // A snapshot that is lost leaves the drawing as it is rather than blank.
    if (auto previous = store.imageForUndo()) bitmap = *previous;
    // Asked of the store after the step, since a lost snapshot also ends the history.
    canUndo.set(store.canUndo());
    setNeedsDisplay();
}

void PaintingLayer::drawInContext(CGContext& context) {
    if (bitmap && bitmap->cgImage()) {
        CGRect bounds = this->bounds();
        context.saveGState();
        // CGImage drawing has its origin at the bottom, so y becomes height - y. The state is
        // restored before the brush draws in the layer's own coordinates.
        context.translateCTM(0, bounds.size.height);
        context.scaleCTM(1, -1);
        context.drawImage(bounds, *bitmap->cgImage());
        context.restoreGState();
    }
    if (brushShouldDraw && paintBrush) paintBrush->drawInContext(context);
}
