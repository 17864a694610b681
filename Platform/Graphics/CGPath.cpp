/*
 * Records path-building calls as elements in the order they were made; nothing is drawn or checked
 * here.
 */
#include "Platform/Graphics/CGPath.h"

void CGMutablePath::moveToPoint(CGPoint point) {
    elements_.push_back({ElementKind::MoveTo, point, {}});
}

void CGMutablePath::addLineToPoint(CGPoint point) {
    elements_.push_back({ElementKind::LineTo, point, {}});
}

void CGMutablePath::addQuadCurveToPoint(CGPoint control, CGPoint end) {
    elements_.push_back({ElementKind::QuadCurveTo, control, end});
}

void CGMutablePath::addRect(CGRect rect) {
    // Standardized first, so a negative width is stored as a proper span: x 10 with width -4
    // becomes origin 6 and far corner 10.
    rect = CGRectStandardize(rect);
    elements_.push_back({ElementKind::Rect, rect.origin, {CGRectGetMaxX(rect), CGRectGetMaxY(rect)}});
}

void CGMutablePath::addEllipseInRect(CGRect rect) {
    rect = CGRectStandardize(rect);
    elements_.push_back({ElementKind::Ellipse, rect.origin, {CGRectGetMaxX(rect), CGRectGetMaxY(rect)}});
}
