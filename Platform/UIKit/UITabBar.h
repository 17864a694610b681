/*
 * Holds the items, the selected item and the callback of a bar view, and makes its buttons from
 * them at layout. The bar does not change its selection on a tap: its owner does that with
 * setSelectedItem.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Platform/UIKit/UIBarItem.h"
#include "Platform/UIKit/UIView.h"

// The bar at the bottom of a tab bar controller: one button per item, equally wide, the
// selected one marked. A tap on an item asks `onSelect` (the controller decides).
class UITabBar : public UIView {
public:
    // UITabBarController uses this too, to place the bar and to end content above it.
    static constexpr CGFloat kHeight = 49;

    UITabBar();

    void setItems(std::vector<UITabBarItemPtr> items);
    const std::vector<UITabBarItemPtr>& items() const { return items_; }
    UITabBarItemPtr selectedItem() const { return selectedItem_; }
    // Matched to the items by identity; null, or an item outside the list, leaves no button
    // marked.
    void setSelectedItem(UITabBarItemPtr item);
    void setOnSelect(std::function<void(size_t index)> onSelect) { onSelect_ = std::move(onSelect); }

    const std::optional<UIColor>& barTintColor() const { return barTintColor_; }
    void setBarTintColor(std::optional<UIColor> color) { barTintColor_ = color; }
    const std::optional<UIColor>& selectedImageTintColor() const { return selectedImageTintColor_; }
    void setSelectedImageTintColor(std::optional<UIColor> color) { selectedImageTintColor_ = color; }
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }
    const UIImagePtr& backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(UIImagePtr image) { backgroundImage_ = std::move(image); }

    void layoutSubviews() override;
    void describe(ScreenDescription& description) const override;

    std::string className() const override { return "UITabBar"; }

private:
    void rebuildButtons();

    std::vector<UITabBarItemPtr> items_;
    UITabBarItemPtr selectedItem_;
    // Kept so that the next rebuild can take exactly these out of the bar.
    std::vector<std::shared_ptr<UIView>> buttons_;
    std::function<void(size_t)> onSelect_;
    std::optional<UIColor> barTintColor_;
    std::optional<UIColor> selectedImageTintColor_;
    // UITabBarController reads this to decide whether a screen may reach under the bar.
    bool translucent_ = true;
    UIImagePtr backgroundImage_;
};

using UITabBarPtr = std::shared_ptr<UITabBar>;
