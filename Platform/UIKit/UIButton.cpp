/*
 * Resolves a button's per-state values into one label and one image view, and places the two side
 * by side. Setters write into a map keyed by state; updateShownContent then looks up the values
 * for the current state and pushes them into the subviews, and a layout pass computes the frames.
 * The title is measured from the label itself, so the label must be refreshed before anything is
 * sized. Accessibility and description text come from the same lookups, not from the subviews.
 */
#include "Platform/UIKit/UIButton.h"

#include <algorithm>

#include "Platform/UIKit/TextMetrics.h"

namespace {

constexpr CGFloat kTitleFontSize = 15;

}  // namespace

UIButton::UIButton(UIButtonType type) : UIButton(CGRectZero, type) {}

UIButton::UIButton(CGRect frame, UIButtonType type)
    : UIControl(frame),
      type_(type),
      titleLabel_(std::make_shared<UILabel>()),
      imageView_(std::make_shared<UIImageView>()) {
    titleLabel_->setFont(UIFont::systemFontOfSize(kTitleFontSize));
    titleLabel_->setTextAlignment(NSTextAlignment::Center);
    titleLabel_->setLineBreakMode(NSLineBreakMode::ByTruncatingMiddle);
    // describe writes the title and image names into the button's own line, so the subviews are
    // left out to avoid listing them twice.
    titleLabel_->setOmittedFromDescription(true);
    imageView_->setOmittedFromDescription(true);
    addSubview(imageView_);
    addSubview(titleLabel_);
    updateShownContent();
}

std::shared_ptr<UIButton> UIButton::buttonWithType(UIButtonType type) {
    return std::make_shared<UIButton>(type);
}

// The getter must return something testable as a bool, here an optional or a shared_ptr. An unset
// value falls through to the normal state, but an optional holding an empty string counts as set:
// a disabled title of "" shows no title, while nullopt shows the normal one. States match as whole
// keys, not bit by bit, so selected plus highlighted does not find a value stored for selected
// alone.
template <class Getter>
auto UIButton::lookup(UIControlState state, Getter get) const -> decltype(get(StateValues{})) {
    auto exact = values_.find(state);
    if (exact != values_.end()) {
        if (auto value = get(exact->second)) return value;
    }
    auto normal = values_.find(UIControlStateNormal);
    if (normal != values_.end()) return get(normal->second);
    return {};
}

void UIButton::setTitle(std::optional<std::string> title, UIControlState state) {
    values_[state].title = std::move(title);
    updateShownContent();
    setNeedsLayout();
}

void UIButton::setTitleColor(std::optional<UIColor> color, UIControlState state) {
    values_[state].titleColor = color;
    updateShownContent();
    setNeedsLayout();
}

void UIButton::setTitleShadowColor(std::optional<UIColor> color, UIControlState state) {
    values_[state].titleShadowColor = color;
}

void UIButton::setImage(std::shared_ptr<UIImage> image, UIControlState state) {
    values_[state].image = std::move(image);
    updateShownContent();
    setNeedsLayout();
}

void UIButton::setBackgroundImage(std::shared_ptr<UIImage> image, UIControlState state) {
    values_[state].backgroundImage = std::move(image);
}

void UIButton::setAttributedTitle(std::optional<NSAttributedString> title, UIControlState state) {
    values_[state].attributedTitle = std::move(title);
    updateShownContent();
    setNeedsLayout();
}

std::optional<std::string> UIButton::titleForState(UIControlState state) const {
    return lookup(state, [](const StateValues& v) { return v.title; });
}

// The type's default applies only when neither this state nor normal has a colour, so setting a
// normal colour also turns off the default grey for disabled.
UIColor UIButton::titleColorForState(UIControlState state) const {
    if (auto color = lookup(state, [](const StateValues& v) { return v.titleColor; })) return *color;
    return defaultTitleColor(state);
}

std::optional<UIColor> UIButton::titleShadowColorForState(UIControlState state) const {
    return lookup(state, [](const StateValues& v) { return v.titleShadowColor; });
}

std::shared_ptr<UIImage> UIButton::imageForState(UIControlState state) const {
    return lookup(state, [](const StateValues& v) { return v.image; });
}

std::shared_ptr<UIImage> UIButton::backgroundImageForState(UIControlState state) const {
    return lookup(state, [](const StateValues& v) { return v.backgroundImage; });
}

std::optional<NSAttributedString> UIButton::attributedTitleForState(UIControlState state) const {
    return lookup(state, [](const StateValues& v) { return v.attributedTitle; });
}

std::string UIButton::currentTitle() const {
    return titleForState(state()).value_or("");
}

