/*
 * Presents a text field and an optional cancel button as one search control. The field does the
 * editing; FieldDelegate passes its callbacks on to the bar's delegate, while text changes arrive
 * through an editing-changed action. The delegate is looked up anew at each callback, and without
 * one the yes-or-no questions are answered yes. The destructor cuts both of the field's links,
 * because both refer back to the bar.
 */
#include "Platform/UIKit/UISearchBar.h"

namespace {

constexpr CGFloat kFieldInsetX = 8;
constexpr CGFloat kFieldInsetY = 6;
constexpr CGFloat kCancelWidth = 60;

}  // namespace

// Turns the field's questions into the search bar's, for the bar's delegate.
class UISearchBar::FieldDelegate : public UITextFieldDelegate {
public:
    // Only stores the reference, so it can be built while the bar's constructor is still running.
    explicit FieldDelegate(UISearchBar& bar) : bar_(bar) {}

    bool textFieldShouldBeginEditing(UITextField&) override {
        auto d = bar_.delegate();
        return !d || d->searchBarShouldBeginEditing(bar_);
    }
    void textFieldDidBeginEditing(UITextField&) override {
        if (auto d = bar_.delegate()) d->searchBarTextDidBeginEditing(bar_);
    }
    bool textFieldShouldEndEditing(UITextField&) override {
        auto d = bar_.delegate();
        return !d || d->searchBarShouldEndEditing(bar_);
    }
    void textFieldDidEndEditing(UITextField&) override {
        if (auto d = bar_.delegate()) d->searchBarTextDidEndEditing(bar_);
    }
    bool textFieldShouldChangeCharactersInRange(UITextField&, NSRange range,
                                                const std::string& string) override {
        auto d = bar_.delegate();
        return !d || d->searchBarShouldChangeTextInRange(bar_, range, string);
    }
    bool textFieldShouldReturn(UITextField&) override {
        // The search key only notifies; ending the editing is left to the delegate.
        if (auto d = bar_.delegate()) d->searchBarSearchButtonClicked(bar_);
        return true;
    }

private:
    UISearchBar& bar_;
};

UISearchBar::UISearchBar() : UISearchBar(CGRectMake(0, 0, 320, 44)) {}

UISearchBar::UISearchBar(CGRect frame)
    : UIView(frame),
      field_(std::make_shared<UITextField>()),
      fieldDelegate_(std::make_shared<FieldDelegate>(*this)) {
    // The bar's own description line already carries the field's text and state.
    field_->setOmittedFromDescription(true);
    field_->setReturnKeyType(UIReturnKeyType::Search);
    field_->setEnablesReturnKeyAutomatically(true);
    field_->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    field_->setFont(UIFont::systemFontOfSize(14));
    field_->setDelegate(fieldDelegate_);
    // Registered under a null target, the same key the destructor uses to remove it.
    field_->addTarget(
        nullptr,
        [this](const auto&) {
            if (auto d = delegate()) d->searchBarTextDidChange(*this, text());
        },
        UIControlEventEditingChanged);
    addSubview(field_);
}

UISearchBar::~UISearchBar() {
    // The field may outlive the bar (someone else holds it); it must not call back into it.
    field_->removeTarget(nullptr);
    field_->setDelegate({});
}

void UISearchBar::setShowsCancelButton(bool shows, bool animated) {
    (void)animated;
    // The button's existence is the whole state, so repeating a call keeps the present button
    // instead of building another.
    if (shows == showsCancelButton()) return;
    if (!shows) {
        cancelButton_->removeFromSuperview();
        cancelButton_.reset();
    } else {
        cancelButton_ = std::make_shared<UIButton>(UIButtonType::System);
        cancelButton_->setTitle("Cancel", UIControlStateNormal);
        cancelButton_->addTarget(
            nullptr,
            [this](const auto&) {
                if (auto d = delegate()) d->searchBarCancelButtonClicked(*this);
            },
            UIControlEventTouchUpInside);
        addSubview(cancelButton_);
    }
    // The field's width depends on whether the button is there, so both directions need a new
    // layout.
    setNeedsLayout();
}

void UISearchBar::setImage(std::shared_ptr<UIImage> image, UISearchBarIcon icon, UIControlState state) {
    icons_[{icon, state}] = std::move(image);
}

std::shared_ptr<UIImage> UISearchBar::imageForSearchBarIcon(UISearchBarIcon icon,
                                                            UIControlState state) const {
    // Matches icon and state exactly, with no fallback to the normal state; a missing entry and a
    // stored null both come back as null.
    auto it = icons_.find({icon, state});
    return it == icons_.end() ? nullptr : it->second;
}

void UISearchBar::setSearchFieldBackgroundImage(std::shared_ptr<UIImage> image, UIControlState state) {
    fieldBackgrounds_[state] = std::move(image);
}

std::shared_ptr<UIImage> UISearchBar::searchFieldBackgroundImageForState(UIControlState state) const {
    auto it = fieldBackgrounds_.find(state);
    return it == fieldBackgrounds_.end() ? nullptr : it->second;
}

bool UISearchBar::tap() {
    // The bar's own place in the tree is checked before the tap goes to the field.
    if (!isInteractiveInTree()) return false;
    return field_->tap();
}

bool UISearchBar::tapCancelButton() {
    // False without a cancel button; otherwise the button's own answer.
    return cancelButton_ && cancelButton_->tap();
}

void UISearchBar::layoutSubviews() {
    CGRect b = bounds();
    CGFloat cancel = cancelButton_ ? kCancelWidth : 0;
    // In a 320 × 44 bar the field is 304 × 32, or 244 wide beside a cancel button, which then
    // takes the last 60 points from x 260 at full height. The floor at 0 keeps a tiny bar from
    // giving the field a negative size.
    field_->setFrame(CGRectMake(kFieldInsetX, kFieldInsetY,
                                std::max<CGFloat>(0, b.size.width - 2 * kFieldInsetX - cancel),
                                std::max<CGFloat>(0, b.size.height - 2 * kFieldInsetY)));
    if (cancelButton_) cancelButton_->setFrame(CGRectMake(b.size.width - cancel, 0, cancel, b.size.height));
}

void UISearchBar::touchesEnded(const std::vector<UITouch>& touches) {
    (void)touches;
    // The touches stop here instead of going up the chain, and the field takes the focus, as it
    // does when becomeFirstResponder is called on the bar.
    field_->becomeFirstResponder();
}

void UISearchBar::describe(ScreenDescription& description) const {
    std::string line = "search bar";
    // Text wins over the placeholder, and with neither the line is just the name. Markers follow
    // in a fixed order, as in: search bar "tea" clear-button editing.
    if (!text().empty()) {
        line += " " + quotedForDescription(text());
    } else if (!placeholder().empty()) {
        line += " placeholder " + quotedForDescription(placeholder());
    }
    if (field_->isClearButtonShown()) line += " clear-button";
    if (isEditing()) line += " editing";
    description.addLine(line);
}
