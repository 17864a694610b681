#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/UIKit/UIControl.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"

// One item of a PopView: an icon above a centred title, 70 × 90 points at its natural size. It
// keeps the 7 : 9 proportion whatever frame it is given and scales its title with its width.
class PopControl : public UIControl {
public:
    static constexpr CGFloat kWidth = 70;
    static constexpr CGFloat kHeight = 90;

    PopControl(UIImagePtr icon, std::string title);
    static std::shared_ptr<PopControl> iconWithIcon(UIImagePtr icon, std::string title);

    // The height given is ignored: it is always width / 7 × 9.
    void setFrame(CGRect frame) override;
    void layoutSubviews() override;

    const UIImagePtr& icon() const { return icon_; }
    void setIcon(UIImagePtr icon);
    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    // Made on first use.
    std::shared_ptr<UIImageView> iconImageView();
    std::shared_ptr<UILabel> titleLabel();

    std::function<void()> selectBlock;

    std::string className() const override { return "PopControl"; }

private:
    UIImagePtr icon_;
    std::string title_;
    std::shared_ptr<UIImageView> iconImageView_;
    std::shared_ptr<UILabel> titleLabel_;
};