// Disabled is tested before highlighted, so a state with both bits gets the grey. Custom buttons
// are white in every state.
UIColor UIButton::defaultTitleColor(UIControlState state) const {
    if (type_ == UIButtonType::Custom) return UIColor::whiteColor();
    if (state & UIControlStateDisabled) return UIColor::colorWithRGB255(142, 142, 147);
    if (state & UIControlStateHighlighted) return tintColor().colorWithAlphaComponent(0.2);
    return tintColor();
}

void UIButton::updateShownContent() {
    UIControlState current = state();
    // An attributed title beats a plain one even across states: with an attributed title for
    // normal and only a plain title for selected, the selected button still shows the attributed
    // one. The title colour is not applied to it.
    if (auto attributed = attributedTitleForState(current)) {
        titleLabel_->setAttributedText(*attributed);
    } else {
        titleLabel_->setText(currentTitle());
        titleLabel_->setTextColor(currentTitleColor());
    }
    titleLabel_->setHidden(titleLabel_->text().empty());
    imageView_->setImage(imageForState(current));
    imageView_->setHidden(imageView_->image() == nullptr);
}

void UIButton::setContentEdgeInsets(UIEdgeInsets insets) {
    contentEdgeInsets_ = insets;
    setNeedsLayout();
}

void UIButton::setTitleEdgeInsets(UIEdgeInsets insets) {
    titleEdgeInsets_ = insets;
    setNeedsLayout();
}

void UIButton::setImageEdgeInsets(UIEdgeInsets insets) {
    imageEdgeInsets_ = insets;
    setNeedsLayout();
}

void UIButton::setContentHorizontalAlignment(UIControlContentHorizontalAlignment alignment) {
    horizontalAlignment_ = alignment;
    setNeedsLayout();
}

void UIButton::setContentVerticalAlignment(UIControlContentVerticalAlignment alignment) {
    verticalAlignment_ = alignment;
    setNeedsLayout();
}

void UIButton::setEnabled(bool enabled) {
    // The base class runs first so that the refresh looks values up under the new state.
    UIControl::setEnabled(enabled);
    updateShownContent();
    setNeedsLayout();
}

void UIButton::setSelected(bool selected) {
    UIControl::setSelected(selected);
    updateShownContent();
    setNeedsLayout();
}

void UIButton::setHighlighted(bool highlighted) {
    UIControl::setHighlighted(highlighted);
    updateShownContent();
    setNeedsLayout();
}

// Measures the text now in the label, whereas imageSize looks the image up afresh.
CGSize UIButton::titleSize() const {
    if (titleLabel_->text().empty()) return CGSizeZero;
    return titleLabel_->sizeThatFits(CGSizeZero);
}

CGSize UIButton::imageSize() const {
    auto image = currentImage();
    return image ? image->size() : CGSizeZero;
}

CGRect UIButton::contentRectForBounds(CGRect bounds) const {
    return UIEdgeInsetsInsetRect(bounds, contentEdgeInsets_);
}

namespace {

// Reduces both alignment enums to one form, so the same arithmetic serves the x and y axes.
enum class Placement { Leading, Centre, Trailing };

Placement placement(UIControlContentHorizontalAlignment a) {
    switch (a) {
        case UIControlContentHorizontalAlignment::Left:
        // Fill starts at the leading edge because titleRectForContentRect widens the title to take
        // the remaining room.
        case UIControlContentHorizontalAlignment::Fill:
            return Placement::Leading;
        case UIControlContentHorizontalAlignment::Right:
            return Placement::Trailing;
        case UIControlContentHorizontalAlignment::Center:
            break;
    }
    return Placement::Centre;
}

Placement placement(UIControlContentVerticalAlignment a) {
    switch (a) {
        case UIControlContentVerticalAlignment::Top:
        case UIControlContentVerticalAlignment::Fill:
            return Placement::Leading;
        case UIControlContentVerticalAlignment::Bottom:
            return Placement::Trailing;
        case UIControlContentVerticalAlignment::Center:
            break;
    }
    return Placement::Centre;
}

// Where a box of `size` starts on one axis of a run from `start` of `length`.
CGFloat alignedStart(CGFloat start, CGFloat length, CGFloat size, Placement p) {
    switch (p) {
        case Placement::Leading:
            return start;
        case Placement::Trailing:
            return start + length - size;
        case Placement::Centre:
            break;
    }
    // From 10 with length 100, a box of 40 starts at 40. A box longer than the run overhangs both
    // ends equally.
    return start + (length - size) / 2;
}

// How far edge insets move a placed box: a centred box by half of the difference, as the
// insets shrink the room it is centred in; a leading or trailing box by its own edge's inset.
CGFloat insetShift(CGFloat lead, CGFloat trail, Placement p) {
    switch (p) {
        case Placement::Leading:
            return lead;
        case Placement::Trailing:
            return -trail;
        case Placement::Centre:
            break;
    }
    // Equal insets cancel out; a lead of -10 with a trail of 10 moves the box back by 10.
    return (lead - trail) / 2;
}

}  // namespace

