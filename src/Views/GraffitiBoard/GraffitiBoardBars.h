#pragma once

#include "Platform/UIKit/Geometry.h"

// The drawing board's bars: the navigation bars on top and the tool bar at the bottom; the
// board and its window fill what lies between.
namespace GraffitiBoardBars {

inline constexpr CGFloat kTopHeight = 64;
inline constexpr CGFloat kBottomHeight = 50;

}  // namespace GraffitiBoardBars
