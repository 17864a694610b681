#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Platform/Foundation/Object.h"
#include "Platform/UIKit/TextAttributes.h"
#include "Platform/UIKit/UIControl.h"
#include "Platform/UIKit/UIImage.h"

class UIView;

// Base of the items that bars show: a title, an image, a tag, whether it is enabled, and title
// attributes per control state. Bars read items when they lay out, so changes show on the next
// layout pass of the bar.
class UIBarItem : public Object {
public:
    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const UIImagePtr& image() const { return image_; }
    void setImage(UIImagePtr image);
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

    void setTitleTextAttributes(const TextAttributes& attributes, UIControlState state);
    // The attributes set for `state`, else those for the normal state, else none.
    TextAttributes titleTextAttributesForState(UIControlState state) const;

    // Called after any change that a bar shows; bars set it to lay themselves out again.
    void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

protected:
    void notifyChange() const {
        if (changed_) changed_();
    }

private:
    std::string title_;
    UIImagePtr image_;
    int tag_ = 0;
    bool enabled_ = true;
    std::map<unsigned, TextAttributes> attributes_;
    std::function<void()> changed_;
};

enum class UIBarButtonItemStyle { Plain, Bordered, Done };
enum class UIBarButtonSystemItem {
    Done,
    Cancel,
    Edit,
    Save,
    Add,
    FlexibleSpace,
    FixedSpace,
    Search,
    Refresh,
    Stop
};

// An item of a navigation bar or tool bar: a title, an image or a custom view, and the
// target-action a tap on it fires. The custom view is shown as it is and takes its own taps.
class UIBarButtonItem : public UIBarItem {
public:
    using Action = std::function<void(const std::shared_ptr<UIBarButtonItem>& sender)>;

    UIBarButtonItem() = default;
    UIBarButtonItem(std::string title, UIBarButtonItemStyle style, std::shared_ptr<Object> target,
                    Action action);
    UIBarButtonItem(UIImagePtr image, UIBarButtonItemStyle style, std::shared_ptr<Object> target,
                    Action action);
    explicit UIBarButtonItem(std::shared_ptr<UIView> customView);
    UIBarButtonItem(UIBarButtonSystemItem systemItem, std::shared_ptr<Object> target, Action action);

    // The target is held weakly; a null target always fires. An empty action does nothing.
    void setTarget(const std::shared_ptr<Object>& target);
    void setAction(Action action) { action_ = std::move(action); }
    bool hasAction() const { return static_cast<bool>(action_); }
    // What a tap on the item does: the action, when the item is enabled and its target lives.
    void sendAction();

    UIBarButtonItemStyle style() const { return style_; }
    void setStyle(UIBarButtonItemStyle style) { style_ = style; }
    const std::shared_ptr<UIView>& customView() const { return customView_; }
    void setCustomView(std::shared_ptr<UIView> view);
    CGFloat width() const { return width_; }
    void setWidth(CGFloat width) { width_ = width; }
    const std::optional<UIColor>& tintColor() const { return tintColor_; }
    void setTintColor(std::optional<UIColor> color) { tintColor_ = color; }

    // Title attributes every bar button item starts with, per state (the appearance proxy).
    static void setAppearanceTitleTextAttributes(const TextAttributes& attributes, UIControlState state);
    static TextAttributes appearanceTitleTextAttributes(UIControlState state);
    static void resetAppearance();

    std::string className() const override { return "UIBarButtonItem"; }

private:
    UIBarButtonItemStyle style_ = UIBarButtonItemStyle::Plain;
    bool hasTarget_ = false;
    std::weak_ptr<Object> target_;
    Action action_;
    std::shared_ptr<UIView> customView_;
    CGFloat width_ = 0;
    std::optional<UIColor> tintColor_;
};

// An item of a tab bar: title, image, the image shown while selected, and a badge text.
class UITabBarItem : public UIBarItem {
public:
    UITabBarItem() = default;
    UITabBarItem(std::string title, UIImagePtr image, UIImagePtr selectedImage);

    const UIImagePtr& selectedImage() const { return selectedImage_; }
    void setSelectedImage(UIImagePtr image);
    const std::string& badgeValue() const { return badgeValue_; }
    void setBadgeValue(std::string badge);

    std::string className() const override { return "UITabBarItem"; }

private:
    UIImagePtr selectedImage_;
    std::string badgeValue_;
};

using UIBarButtonItemPtr = std::shared_ptr<UIBarButtonItem>;
using UITabBarItemPtr = std::shared_ptr<UITabBarItem>;
