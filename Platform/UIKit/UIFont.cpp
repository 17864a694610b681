/*
 * Derives a font's weight from its name and its line height from its size.
 */
#include "Platform/UIKit/UIFont.h"

#include <cmath>

UIFont UIFont::fontWithName(const std::string& name, CGFloat size) {
    const std::string boldSuffix = "-Bold";
    // The length check keeps the subtraction from wrapping on short names.
    bool bold = name.size() >= boldSuffix.size() &&
                name.compare(name.size() - boldSuffix.size(), boldSuffix.size(), boldSuffix) == 0;
    return {name, size, bold};
}

CGFloat UIFont::lineHeight() const {
    // 17 points gives 20.4, so 20.
    return std::round(1.2 * pointSize_);
}
