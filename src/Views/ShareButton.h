#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/UIButton.h"

// One target of the share sheet: a 40-point picture over its name.
class ShareButton : public UIButton {
public:
    explicit ShareButton(CGRect frame);

    // Loads the bundle picture of that name.
    void setImgName(const std::string& imgName);
    void setLabelText(const std::string& labelText);

    std::string accessibilityLabel() const override { return label->text(); }
    void describe(ScreenDescription& description) const override;
    bool describesSubviews() const override { return false; }

    std::shared_ptr<UIImageView> imgView;
    std::shared_ptr<UILabel> label;

    std::string className() const override { return "ShareButton"; }
};
