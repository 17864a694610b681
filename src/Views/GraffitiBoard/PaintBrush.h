#pragma once

#include <optional>

#include "Platform/Graphics/CGContext.h"

// What the painting layer asks of a brush: one stroke is beginAtPoint(), any number of
// moveToPoint() and end(); after a begin or move it reads needsDraw() and, when set,
// redrawRect(), and it may ask the brush to draw itself at any time between begin and end.
class PaintBrush {
public:
    virtual ~PaintBrush() = default;

    virtual void drawInContext(CGContext& context) = 0;
    virtual void beginAtPoint(CGPoint point) = 0;
    virtual void moveToPoint(CGPoint point) = 0;
    virtual void end() = 0;

    virtual CGFloat lineWidth() const = 0;
    virtual void setLineWidth(CGFloat width) = 0;
    // None until set.
    virtual const std::optional<UIColor>& lineColor() const = 0;
    virtual void setLineColor(std::optional<UIColor> color) = 0;

    // The part of the plane that shows what the brush draws (its layer's bounds), set before a
    // stroke begins: a brush need not keep what falls wholly outside it. The whole plane until set.
    virtual void setVisibleRect(CGRect rect) = 0;

    // The part of the layer to redisplay after the last begin or move.
    virtual CGRect redrawRect() const = 0;
    // Whether the last begin or move changed the drawing.
    virtual bool needsDraw() const = 0;
};
