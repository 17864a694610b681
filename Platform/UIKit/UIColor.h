#pragma once

#include <string>

#include "Platform/UIKit/Geometry.h"

// A colour as red, green, blue and alpha components from 0 to 1. A plain value: two colours
// are equal when their components are equal after rounding to 1/255, which is how colours made
// from 0–255 numbers compare with the named constants.
class UIColor {
public:
    constexpr UIColor() = default;
    constexpr UIColor(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
        : red_(red), green_(green), blue_(blue), alpha_(alpha) {}

    static UIColor colorWithRed(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha) {
        return {red, green, blue, alpha};
    }
    static UIColor colorWithWhite(CGFloat white, CGFloat alpha) { return {white, white, white, alpha}; }
    // Components on the 0–255 scale, as the app's colour tables give them.
    static UIColor colorWithRGB255(int red, int green, int blue, CGFloat alpha = 1) {
        return {red / 255.0, green / 255.0, blue / 255.0, alpha};
    }

    static UIColor blackColor() { return {0, 0, 0, 1}; }
    static UIColor darkGrayColor() { return colorWithWhite(1.0 / 3, 1); }
    static UIColor lightGrayColor() { return colorWithWhite(2.0 / 3, 1); }
    static UIColor whiteColor() { return {1, 1, 1, 1}; }
    static UIColor grayColor() { return colorWithWhite(0.5, 1); }
    static UIColor redColor() { return {1, 0, 0, 1}; }
    static UIColor greenColor() { return {0, 1, 0, 1}; }
    static UIColor blueColor() { return {0, 0, 1, 1}; }
    static UIColor cyanColor() { return {0, 1, 1, 1}; }
    static UIColor yellowColor() { return {1, 1, 0, 1}; }
    static UIColor magentaColor() { return {1, 0, 1, 1}; }
    static UIColor orangeColor() { return {1, 0.5, 0, 1}; }
    static UIColor purpleColor() { return {0.5, 0, 0.5, 1}; }
    static UIColor brownColor() { return {0.6, 0.4, 0.2, 1}; }
    static UIColor clearColor() { return {0, 0, 0, 0}; }

    UIColor colorWithAlphaComponent(CGFloat alpha) const { return {red_, green_, blue_, alpha}; }

    CGFloat red() const { return red_; }
    CGFloat green() const { return green_; }
    CGFloat blue() const { return blue_; }
    CGFloat alpha() const { return alpha_; }
    bool isClear() const { return to255(alpha_) == 0; }

    bool operator==(const UIColor& other) const;

    // "#RRGGBB", with "AA" appended when not opaque; what screen descriptions print.
    std::string hexString() const;

private:
    static int to255(CGFloat component);

    CGFloat red_ = 0;
    CGFloat green_ = 0;
    CGFloat blue_ = 0;
    CGFloat alpha_ = 0;
};
