#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Platform/UIKit/TextAttributes.h"
#include "Platform/UIKit/UINavigationItem.h"
#include "Platform/UIKit/UIView.h"

enum class UIBarMetrics { Default, Compact };
enum class UIBarStyle { Default, Black };

// The bar at the top of a navigation controller: it shows the top navigation item (title or
// title view, left and right items) and a back button naming the item below. Items without a
// custom view get a button laid out by the bar; custom views and title views are placed in the
// bar as they are. Views that screens add to the bar themselves stay where they put them.
//
// Layout: item buttons 8 points from the edges and from each other, vertically centred; a
// title view keeps its size and is centred in the bar.
class UINavigationBar : public UIView {
public:
    // Settings every navigation bar starts with (the appearance proxy); unset ones keep the
    // bar's own defaults.
    struct Appearance {
        std::optional<UIColor> tintColor;
        std::optional<UIColor> barTintColor;
        std::optional<CGFloat> alpha;
        UIImagePtr backgroundImage;
        std::optional<TextAttributes> titleTextAttributes;
        std::optional<bool> translucent;
    };
    static Appearance& appearance();

    static constexpr CGFloat kHeight = 44;

    UINavigationBar();

    // The items, bottom first; the last is shown.
    void setItems(std::vector<UINavigationItemPtr> items);
    const std::vector<UINavigationItemPtr>& items() const { return items_; }
    UINavigationItemPtr topItem() const;
    UINavigationItemPtr backItem() const;
    // What the back button does; the navigation controller pops.
    void setBackAction(std::function<void()> action) { backAction_ = std::move(action); }
    // The title the back button shows: the back item's title, else the item's title, else "Back".
    std::string backButtonTitle() const;

    const std::optional<UIColor>& barTintColor() const { return barTintColor_; }
    void setBarTintColor(std::optional<UIColor> color) { barTintColor_ = color; }
    const TextAttributes& titleTextAttributes() const { return titleTextAttributes_; }
    void setTitleTextAttributes(TextAttributes attributes) { titleTextAttributes_ = std::move(attributes); }
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent);
    UIBarStyle barStyle() const { return barStyle_; }
    void setBarStyle(UIBarStyle style) { barStyle_ = style; }
    UIImagePtr backgroundImageForBarMetrics(UIBarMetrics metrics) const;
    void setBackgroundImage(UIImagePtr image, UIBarMetrics metrics);
    const UIImagePtr& shadowImage() const { return shadowImage_; }
    void setShadowImage(UIImagePtr image) { shadowImage_ = std::move(image); }

    // Called when translucency changes, which moves the content below the bar.
    void setTranslucencyHandler(std::function<void()> handler) { translucencyChanged_ = std::move(handler); }

    void layoutSubviews() override;
    void describe(ScreenDescription& description) const override;

    std::string className() const override { return "UINavigationBar"; }

private:
    void placeItemViews();
    std::shared_ptr<UIView> viewForItem(const UIBarButtonItemPtr& item);

    std::vector<UINavigationItemPtr> items_;
    std::vector<std::shared_ptr<UIView>> itemViews_;
    std::function<void()> backAction_;
    std::optional<UIColor> barTintColor_;
    TextAttributes titleTextAttributes_;
    bool translucent_ = true;
    UIBarStyle barStyle_ = UIBarStyle::Default;
    UIImagePtr backgroundImage_;
    UIImagePtr compactBackgroundImage_;
    UIImagePtr shadowImage_;
    std::function<void()> translucencyChanged_;
};

using UINavigationBarPtr = std::shared_ptr<UINavigationBar>;
