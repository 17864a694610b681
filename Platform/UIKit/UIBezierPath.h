#pragma once

#include <vector>

#include "Platform/UIKit/Geometry.h"

// A path made of circular arcs, kept as the geometry it was given so that what a shape layer
// strokes can be read back: centre, radius, start and end angle (radians, 0 at three o'clock)
// and direction.
//
//   auto ring = UIBezierPath::bezierPathWithArcCenter({50, 50}, 31, -M_PI / 2, M_PI, false);
class UIBezierPath {
public:
    struct Arc {
        CGPoint center;
        CGFloat radius = 0;
        CGFloat startAngle = 0;
        CGFloat endAngle = 0;
        bool clockwise = true;
    };

    static UIBezierPath bezierPathWithArcCenter(CGPoint center, CGFloat radius, CGFloat startAngle,
                                                CGFloat endAngle, bool clockwise);

    void addArcWithCenter(CGPoint center, CGFloat radius, CGFloat startAngle, CGFloat endAngle,
                          bool clockwise);

    const std::vector<Arc>& arcs() const { return arcs_; }

private:
    std::vector<Arc> arcs_;
};
