#pragma once

#include <optional>
#include <string>

#include "Platform/UIKit/CALayer.h"
#include "Platform/UIKit/UIBezierPath.h"

// A layer that strokes (and may fill) a path. Headlessly nothing is drawn: the layer keeps its
// frame, path and stroke so that tests and descriptions read what would show.
struct CAShapeLayer : CALayer {
    CGRect frame;
    // None draws nothing.
    std::optional<UIBezierPath> path;
    // None leaves the inside clear.
    std::optional<UIColor> fillColor = UIColor::blackColor();
    std::optional<UIColor> strokeColor;
    CGFloat lineWidth = 1;
    // "butt", "round" or "square".
    std::string lineCap = "butt";
};
