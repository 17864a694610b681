#pragma once

#include <memory>

#include "Platform/UIKit/Geometry.h"
#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UIImage.h"

// The drawing attributes of a view that screens set through `view.layer`: border, rounded
// corners, clipping, shadow and directly set contents (an animated picture's current frame).
struct CALayer {
    CGFloat borderWidth = 0;
    UIColor borderColor = UIColor::blackColor();
    CGFloat cornerRadius = 0;
    bool masksToBounds = false;
    UIColor shadowColor = UIColor::blackColor();
    float shadowOpacity = 0;
    CGSize shadowOffset{0, -3};
    CGFloat shadowRadius = 3;
    std::shared_ptr<UIImage> contents;
};
