#pragma once

#include <vector>

#include "Platform/UIKit/Geometry.h"

// The points a finger reports on its way through `points`, which a person names at the corners
// of a stroke: the first, then points a few apart along each straight piece, the named ones
// among them, ending at the last. A brush that draws up to the middle of its last two points (the
// pencil, the eraser) then ends where the stroke was meant to, as it does under a real finger.
//
//   fingerPath({{60, 300}, {66, 300}});   // (60, 300), (62, 300), (64, 300), (66, 300)
std::vector<CGPoint> fingerPath(const std::vector<CGPoint>& points);
