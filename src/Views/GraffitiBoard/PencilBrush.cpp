#include "Views/GraffitiBoard/PencilBrush.h"

#include <algorithm>

namespace {

CGPoint midPoint(CGPoint a, CGPoint b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

}  // namespace

void PencilBrush::drawInContext(CGContext& context) {
    if (!path_) return;
    using Kind = CGMutablePath::ElementKind;
    const auto& elements = path_->elements();
    CGPoint pen = CGPointZero;
    for (size_t start = 0; start < elements.size(); start += elementsPerPiece) {
        CGMutablePath piece;
        // Each piece goes on from where the one before it ended.
        if (start > 0) piece.moveToPoint(pen);
        for (size_t i = start; i < std::min(elements.size(), start + elementsPerPiece); ++i) {
            const auto& element = elements[i];
            switch (element.kind) {
                case Kind::MoveTo:
                    piece.moveToPoint(pen = element.first);
                    break;
                case Kind::LineTo:
                    piece.addLineToPoint(pen = element.first);
                    break;
                case Kind::QuadCurveTo:
                    piece.addQuadCurveToPoint(element.first, pen = element.second);
                    break;
                case Kind::Rect:
                case Kind::Ellipse:
                    break;
            }
        }
        configureContext(context);
        context.addPath(piece);
        context.strokePath();
    }
}

void PencilBrush::beginAtPoint(CGPoint point) {
    needsDraw_ = true;
    previousPoint = previousMiddlePoint = currentMiddlePoint = point;
    path_ = std::make_unique<CGMutablePath>();
    curveLeftOut_ = false;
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
    previousMiddlePoint = currentMiddlePoint;
    currentMiddlePoint = midPoint(point, previousPoint);
    needsDraw_ = mayShow({previousMiddlePoint, previousPoint, currentMiddlePoint});
    if (path_) addCurve();
    previousPoint = point;
}

void PencilBrush::addCurve() {
    // A finger that goes far off the layer and back, over and over, would otherwise grow the path
    // by curves that no one sees.
    if (!needsDraw_) {
        curveLeftOut_ = true;
        return;
    }
    if (curveLeftOut_) path_->moveToPoint(previousMiddlePoint);
    curveLeftOut_ = false;
    path_->addQuadCurveToPoint(previousPoint, currentMiddlePoint);
}

void PencilBrush::end() {
    path_.reset();
    needsDraw_ = false;
}

CGRect PencilBrush::redrawRect() const {
    return boundsAround({currentMiddlePoint, previousMiddlePoint, previousPoint});
}

void EraserBrush::configureContext(CGContext& context) {
    BaseBrush::configureContext(context);
    context.setBlendMode(CGBlendMode::Clear);
}
