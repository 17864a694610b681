#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/UIKit/UIButton.h"

// A study item's counter button (comments, favourites, praise): an icon with the count beside
// it, or the action's name while the count is 0. Kind, style, colour scheme and the lit state
// show at the next redraw; a new count shows at once. The owner attaches its own actions.
class HorizontalImageButton : public UIButton {
public:
    enum Kind : uint64_t { Comment = 0, Favourite = 1, Praise = 2 };

    explicit HorizontalImageButton(CGRect frame = CGRectZero);

    uint64_t type() const { return type_; }
    void setType(uint64_t type) { type_ = type; }
    // 0: the count as a number; 1: `logoString` instead; any other leaves the label as it is.
    uint64_t style() const { return style_; }
    void setStyle(uint64_t style) { style_ = style; }
    // 0: coloured label, border and the normal icons; any other: white label and icons, no border.
    uint64_t textColor() const { return textColor_; }
    void setTextColor(uint64_t textColor) { textColor_ = textColor; }
    const std::string& logoString() const { return logoString_; }
    void setLogoString(std::string logoString) { logoString_ = std::move(logoString); }

    uint64_t amount() const { return amount_; }
    void setAmount(uint64_t amount);
    bool isSelect() const { return isSelect_; }
    void setIsSelect(bool isSelect);

    // The redraw: picks the icon, names a zero count and places the icon and the label.
    void drawRect(CGRect rect);
    void layoutSubviews() override;
    void describe(ScreenDescription& description) const override;
    bool describesSubviews() const override { return false; }
    // A person names the button by the word it shows ("评论"); a bare count names nothing, so
    // then the icon does.
    std::string accessibilityLabel() const override;

    std::shared_ptr<UIImageView> iconImageView;
    std::shared_ptr<UILabel> amountLabel;

    std::string className() const override { return "HorizontalImageButton"; }

private:
    uint64_t type_ = Comment;
    uint64_t style_ = 0;
    uint64_t textColor_ = 0;
    uint64_t amount_ = 0;
    bool isSelect_ = false;
    std::string logoString_;
};

// A bar of the three counter buttons side by side: comment, favourite and praise.
class HorizontalView : public UIView {
public:
    explicit HorizontalView(CGRect frame);

    std::shared_ptr<HorizontalImageButton> commentButton;
    std::shared_ptr<HorizontalImageButton> collectButton;
    std::shared_ptr<HorizontalImageButton> clickButton;

    std::string className() const override { return "HorizontalView"; }
};
