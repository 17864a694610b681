#pragma once

#include <optional>
#include <vector>

#include "Platform/UIKit/Geometry.h"

// The points a finger reports on its way through `corners`, which a person names at the corners
// of a stroke: the first, then points a few apart along each straight piece, the named ones
// among them, ending at the last. A brush that draws up to the middle of its last two points (the
// pencil, the eraser) then ends where the stroke was meant to, as it does under a real finger.
// The points are walked as they are asked for, so a stroke costs its corners, however far apart.
//
//   FingerPath path({{60, 300}, {66, 300}});
//   while (auto point = path.next()) ...   // (60, 300), (62, 300), (64, 300), (66, 300)
class FingerPath {
public:
    explicit FingerPath(std::vector<CGPoint> corners) : corners_(std::move(corners)) {}

    // The next point the finger reports; none after the last corner.
    std::optional<CGPoint> next();

private:
    std::vector<CGPoint> corners_;
    // The corner the finger is on its way to; 0 before it is put down.
    size_t heading_ = 0;
    CGFloat step_ = 0;
    CGFloat steps_ = 0;
};
