/*
 * Builds a path as a plain list: each call appends one arc exactly as given, in call order,
 * without normalising its angles or joining it to the arc before.
 */
#include "Platform/UIKit/UIBezierPath.h"

UIBezierPath UIBezierPath::bezierPathWithArcCenter(CGPoint center, CGFloat radius, CGFloat startAngle,
                                                   CGFloat endAngle, bool clockwise) {
    UIBezierPath path;
    path.addArcWithCenter(center, radius, startAngle, endAngle, clockwise);
    return path;
}

void UIBezierPath::addArcWithCenter(CGPoint center, CGFloat radius, CGFloat startAngle, CGFloat endAngle,
                                    bool clockwise) {
    arcs_.push_back({center, radius, startAngle, endAngle, clockwise});
}
