#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/UISegmentedControl.h"

// A row of text segments with its own colours and font, reporting the chosen index. Every
// setter restyles the control at once.
class ToggleButton : public UIView {
public:
    ToggleButton(CGRect frame, const std::vector<std::string>& textItems);

    void setCornerRadius(CGFloat radius);
    void setNormalBackgroundColor(const UIColor& color);
    void setSelectedBackgroundColor(const UIColor& color);
    void setNormalTextColor(const UIColor& color);
    void setSelectedTextColor(const UIColor& color);
    void setFont(const UIFont& font);
    // Recolours the border only.
    void setBorderColor(const UIColor& color);
    // Selects the segment (segment 0 for an index out of range) and reports it like a tap.
    void setSelectedSegmentIndex(int index);
    // Stores the callback and reports the current selection at once.
    void setClickIndexBlock(std::function<void(int index)> block);

    int selectedSegmentIndex() const { return selectedSegmentIndex_; }
    const std::shared_ptr<UISegmentedControl>& segmentedControl() const { return control_; }

    std::string className() const override { return "ToggleButton"; }

private:
    void applyStyle();
    void report();

    CGFloat cornerRadius_ = 0;
    UIColor normalBackgroundColor_ = UIColor::whiteColor();
    UIColor selectedBackgroundColor_ = UIColor::lightGrayColor();
    UIColor normalTextColor_ = UIColor::grayColor();
    UIColor selectedTextColor_ = UIColor::whiteColor();
    UIFont font_ = UIFont::systemFontOfSize(12);
    int selectedSegmentIndex_ = 0;
    std::function<void(int)> clickIndexBlock_;
    std::shared_ptr<UISegmentedControl> control_;
};
