#pragma once

#include <vector>

#include "Platform/UIKit/Geometry.h"

// A vector path as Core Graphics builds one: subpaths of lines and quadratic curves, and whole
// rectangles and ellipses. A plain value; a context replays it when it is added (CGContext.h).
//
//   CGMutablePath path;
//   path.moveToPoint({0, 0});
//   path.addQuadCurveToPoint({10, 0}, {10, 10});
//   context.addPath(path);
//   context.strokePath();
class CGMutablePath {
public:
    enum class ElementKind { MoveTo, LineTo, QuadCurveTo, Rect, Ellipse };
    struct Element {
        ElementKind kind;
        // MoveTo and LineTo: the point; QuadCurveTo: control point, then end point; Rect and
        // Ellipse: origin and far corner of the rectangle.
        CGPoint first;
        CGPoint second;
    };

    void moveToPoint(CGPoint point);
    void addLineToPoint(CGPoint point);
    void addQuadCurveToPoint(CGPoint control, CGPoint end);
    void addRect(CGRect rect);
    void addEllipseInRect(CGRect rect);

    bool isEmpty() const { return elements_.empty(); }
    const std::vector<Element>& elements() const { return elements_; }

private:
    std::vector<Element> elements_;
};
