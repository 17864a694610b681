/*
 * Reduces components to whole steps of 1/255, the common ground for comparing colours and printing
 * them.
 */
#include "Platform/UIKit/UIColor.h"

#include <cmath>
#include <cstdio>

int UIColor::to255(CGFloat component) {
    // Out-of-range components are clamped first; 0.5 gives 127.5, which rounds to 128.
    return static_cast<int>(std::lround(std::clamp(component, 0.0, 1.0) * 255));
}

bool UIColor::operator==(const UIColor& other) const {
    return to255(red_) == to255(other.red_) && to255(green_) == to255(other.green_) &&
           to255(blue_) == to255(other.blue_) && to255(alpha_) == to255(other.alpha_);
}

std::string UIColor::hexString() const {
    // Room for '#', eight hex digits and the terminating null.
    char text[10];
    if (to255(alpha_) == 255) {
        std::snprintf(text, sizeof text, "#%02X%02X%02X", to255(red_), to255(green_), to255(blue_));
    } else {
        std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", to255(red_), to255(green_), to255(blue_),
                      to255(alpha_));
    }
    return text;
}
