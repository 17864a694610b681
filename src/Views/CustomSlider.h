#pragma once

#include "Platform/UIKit/UISlider.h"

// The audio page's position slider: a green filled track, a light remaining track and a round
// thumb. Made in code it has the code's images; awakeFromNib() gives it the interface file's.
class CustomSlider : public UISlider {
public:
    explicit CustomSlider(CGRect frame);

    void awakeFromNib();
    // The track lies along the top of the bounds, 10 points short of their height.
    CGRect trackRectForBounds(CGRect bounds) const;

    std::string className() const override { return "CustomSlider"; }

private:
    void setThumbImages();
};
