#pragma once

#include "Views/GraffitiBoard/BaseBrush.h"

// Shapes drawn whole from the start point to the current point on every move, so they follow the
// finger like a rubber band until the stroke ends.

class LineBrush : public BaseBrush {
public:
    void configureContext(CGContext& context) override;
};

class RectangleBrush : public BaseBrush {
public:
    void drawInContext(CGContext& context) override;
    // The axis-aligned rectangle spanned by the start and current points.
    CGRect rectToDraw() const;
};

// The ellipse inscribed in the rectangle's rectToDraw().
class EllipseBrush : public RectangleBrush {
public:
    void drawInContext(CGContext& context) override;
};
