#pragma once

#include <memory>

#include "Views/GraffitiBoard/PaintBrush.h"

// The brushes' common ground: a width (0 until set), a colour (none until set), round caps and
// joins, and the start, previous and current points of a stroke. Drawn as it stands it strokes
// whatever path its subclass's configureContext() adds. brushWithType() makes each kind.
class BaseBrush : public PaintBrush {
public:
    // 0 pencil, 1 eraser, 2 line, 4 rectangle, 6 ellipse; null for any other type.
    static std::shared_ptr<PaintBrush> brushWithType(int type);

    void drawInContext(CGContext& context) override;
    void beginAtPoint(CGPoint point) override;
    void moveToPoint(CGPoint point) override;
    void end() override;

    CGFloat lineWidth() const override { return lineWidth_; }
    void setLineWidth(CGFloat width) override { lineWidth_ = width; }
    const std::optional<UIColor>& lineColor() const override { return lineColor_; }
    void setLineColor(std::optional<UIColor> color) override { lineColor_ = color; }

    void setVisibleRect(CGRect rect) override { visibleRect_ = rect; }

    CGRect redrawRect() const override;
    bool needsDraw() const override { return needsDraw_; }

    // Sets the context up for stroking; subclasses add their geometry.
    virtual void configureContext(CGContext& context);

    CGPoint startPoint;
    CGPoint previousPoint;
    CGPoint currentPoint;

protected:
    // The box around `points`, grown by half the line width on every side.
    CGRect boundsAround(std::initializer_list<CGPoint> points) const;
    // Whether a stroke of the width within the hull of `points` can reach the visible rect.
    bool mayShow(std::initializer_list<CGPoint> points) const;

    bool needsDraw_ = false;

private:
    CGFloat lineWidth_ = 0;
    std::optional<UIColor> lineColor_;
    std::optional<CGRect> visibleRect_;
};
