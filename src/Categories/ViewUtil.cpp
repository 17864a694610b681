#include "Categories/ViewUtil.h"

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
    CGRect frame = view.frame();
    frame.origin.x = x;
    view.setFrame(frame);
}

void setY(UIView& view, CGFloat y) {
    CGRect frame = view.frame();
    frame.origin.y = y;
    view.setFrame(frame);
}

void setWidth(UIView& view, CGFloat width) {
    CGRect frame = view.frame();
    frame.size.width = width;
    view.setFrame(frame);
}

void setHeight(UIView& view, CGFloat height) {
    CGRect frame = view.frame();
    frame.size.height = height;
    view.setFrame(frame);
}

void setSize(UIView& view, CGSize size) {
    CGRect frame = view.frame();
    frame.size = size;
    view.setFrame(frame);
}

void setCenterX(UIView& view, CGFloat centerX) {
    view.setCenter({centerX, view.center().y});
}

void setCenterY(UIView& view, CGFloat centerY) {
    view.setCenter({view.center().x, centerY});
}
