/*
 * Wraps a segmented control that fills the view and passes the chosen index to one callback.
 * Colours, font and corner radius live in fields, and applyStyle() pushes the whole set to the
 * control after each change. Taps, selection from code and installing a callback all end in
 * report(), which reads the index from the control.
 */
#include "Views/ToggleButton.h"

ToggleButton::ToggleButton(CGRect frame, const std::vector<std::string>& textItems) : UIView(frame) {
    std::vector<UISegmentedControl::Item> items(textItems.begin(), textItems.end());
    control_ = std::make_shared<UISegmentedControl>(items);
    control_->setFrame(bounds());
    // The handler captures nothing and finds its toggle as the sender's superview, so the control
    // must stay a direct child of this view for taps to be reported.
    control_->addTarget(
        nullptr,
        [](const std::shared_ptr<UIControl>& sender) {
            if (auto toggle = std::dynamic_pointer_cast<ToggleButton>(sender->superview())) toggle->report();
        },
        UIControlEventValueChanged);
    addSubview(control_);
    applyStyle();
}

void ToggleButton::applyStyle() {
    control_->setTintColor(selectedBackgroundColor_);
    // This resets the border to the selected background colour, so call setBorderColor() after the
    // other style setters.
    control_->layer().borderColor = selectedBackgroundColor_;
    control_->setBackgroundColor(normalBackgroundColor_);
    control_->layer().borderWidth = 1;
    control_->layer().cornerRadius = cornerRadius_;
    control_->setClipsToBounds(true);
    control_->setTitleTextAttributes({normalTextColor_, font_}, UIControlStateNormal);
    control_->setTitleTextAttributes({selectedTextColor_, font_}, UIControlStateSelected);
}

void ToggleButton::setCornerRadius(CGFloat radius) {
    cornerRadius_ = radius;
    applyStyle();
}

void ToggleButton::setNormalBackgroundColor(const UIColor& color) {
    normalBackgroundColor_ = color;
    applyStyle();
}

void ToggleButton::setSelectedBackgroundColor(const UIColor& color) {
    selectedBackgroundColor_ = color;
    applyStyle();
}

void ToggleButton::setNormalTextColor(const UIColor& color) {
    normalTextColor_ = color;
    applyStyle();
}

void ToggleButton::setSelectedTextColor(const UIColor& color) {
    selectedTextColor_ = color;
    applyStyle();
}

void ToggleButton::setFont(const UIFont& font) {
    font_ = font;
    applyStyle();
}

void ToggleButton::setBorderColor(const UIColor& color) {
    control_->layer().borderColor = color;
}

void ToggleButton::setSelectedSegmentIndex(int index) {
    selectedSegmentIndex_ = index;
    bool inRange = index >= 0 && index < control_->numberOfSegments();
    // With three segments, 2 selects the last one, while 3 or -1 selects segment 0, and the
    // callback then receives 0.
    control_->setSelectedSegmentIndex(inRange ? index : 0);
    report();
}

void ToggleButton::setClickIndexBlock(std::function<void(int index)> block) {
    clickIndexBlock_ = std::move(block);
    report();
}

void ToggleButton::report() {
    if (clickIndexBlock_) clickIndexBlock_(control_->selectedSegmentIndex());
}
