#pragma once

#include "Platform/UIKit/UISlider.h"

// The width slider of the tool panel, with a track 6 points high.
class PlimoSlider : public UISlider {
public:
    using UISlider::UISlider;

    CGRect trackRectForBounds(CGRect bounds) const { return CGRectMake(0, 0, bounds.size.width, 6); }

    std::string className() const override { return "PlimoSlider"; }
};
