/*
 * Holds the stroke state that the brushes share and turns it into drawing calls and redraw boxes.
 * A stroke goes through beginAtPoint(), moveToPoint() as the finger moves, and end(). Drawing
 * calls the virtual configureContext(), where a subclass adds its path, and then strokes that
 * path.
 */
#include "Views/GraffitiBoard/BaseBrush.h"

#include <algorithm>

#include "Views/GraffitiBoard/PencilBrush.h"
#include "Views/GraffitiBoard/ShapeBrushes.h"

std::shared_ptr<PaintBrush> BaseBrush::brushWithType(int type) {
    switch (type) {
        case 0:
            return std::make_shared<PencilBrush>();
        case 1:
            return std::make_shared<EraserBrush>();
        case 2:
            return std::make_shared<LineBrush>();
        case 4:
            return std::make_shared<RectangleBrush>();
        case 6:
            return std::make_shared<EllipseBrush>();
        default:
            return nullptr;
    }
}

void BaseBrush::configureContext(CGContext& context) {
    context.setLineWidth(lineWidth_);
    // Without a colour the context keeps the stroke colour it already had.
    if (lineColor_) context.setStrokeColor(*lineColor_);
    context.setLineCap(CGLineCap::Round);
    context.setLineJoin(CGLineJoin::Round);
}

void BaseBrush::drawInContext(CGContext& context) {
    configureContext(context);
    context.strokePath();
}

void BaseBrush::beginAtPoint(CGPoint point) {
    // With all three points equal, the redraw box before the first move is a square as wide as the
    // line.
    startPoint = previousPoint = currentPoint = point;
    needsDraw_ = true;
}

void BaseBrush::moveToPoint(CGPoint point) {
    // The old point must be saved before it is overwritten.
    previousPoint = currentPoint;
    currentPoint = point;
}

void BaseBrush::end() {
    needsDraw_ = false;
}

CGRect BaseBrush::redrawRect() const {
    // The previous point is included so that a shape which has just shrunk is also redrawn where
    // it used to reach.
    return boundsAround({startPoint, previousPoint, currentPoint});
}

CGRect BaseBrush::boundsAround(std::initializer_list<CGPoint> points) const {
    // Needs at least one point, since the iterators found are dereferenced below.
    auto [minX, maxX] =
        std::minmax_element(points.begin(), points.end(), [](CGPoint a, CGPoint b) { return a.x < b.x; });
    auto [minY, maxY] =
        std::minmax_element(points.begin(), points.end(), [](CGPoint a, CGPoint b) { return a.y < b.y; });
    CGFloat w = lineWidth_;
    // Points (10, 20) and (30, 50) with a width of 4 give the box at (8, 18), 24 wide and 34 high.
    return CGRectMake(minX->x - w / 2, minY->y - w / 2, maxX->x - minX->x + w, maxY->y - minY->y + w);
}

bool BaseBrush::mayShow(std::initializer_list<CGPoint> points) const {
    // A point more, for the edge pixels that antialiasing shades.
    return !visibleRect_ || CGRectIntersectsRect(CGRectInset(boundsAround(points), -1, -1), *visibleRect_);
}
