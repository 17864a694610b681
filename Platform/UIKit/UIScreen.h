#pragma once

#include "Platform/UIKit/Geometry.h"

// The device's screen: 320 × 568 points at scale 2 unless a test sets another size.
class UIScreen {
public:
    static UIScreen& mainScreen();

    CGRect bounds() const { return {{0, 0}, size_}; }
    CGFloat scale() const { return scale_; }
    // The size of the current mode, in pixels.
    CGSize currentModeSize() const { return {size_.width * scale_, size_.height * scale_}; }

    void setSize(CGSize size) { size_ = size; }
    void setScale(CGFloat scale) { scale_ = scale; }
    // Back to 320 × 568 at scale 2.
    void reset();

private:
    UIScreen() = default;

    CGSize size_{320, 568};
    CGFloat scale_ = 2;
};
