/*
 * Strokes a line, rectangle or ellipse from the start point to the current point; the line adds
 * its path while configuring, the others stroke rectToDraw().
 */
#include "Views/GraffitiBoard/ShapeBrushes.h"

#include <algorithm>
#include <cmath>

void LineBrush::configureContext(CGContext& context) {
    BaseBrush::configureContext(context);
    context.moveToPoint(startPoint);
    context.addLineToPoint(currentPoint);
}

CGRect RectangleBrush::rectToDraw() const {
    // Dragging from (50, 80) back to (20, 100) gives origin (20, 80) and size 30 by 20.
    return CGRectMake(std::min(startPoint.x, currentPoint.x), std::min(startPoint.y, currentPoint.y),
                      std::fabs(startPoint.x - currentPoint.x), std::fabs(startPoint.y - currentPoint.y));
}

void RectangleBrush::drawInContext(CGContext& context) {
    configureContext(context);
    context.strokeRect(rectToDraw());
}

void EllipseBrush::drawInContext(CGContext& context) {
    configureContext(context);
    context.strokeEllipseInRect(rectToDraw());
}
