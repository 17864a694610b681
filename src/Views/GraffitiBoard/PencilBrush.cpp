#include "Views/GraffitiBoard/PencilBrush.h"

namespace {

CGPoint midPoint(CGPoint a, CGPoint b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

}  // namespace

void PencilBrush::drawInContext(CGContext& context) {
    if (!path_) return;
    using Kind = CGMutablePath::ElementKind;
    const auto& elements = path_->elements();
    CGMutablePath piece;
    size_t pieceIndex = 0;
    CGPoint pen = CGPointZero;
    auto strokePiece = [&] {
        configureContext(context);
        context.addPath(piece);
        context.strokePath();
    };
    // Pieces are cut where the path would be cut had nothing been left out: where they meet, and
    // where the passes of a stroke that left the layer overlap, they shade the edges as they did.
    size_t whole = 0;
    auto resumption = resumptions_.begin();
    for (size_t i = 0; i < elements.size(); ++i) {
        bool resumes = resumption != resumptions_.end() && resumption->move == i;
        if (resumes) whole = (resumption++)->curve;
        if (whole / elementsPerPiece != pieceIndex) {
            strokePiece();
            piece = CGMutablePath();
            pieceIndex = whole / elementsPerPiece;
            // Each piece goes on from where the one before it ended.
            piece.moveToPoint(pen);
        }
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
        if (!resumes) ++whole;
    }
    strokePiece();
}

void PencilBrush::beginAtPoint(CGPoint point) {
    needsDraw_ = true;
    previousPoint = previousMiddlePoint = currentMiddlePoint = point;
    path_ = std::make_unique<CGMutablePath>();
    // A line to the same point leaves a round dot when the finger only taps.
    path_->moveToPoint(point);
    path_->addLineToPoint(point);
    wholeSize_ = path_->elements().size();
    resumptions_ = {};
    curveLeftOut_ = false;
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
    if (path_) addCurve();
    previousPoint = point;
}

void PencilBrush::addCurve() {
    size_t index = wholeSize_++;
    // A finger that goes far off the layer and back, over and over, would otherwise grow the path
    // by curves that no one sees.
    if (!mayShow({previousMiddlePoint, previousPoint, currentMiddlePoint})) {
        curveLeftOut_ = true;
        return;
    }
    if (curveLeftOut_) {
        resumptions_.push_back({path_->elements().size(), index});
        path_->moveToPoint(previousMiddlePoint);
        curveLeftOut_ = false;
    }
    path_->addQuadCurveToPoint(previousPoint, currentMiddlePoint);
}

void PencilBrush::end() {
    path_.reset();
    resumptions_ = {};
    needsDraw_ = false;
}

CGRect PencilBrush::redrawRect() const {
    return boundsAround({currentMiddlePoint, previousMiddlePoint, previousPoint});
}

void EraserBrush::configureContext(CGContext& context) {
    BaseBrush::configureContext(context);
    context.setBlendMode(CGBlendMode::Clear);
}
