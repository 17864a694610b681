/*
 * Reads and changes single parts of a view's frame or centre. The frame setters pass through
 * changeFrame, which reads the whole frame, changes one part and sets it once; the centre setters
 * carry the other coordinate over themselves.
 */
#include "Categories/ViewUtil.h"

namespace {

// Applies `change` to a copy of the view's frame and sets the result, keeping every other part.
template <typename Change>
void changeFrame(UIView& view, Change change) {
    CGRect frame = view.frame();
    change(frame);
    view.setFrame(frame);
}

}  // namespace

CGFloat x(const UIView& view) {
    return view.frame().origin.x;
}

CGFloat y(const UIView& view) {
    return view.frame().origin.y;
}

CGFloat width(const UIView& view) {
    return view.frame().size.width;
}

CGFloat height(const UIView& view) {
    return view.frame().size.height;
}

CGSize size(const UIView& view) {
    return view.frame().size;
}

CGFloat centerX(const UIView& view) {
    return view.center().x;
}

CGFloat centerY(const UIView& view) {
    return view.center().y;
}

void setX(UIView& view, CGFloat x) {
    changeFrame(view, [&](CGRect& frame) { frame.origin.x = x; });
}

void setY(UIView& view, CGFloat y) {
    changeFrame(view, [&](CGRect& frame) { frame.origin.y = y; });
}

// The origin stays, so the right edge moves: x 10 and width 100 set to width 60 brings it from 110
// to 70.
void setWidth(UIView& view, CGFloat width) {
    changeFrame(view, [&](CGRect& frame) { frame.size.width = width; });
}

void setHeight(UIView& view, CGFloat height) {
    changeFrame(view, [&](CGRect& frame) { frame.size.height = height; });
}

void setSize(UIView& view, CGSize size) {
    changeFrame(view, [&](CGRect& frame) { frame.size = size; });
}

// Works on the centre directly, so the width need not be known to place the view.
void setCenterX(UIView& view, CGFloat centerX) {
    view.setCenter({centerX, view.center().y});
}

void setCenterY(UIView& view, CGFloat centerY) {
    view.setCenter({view.center().x, centerY});
}
