#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/UILabel.h"

// The header or footer a table shows for a section title: `header "A"` in descriptions.
class UITableViewHeaderFooterView : public UIView {
public:
    enum class Kind { Header, Footer };

    explicit UITableViewHeaderFooterView(Kind kind = Kind::Header);

    Kind kind() const { return kind_; }
    const std::shared_ptr<UILabel>& textLabel() const { return textLabel_; }

    void layoutSubviews() override;
    void describe(ScreenDescription& description) const override;
    std::string accessibilityLabel() const override { return textLabel_->text(); }

    std::string className() const override { return "UITableViewHeaderFooterView"; }

private:
    Kind kind_;
    std::shared_ptr<UILabel> textLabel_;
};
