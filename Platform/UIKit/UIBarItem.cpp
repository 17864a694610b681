/*
 * Keeps what bar items show and turns a tap into an action. Setters of what a bar shows store the
 * value, then call the change handler so the bar can lay itself out again; without a handler they
 * are silent. Bar button items also share one table of title attributes per state, which the title
 * constructor copies and the other non-default constructors reach by delegating to it, so the
 * table has to be filled before the items are made.
 */
#include "Platform/UIKit/UIBarItem.h"

#include "Platform/UIKit/UIView.h"

namespace {

// The function-local static is built on first use, so the order of static initialisation between
// source files does not matter.
std::map<unsigned, TextAttributes>& barButtonAppearance() {
    static std::map<unsigned, TextAttributes> attributes;
    return attributes;
}

const char* systemItemTitle(UIBarButtonSystemItem item) {
    switch (item) {
        case UIBarButtonSystemItem::Done:
            return "Done";
        case UIBarButtonSystemItem::Cancel:
            return "Cancel";
        case UIBarButtonSystemItem::Edit:
            return "Edit";
        case UIBarButtonSystemItem::Save:
            return "Save";
        case UIBarButtonSystemItem::Add:
            return "+";
        case UIBarButtonSystemItem::Search:
            return "Search";
        case UIBarButtonSystemItem::Refresh:
            return "Refresh";
        case UIBarButtonSystemItem::Stop:
            return "Stop";
        case UIBarButtonSystemItem::FlexibleSpace:
        case UIBarButtonSystemItem::FixedSpace:
            return "";
    }
    return "";
}

}  // namespace

void UIBarItem::setTitle(std::string title) {
    title_ = std::move(title);
    notifyChange();
}

void UIBarItem::setImage(UIImagePtr image) {
    image_ = std::move(image);
    notifyChange();
}

void UIBarItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    notifyChange();
}

void UIBarItem::setTitleTextAttributes(const TextAttributes& attributes, UIControlState state) {
    attributes_[state] = attributes;
    notifyChange();
}

// Falls back by whole set, not attribute by attribute: if the highlighted state has only a colour,
// the normal state's font is not merged in.
TextAttributes UIBarItem::titleTextAttributesForState(UIControlState state) const {
    auto it = attributes_.find(state);
    if (it == attributes_.end()) it = attributes_.find(UIControlStateNormal);
    return it == attributes_.end() ? TextAttributes{} : it->second;
}

UIBarButtonItem::UIBarButtonItem(std::string title, UIBarButtonItemStyle style,
                                 std::shared_ptr<Object> target, Action action)
    : style_(style), action_(std::move(action)) {
    setTitle(std::move(title));
    setTarget(target);
    // These are copies: later appearance changes leave this item alone, and setting a state on the
    // item afterwards replaces the copied set.
    for (const auto& [state, attributes] : barButtonAppearance()) {
        setTitleTextAttributes(attributes, static_cast<UIControlState>(state));
    }
}

UIBarButtonItem::UIBarButtonItem(UIImagePtr image, UIBarButtonItemStyle style, std::shared_ptr<Object> target,
                                 Action action)
    : UIBarButtonItem(std::string(), style, std::move(target), std::move(action)) {
    setImage(std::move(image));
}

// The null action becomes an empty std::function, so sendAction does nothing until setAction
// supplies one.
UIBarButtonItem::UIBarButtonItem(std::shared_ptr<UIView> customView)
    : UIBarButtonItem(std::string(), UIBarButtonItemStyle::Plain, nullptr, nullptr) {
    customView_ = std::move(customView);
}

UIBarButtonItem::UIBarButtonItem(UIBarButtonSystemItem systemItem, std::shared_ptr<Object> target,
                                 Action action)
    : UIBarButtonItem(systemItemTitle(systemItem), UIBarButtonItemStyle::Plain, std::move(target),
                      std::move(action)) {}

void UIBarButtonItem::setTarget(const std::shared_ptr<Object>& target) {
    // An empty weak_ptr looks expired too, so this flag is what lets sendAction fire for a null
    // target yet stay quiet for a destroyed one.
    hasTarget_ = target != nullptr;
    target_ = target;
}

void UIBarButtonItem::sendAction() {
    if (!isEnabled() || !action_ || (hasTarget_ && target_.expired())) return;
    // Keeps the target alive until the action returns, even if the action releases its last other
    // owner.
    auto keepTarget = target_.lock();
    // shared_from_this needs the item to be owned by a shared_ptr.
    action_(std::static_pointer_cast<UIBarButtonItem>(shared_from_this()));
}

void UIBarButtonItem::setCustomView(std::shared_ptr<UIView> view) {
    customView_ = std::move(view);
    notifyChange();
}

void UIBarButtonItem::setAppearanceTitleTextAttributes(const TextAttributes& attributes,
                                                       UIControlState state) {
    barButtonAppearance()[state] = attributes;
}

// Matches the exact state with no fallback to normal; find avoids adding an entry on a read.
TextAttributes UIBarButtonItem::appearanceTitleTextAttributes(UIControlState state) {
    auto it = barButtonAppearance().find(state);
    return it == barButtonAppearance().end() ? TextAttributes{} : it->second;
}

void UIBarButtonItem::resetAppearance() {
    barButtonAppearance().clear();
}

UITabBarItem::UITabBarItem(std::string title, UIImagePtr image, UIImagePtr selectedImage)
    : selectedImage_(std::move(selectedImage)) {
    setTitle(std::move(title));
    setImage(std::move(image));
}

void UITabBarItem::setSelectedImage(UIImagePtr image) {
    selectedImage_ = std::move(image);
    notifyChange();
}

void UITabBarItem::setBadgeValue(std::string badge) {
    badgeValue_ = std::move(badge);
    notifyChange();
}
