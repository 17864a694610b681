/*
 * Keeps a tree of layers, each with an optional bitmap of its own drawing, and composites the tree
 * into a context. Marking an area dirty posts one display to the main run loop, which redraws that
 * area of the bitmap; rendering then paints the bitmap as it stands, between the layer's contents
 * and its sublayers. Parents own their sublayers, while the link upward is weak. A layer's place
 * is stored as centre and bounds, and its frame is worked out from them.
 */
#include "Platform/Graphics/CADrawingLayer.h"

#include <algorithm>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/UIGraphics.h"

namespace {

CGRect unionOf(CGRect a, CGRect b) {
    // An empty rectangle must not count, or a zero one at the origin would stretch the union of it
    // and {50, 50, 10, 10} to {0, 0, 60, 60}.
    if (CGRectIsEmpty(a)) return b;
    if (CGRectIsEmpty(b)) return a;
    CGFloat x = std::min(CGRectGetMinX(a), CGRectGetMinX(b));
    CGFloat y = std::min(CGRectGetMinY(a), CGRectGetMinY(b));
    return CGRectMake(x, y, std::max(CGRectGetMaxX(a), CGRectGetMaxX(b)) - x,
                      std::max(CGRectGetMaxY(a), CGRectGetMaxY(b)) - y);
}

// Draws `pixels` upright over `rect` of a context whose user space has y going down.
void drawUpright(CGContext& context, const CGImage& pixels, CGRect rect) {
    context.saveGState();
    // The origin moves to the bottom edge before the flip, so that the image, drawn upward from
    // there, fills the rectangle exactly.
    context.translateCTM(rect.origin.x, rect.origin.y + rect.size.height);
    context.scaleCTM(1, -1);
    context.drawImage(CGRectMake(0, 0, rect.size.width, rect.size.height), pixels);
    context.restoreGState();
}

}  // namespace

CGRect CADrawingLayer::frame() const {
    return CGRectMake(position_.x - bounds_.size.width / 2, position_.y - bounds_.size.height / 2,
                      bounds_.size.width, bounds_.size.height);
}

void CADrawingLayer::setFrame(CGRect frame) {
    frame = CGRectStandardize(frame);
    setBounds(CGRectMake(bounds_.origin.x, bounds_.origin.y, frame.size.width, frame.size.height));
    // The centre of {10, 20, 100, 50} is {60, 45}, from which frame() gets back 60 - 50 = 10 and
    // 45 - 25 = 20.
    position_ = {CGRectGetMidX(frame), CGRectGetMidY(frame)};
}

void CADrawingLayer::setBounds(CGRect bounds) {
    bool resized = bounds.size != bounds_.size;
    bounds_ = bounds;
    // The backing store is drawn afresh at the new size when it is next needed.
    if (resized && backing_) {
        backing_.reset();
        // The new bounds are already stored, so the mark covers all of the new size.
        setNeedsDisplay();
    }
}

void CADrawingLayer::setContentsScale(CGFloat scale) {
    if (scale == contentsScale_) return;
    contentsScale_ = scale;
    if (backing_) {
        backing_.reset();
        setNeedsDisplay();
    }
}

void CADrawingLayer::addSublayer(const std::shared_ptr<CADrawingLayer>& layer) {
    if (!layer || layer.get() == this) return;
    // Leaving the old parent first keeps a layer from being listed twice. Adding it again to the
    // same parent moves it to the end, where it is drawn last.
    layer->removeFromSuperlayer();
    layer->superlayer_ = weak_from_this();
    sublayers_.push_back(layer);
}

void CADrawingLayer::removeFromSuperlayer() {
    auto parent = superlayer_.lock();
    superlayer_.reset();
    if (!parent) return;
    auto& siblings = parent->sublayers_;
    // The parent's entry may be the last owner of this layer, so the link is cleared beforehand
    // and no member is used after the erase.
    std::erase_if(siblings, [this](const auto& layer) { return layer.get() == this; });
}

CGPoint CADrawingLayer::pointToRoot(CGPoint point) const {
    const CADrawingLayer* layer = this;
    while (auto parent = layer->superlayer_.lock()) {
        CGRect frame = layer->frame();
        // With frame origin {10, 20} and bounds origin {0, 3}, the point {5, 5} becomes {15, 22}
        // in the parent. The root's own frame is not added.
        point = {point.x + frame.origin.x - layer->bounds_.origin.x,
                 point.y + frame.origin.y - layer->bounds_.origin.y};
        layer = parent.get();
    }
    return point;
}

CGPoint CADrawingLayer::convertPointToLayer(CGPoint point, const CADrawingLayer* layer) const {
    CGPoint inRoot = pointToRoot(point);
    if (!layer) return inRoot;
    // Layers are only shifted, never scaled or turned, so subtracting the other layer's zero point
    // is enough. Both layers must share a root.
    CGPoint origin = layer->pointToRoot(CGPointZero);
    return {inRoot.x - origin.x, inRoot.y - origin.y};
}

void CADrawingLayer::setNeedsDisplay() {
    setNeedsDisplayInRect(bounds_);
}

void CADrawingLayer::setNeedsDisplayInRect(CGRect rect) {
    dirty_ = unionOf(dirty_, CGRectStandardize(rect));
    // Further marks before the posted display runs only widen the dirty area.
    if (displayPosted_) return;
    displayPosted_ = true;
    // As Core Animation commits at the end of a turn of the main loop.
    RunLoop::main().post([weak = weak_from_this()] {
        if (auto self = weak.lock()) {
            // Cleared before drawing, so that a mark made by the drawing itself can post another
            // display.
            self->displayPosted_ = false;
            self->displayIfNeeded();
        }
    });
}

void CADrawingLayer::displayIfNeeded() {
    CGRect rect = CGRectIntersection(dirty_, bounds_);
    // Emptied before drawing for the same reason: an area marked meanwhile is kept for the next
    // display.
    dirty_ = CGRectZero;
    if (CGRectIsEmpty(rect)) return;
    if (!backing_) {
        backing_ = std::make_unique<CGContext>(bounds_.size, contentsScale_);
        // A layer's own drawing has y going down, as its sublayers are placed.
        backing_->translateCTM(0, bounds_.size.height);
        backing_->scaleCTM(1, -1);
        backing_->translateCTM(-bounds_.origin.x, -bounds_.origin.y);
        // A new bitmap holds no earlier drawing, so all of it is drawn, however small the dirty
        // area.
        rect = bounds_;
    }
    backing_->saveGState();
    // The clip keeps pixels outside the area even when the drawing covers the whole layer.
    backing_->clipToRect(rect);
    backing_->clearRect(rect);
    drawInContext(*backing_);
    backing_->restoreGState();
    displayLog_.push_back(rect);
}

void CADrawingLayer::renderInContext(CGContext& context) {
    context.saveGState();
    // Back to front: each step paints over the ones before it.
    if (backgroundColor_) context.fillRect(bounds_, *backgroundColor_);
    if (contents_) UIImageDrawInContext(context, *contents_, bounds_);
    if (backing_) drawUpright(context, *backing_->makeImage(), bounds_);
    for (const auto& layer : sublayers_) renderSublayer(context, *layer);
    context.restoreGState();
}

void CADrawingLayer::renderSublayer(CGContext& context, CADrawingLayer& layer) {
    CGRect frame = layer.frame();
    context.saveGState();
    // Maps the sublayer's bounds origin onto its frame origin, so that it can render in its own
    // coordinates.
    context.translateCTM(frame.origin.x - layer.bounds_.origin.x, frame.origin.y - layer.bounds_.origin.y);
    layer.renderInContext(context);
    context.restoreGState();
}
