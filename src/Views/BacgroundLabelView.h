#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/UILabel.h"

// The one-line text of an empty list ("暂无内容"), centred in the view.
class BacgroundLabelView : public UIView {
public:
    explicit BacgroundLabelView(CGRect frame);

    // Writes the text into the label, which keeps its 100-point width and cuts what is longer.
    void setTipString(const std::string& tipString);
    void layoutSubviews() override;

    std::shared_ptr<UILabel> bacgroundLabel;

    std::string className() const override { return "BacgroundLabelView"; }
};
