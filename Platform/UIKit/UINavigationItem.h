#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Foundation/Object.h"
#include "Platform/UIKit/UIBarItem.h"

class UIView;

// What a navigation bar shows while its controller is on top: the title or a title view, the
// left and right bar button items, and the back item the next screen's back button borrows.
class UINavigationItem : public Object {
public:
    using BackItemProvider = std::function<UIBarButtonItemPtr(const UINavigationItem& item)>;

    UINavigationItem() = default;
    explicit UINavigationItem(std::string title) : title_(std::move(title)) {}

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const std::shared_ptr<UIView>& titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<UIView> view);

    const UIBarButtonItemPtr& leftBarButtonItem() const { return left_; }
    void setLeftBarButtonItem(UIBarButtonItemPtr item, bool animated = false);
    const UIBarButtonItemPtr& rightBarButtonItem() const { return right_; }
    void setRightBarButtonItem(UIBarButtonItemPtr item, bool animated = false);
    // The item the back button shows when this item is below the top: the provider's answer
    // when one is installed for every navigation item, else the item set here.
    UIBarButtonItemPtr backBarButtonItem() const;
    void setBackBarButtonItem(UIBarButtonItemPtr item);
    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides, bool animated = false);

    // Replaces the back item of every navigation item, process-wide (an empty provider undoes it).
    static void setBackBarButtonItemProvider(BackItemProvider provider);

    // Called after any change that the bar shows; the bar showing the item sets it.
    void setChangeHandler(std::function<void()> handler);

    std::string className() const override { return "UINavigationItem"; }

private:
    void changed() const {
        if (changed_) changed_();
    }
    void watch(const UIBarButtonItemPtr& item) const;

    std::string title_;
    std::shared_ptr<UIView> titleView_;
    UIBarButtonItemPtr left_;
    UIBarButtonItemPtr right_;
    UIBarButtonItemPtr back_;
    bool hidesBackButton_ = false;
    std::function<void()> changed_;
};

using UINavigationItemPtr = std::shared_ptr<UINavigationItem>;
