#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Platform/UIKit/UIControl.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"

enum class UIButtonType { Custom, System, DetailDisclosure, InfoLight, InfoDark, ContactAdd };

enum class UIControlContentHorizontalAlignment { Center, Left, Right, Fill };
enum class UIControlContentVerticalAlignment { Center, Top, Bottom, Fill };

// A button: a title, an image and a background image for each state, shown in its title label
// and image view. A state without its own value shows the normal state's value, as UIKit does.
// Its description line reads like what a person sees: `button "登录" image "icon" disabled`.
//
//   auto button = UIButton::buttonWithType(UIButtonType::Custom);
//   button->setTitle("获取验证码", UIControlStateNormal);
//   button->setTitleColor(UIColor::grayColor(), UIControlStateDisabled);
//   button->addTarget(screen, &RegistScreen::requestCode, UIControlEventTouchUpInside);
class UIButton : public UIControl {
public:
    explicit UIButton(UIButtonType type = UIButtonType::Custom);
    explicit UIButton(CGRect frame, UIButtonType type = UIButtonType::Custom);
    static std::shared_ptr<UIButton> buttonWithType(UIButtonType type);

    UIButtonType buttonType() const { return type_; }

    void setTitle(std::optional<std::string> title, UIControlState state);
    void setTitleColor(std::optional<UIColor> color, UIControlState state);
    void setTitleShadowColor(std::optional<UIColor> color, UIControlState state);
    void setImage(std::shared_ptr<UIImage> image, UIControlState state);
    void setBackgroundImage(std::shared_ptr<UIImage> image, UIControlState state);
    void setAttributedTitle(std::optional<NSAttributedString> title, UIControlState state);

    // The value of exactly that state, falling back to the normal state's.
    std::optional<std::string> titleForState(UIControlState state) const;
    UIColor titleColorForState(UIControlState state) const;
    std::optional<UIColor> titleShadowColorForState(UIControlState state) const;
    std::shared_ptr<UIImage> imageForState(UIControlState state) const;
    std::shared_ptr<UIImage> backgroundImageForState(UIControlState state) const;
    std::optional<NSAttributedString> attributedTitleForState(UIControlState state) const;

    // What the button shows in its current state.
    std::string currentTitle() const;
    UIColor currentTitleColor() const { return titleColorForState(state()); }
    std::shared_ptr<UIImage> currentImage() const { return imageForState(state()); }
    std::shared_ptr<UIImage> currentBackgroundImage() const { return backgroundImageForState(state()); }

    const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<UIImageView>& imageView() const { return imageView_; }

    UIEdgeInsets contentEdgeInsets() const { return contentEdgeInsets_; }
    void setContentEdgeInsets(UIEdgeInsets insets);
    UIEdgeInsets titleEdgeInsets() const { return titleEdgeInsets_; }
    void setTitleEdgeInsets(UIEdgeInsets insets);
    UIEdgeInsets imageEdgeInsets() const { return imageEdgeInsets_; }
    void setImageEdgeInsets(UIEdgeInsets insets);
    UIControlContentHorizontalAlignment contentHorizontalAlignment() const { return horizontalAlignment_; }
    void setContentHorizontalAlignment(UIControlContentHorizontalAlignment alignment);
    UIControlContentVerticalAlignment contentVerticalAlignment() const { return verticalAlignment_; }
    void setContentVerticalAlignment(UIControlContentVerticalAlignment alignment);
    bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
    void setAdjustsImageWhenHighlighted(bool adjusts) { adjustsImageWhenHighlighted_ = adjusts; }
    bool adjustsImageWhenDisabled() const { return adjustsImageWhenDisabled_; }
    void setAdjustsImageWhenDisabled(bool adjusts) { adjustsImageWhenDisabled_ = adjusts; }
    bool showsTouchWhenHighlighted() const { return showsTouchWhenHighlighted_; }
    void setShowsTouchWhenHighlighted(bool shows) { showsTouchWhenHighlighted_ = shows; }

    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;

    // Where the title and the image go inside the content rectangle (the bounds less the
    // content insets): side by side, image first, placed by the content alignment, then moved
    // by their own insets.
    CGRect contentRectForBounds(CGRect bounds) const;
    virtual CGRect titleRectForContentRect(CGRect contentRect) const;
    virtual CGRect imageRectForContentRect(CGRect contentRect) const;
    CGRect backgroundRectForBounds(CGRect bounds) const { return bounds; }

    void layoutSubviews() override;
    // Image and title side by side plus the content insets.
    CGSize sizeThatFits(CGSize size) const override;
    void describe(ScreenDescription& description) const override;
    // The shown title; for a picture button, the picture's name, as UIKit names it.
    std::string accessibilityLabel() const override;

    std::string className() const override { return "UIButton"; }

private:
    struct StateValues {
        std::optional<std::string> title;
        std::optional<UIColor> titleColor;
        std::optional<UIColor> titleShadowColor;
        std::shared_ptr<UIImage> image;
        std::shared_ptr<UIImage> backgroundImage;
        std::optional<NSAttributedString> attributedTitle;
    };
    template <class Getter>
    auto lookup(UIControlState state, Getter get) const -> decltype(get(StateValues{}));
    UIColor defaultTitleColor(UIControlState state) const;
    std::string shownTitle() const;
    void updateShownContent();
    CGSize titleSize() const;
    CGSize imageSize() const;

    UIButtonType type_;
    std::map<unsigned, StateValues> values_;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UIImageView> imageView_;
    UIEdgeInsets contentEdgeInsets_;
    UIEdgeInsets titleEdgeInsets_;
    UIEdgeInsets imageEdgeInsets_;
    UIControlContentHorizontalAlignment horizontalAlignment_ = UIControlContentHorizontalAlignment::Center;
    UIControlContentVerticalAlignment verticalAlignment_ = UIControlContentVerticalAlignment::Center;
    bool adjustsImageWhenHighlighted_ = true;
    bool adjustsImageWhenDisabled_ = true;
    bool showsTouchWhenHighlighted_ = false;
};

using UIButtonPtr = std::shared_ptr<UIButton>;
