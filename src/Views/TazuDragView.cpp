/*
 * Moves the view by the finger's offset from where the touch began, trying the full move first and
 * then one axis at a time.
 */
#include "Views/TazuDragView.h"

void TazuDragView::touchesBegan(const std::vector<UITouch>& touches) {
    UIView::touchesBegan(touches);
    if (!touches.empty()) startPoint_ = touches.front().locationInView(this);
}

void TazuDragView::touchesMoved(const std::vector<UITouch>& touches) {
    if (!dragEnable) return;
    UIView::touchesMoved(touches);
    if (touches.empty()) return;
    // Measured in the view's own coordinates, which travel with it, so startPoint_ stays valid
    // after each move and is not updated here.
    CGPoint current = touches.front().locationInView(this);
    // The offset is taken in single precision, as the finger's positions are.
    auto dx = static_cast<float>(current.x - startPoint_.x);
    auto dy = static_cast<float>(current.y - startPoint_.y);
    CGPoint c = center();
    for (CGPoint candidate : {CGPoint{c.x + dx, c.y + dy}, CGPoint{c.x, c.y + dy}, CGPoint{c.x + dx, c.y}}) {
        if (isValidCenter(candidate)) {
            setCenter(candidate);
            return;
        }
    }
}

bool TazuDragView::isValidCenter(CGPoint point) const {
    auto parent = superview();
    if (!parent) return false;
    CGSize own = frame().size;
    CGSize outer = parent->frame().size;
    // The range for the centre, not the frame: a 56-wide view in a 320-wide parent may have x from
    // 28 to 292.
    CGRect allowed =
        CGRectMake(own.width / 2, own.height / 2, outer.width - own.width, outer.height - own.height);
    return CGRectContainsPoint(allowed, point);
}
