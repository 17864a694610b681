#pragma once

#include <functional>
#include <memory>

#include "Platform/UIKit/UIBarItem.h"
#include "Platform/UIKit/UIControl.h"

// The button a bar shows for an item without a custom view (and for the back button): it shows
// the item's title or image and a tap fires the item's action, or `onTap` for the back button.
class BarButtonView : public UIControl {
public:
    enum class Kind { Item, Back };

    BarButtonView(Kind kind, const UIBarButtonItemPtr& item, std::string title);

    const UIBarButtonItemPtr& item() const { return item_; }
    bool isBackButton() const { return kind_ == Kind::Back; }
    const std::string& title() const { return title_; }
    void setOnTap(std::function<void()> onTap) { onTap_ = std::move(onTap); }

    // The width the title (bold system font of the item's attributes, 17 by default) or image
    // takes, with 8 points on either side.
    CGSize sizeThatFits(CGSize size) const override;
    void describe(ScreenDescription& description) const override;
    // The title, or the image's name when the item shows only an image.
    std::string accessibilityLabel() const override;

    std::string className() const override { return "UINavigationButton"; }

private:
    Kind kind_;
    UIBarButtonItemPtr item_;
    std::string title_;
    std::function<void()> onTap_;
};
