#include "Views/GraffitiBoard/PencilBrush.h"

namespace {

CGPoint midPoint(CGPoint a, CGPoint b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

}  // namespace

void PencilBrush::configureContext(CGContext& context) {
    BaseBrush::configureContext(context);
    if (path_) context.addPath(*path_);
}

void PencilBrush::beginAtPoint(CGPoint point) {
    needsDraw_ = true;
    previousPoint = previousMiddlePoint = currentMiddlePoint = point;
    path_ = std::make_unique<CGMutablePath>();
    // A line to the same point leaves a round dot when the finger only taps.
    path_->moveToPoint(point);
    path_->addLineToPoint(point);
}

void PencilBrush::moveToPoint(CGPoint point) {
    CGFloat dx = point.x - previousPoint.x;
    CGFloat dy = point.y - previousPoint.y;
    CGFloat w = lineWidth();
    if (dx * dx + dy * dy < w * w / 4) {
        needsDraw_ = false;
        return;
    }
    needsDraw_ = true;
    previousMiddlePoint = currentMiddlePoint;
    currentMiddlePoint = midPoint(point, previousPoint);
    if (path_) path_->addQuadCurveToPoint(previousPoint, currentMiddlePoint);
    previousPoint = point;
}

void PencilBrush::end() {
    path_.reset();
    needsDraw_ = false;
}

CGRect PencilBrush::redrawRect() const {
    return boundsAround({currentMiddlePoint, previousMiddlePoint, previousPoint});
}

void EraserBrush::configureContext(CGContext& context) {
    PencilBrush::configureContext(context);
    context.setBlendMode(CGBlendMode::Clear);
}