CGRect UIButton::imageRectForContentRect(CGRect content) const {
    CGSize image = imageSize();
    CGSize title = titleSize();
    // The row is the image plus as much of the title as fits; the image is never shrunk. With
    // content 100 wide, an image of 20 and a title of 50, the row is 70 and a centred image starts
    // at 15. titleRectForContentRect computes the row separately, so keep the two in step.
    CGFloat total =
        image.width + std::min(title.width, std::max<CGFloat>(0, content.size.width - image.width));
    Placement horizontal = placement(horizontalAlignment_), vertical = placement(verticalAlignment_);
    CGFloat x = alignedStart(content.origin.x, content.size.width, total, horizontal);
    CGFloat y = alignedStart(content.origin.y, content.size.height, image.height, vertical);
    return CGRectMake(x + insetShift(imageEdgeInsets_.left, imageEdgeInsets_.right, horizontal),
                      y + insetShift(imageEdgeInsets_.top, imageEdgeInsets_.bottom, vertical), image.width,
                      image.height);
}

CGRect UIButton::titleRectForContentRect(CGRect content) const {
    CGSize image = imageSize();
    CGSize title = titleSize();
    // The title insets reduce the room as well as shift the box. With content 100 wide, an image
    // of 20, a left inset of 10 and a title of 200, the width is 70; centred, the title starts at
    // 25, shifts by 5 to 30 and ends at 100. The outer max keeps the width from going negative.
    CGFloat available = std::max<CGFloat>(
        0, content.size.width - image.width - titleEdgeInsets_.left - titleEdgeInsets_.right);
    CGFloat width = horizontalAlignment_ == UIControlContentHorizontalAlignment::Fill
                        ? available
                        : std::min(title.width, available);
    Placement horizontal = placement(horizontalAlignment_), vertical = placement(verticalAlignment_);
    CGFloat x =
        alignedStart(content.origin.x, content.size.width, image.width + width, horizontal) + image.width;
    CGFloat y = alignedStart(content.origin.y, content.size.height, title.height, vertical);
    return CGRectMake(x + insetShift(titleEdgeInsets_.left, titleEdgeInsets_.right, horizontal),
                      y + insetShift(titleEdgeInsets_.top, titleEdgeInsets_.bottom, vertical), width,
                      title.height);
}

void UIButton::layoutSubviews() {
    // Must come first: both rectangles depend on the label's text.
    updateShownContent();
    CGRect content = contentRectForBounds(bounds());
    imageView_->setFrame(imageRectForContentRect(content));
    titleLabel_->setFrame(titleRectForContentRect(content));
}

CGSize UIButton::sizeThatFits(CGSize size) const {
    (void)size;
    CGSize image = imageSize();
    CGSize title = titleSize();
    // Title and image insets are left out, as they only move things within the content. An image
    // of 20 by 20 and a title of 50 by 18 with content insets of 5 give 80 by 30.
    return {image.width + title.width + contentEdgeInsets_.left + contentEdgeInsets_.right,
            std::max(image.height, title.height) + contentEdgeInsets_.top + contentEdgeInsets_.bottom};
}

// Uses the same precedence as updateShownContent: an attributed title wins even when its string is
// empty.
std::string UIButton::shownTitle() const {
    if (auto attributed = attributedTitleForState(state())) return attributed->string();
    return currentTitle();
}

// Tries title, image, then background image, leaving the base class's label for a button with none
// of them.
std::string UIButton::accessibilityLabel() const {
    if (auto title = shownTitle(); !title.empty()) return title;
    if (auto image = currentImage()) return image->displayName();
    if (auto background = currentBackgroundImage()) return background->displayName();
    return UIControl::accessibilityLabel();
}

void UIButton::describe(ScreenDescription& description) const {
    std::string line = "button";
    std::string title = shownTitle();
    if (!title.empty()) line += " " + quotedForDescription(title);
    if (auto image = currentImage()) line += " image " + quotedForDescription(image->displayName());
    if (auto background = currentBackgroundImage())
        line += " background " + quotedForDescription(background->displayName());
    description.addLine(line + stateSuffix());
}
