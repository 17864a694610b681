#pragma once

#include <string>

#include "Platform/UIKit/Geometry.h"

// A font: a name, a point size and whether it is bold. Only the size and weight matter to text
// measurement (see TextMetrics.h); the name is kept for what screens describe.
class UIFont {
public:
    UIFont() = default;
    UIFont(std::string name, CGFloat pointSize, bool bold)
        : name_(std::move(name)), pointSize_(pointSize), bold_(bold) {}

    static UIFont systemFontOfSize(CGFloat size) { return {"System", size, false}; }
    static UIFont boldSystemFontOfSize(CGFloat size) { return {"System-Bold", size, true}; }
    // A named font ("Arial", "Helvetica-Bold"); a name ending in "-Bold" is bold.
    static UIFont fontWithName(const std::string& name, CGFloat size);

    const std::string& fontName() const { return name_; }
    CGFloat pointSize() const { return pointSize_; }
    bool isBold() const { return bold_; }
    // The height of one line of text: round(1.2 × point size).
    CGFloat lineHeight() const;

    UIFont fontWithSize(CGFloat size) const { return {name_, size, bold_}; }

    bool operator==(const UIFont&) const = default;

private:
    std::string name_ = "System";
    CGFloat pointSize_ = 17;
    bool bold_ = false;
};
