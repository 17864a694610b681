#pragma once

#include "Platform/UIKit/UIView.h"

// Frame shortcuts: each reads from the view's frame or centre, and each setter changes only its
// own component (setX keeps y, width and height; setCenterX keeps the centre's y).

CGFloat x(const UIView& view);
CGFloat y(const UIView& view);
CGFloat width(const UIView& view);
CGFloat height(const UIView& view);
CGSize size(const UIView& view);
CGFloat centerX(const UIView& view);
CGFloat centerY(const UIView& view);

void setX(UIView& view, CGFloat x);
void setY(UIView& view, CGFloat y);
void setWidth(UIView& view, CGFloat width);
void setHeight(UIView& view, CGFloat height);
void setSize(UIView& view, CGSize size);
void setCenterX(UIView& view, CGFloat centerX);
void setCenterY(UIView& view, CGFloat centerY);
