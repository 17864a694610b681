#pragma once

#include <string>

#include "Platform/UIKit/UICollectionViewCell.h"

// A cell of the tool panel's colour grid. A person tells the cells apart by their colour, so the
// screen shows each by it (`colour "#e53d3b" selected` for the one with the border) and a tap
// names it so.
class ColorSwatchCell : public UICollectionViewCell {
public:
    using UICollectionViewCell::UICollectionViewCell;

    // The colour as the panel's table writes it ("#e53d3b").
    void setColorName(std::string name) { colorName_ = std::move(name); }

    std::string accessibilityLabel() const override { return colorName_; }
    void describe(ScreenDescription& description) const override;

    std::string className() const override { return "ColorSwatchCell"; }

private:
    std::string colorName_;
};
