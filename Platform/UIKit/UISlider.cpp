/*
 * Keeps a slider's value inside its range and plays out a person's slide as a sequence of control
 * events. Both range setters go back through setValue, so the value follows a range that moves.
 */
#include "Platform/UIKit/UISlider.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Up to two decimals, without trailing zeros: 30, 0.5, 12.25.
std::string shortNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    // 30.00 loses its zeros down to the point and then the point. A tiny negative such as -0.001
    // prints as -0.00, which would otherwise end as -0.
    std::string shown = text;
    while (shown.back() == '0') shown.pop_back();
    if (shown.back() == '.') shown.pop_back();
    return shown == "-0" ? "0" : shown;
}

}  // namespace

void UISlider::setValue(float value, bool animated) {
    (void)animated;
    value_ = std::clamp(value, minimumValue_, std::max(minimumValue_, maximumValue_));
}

void UISlider::setMinimumValue(float value) {
    minimumValue_ = value;
    // The other end gives way when the two would cross: from 0–1, a minimum of 5 makes the range
    // 5–5 and the value 5.
    if (maximumValue_ < minimumValue_) maximumValue_ = minimumValue_;
    setValue(value_);
}

void UISlider::setMaximumValue(float value) {
    maximumValue_ = value;
    if (minimumValue_ > maximumValue_) minimumValue_ = maximumValue_;
    setValue(value_);
}

void UISlider::setThumbImage(std::shared_ptr<UIImage> image, UIControlState state) {
    thumbImages_[state] = std::move(image);
}

std::shared_ptr<UIImage> UISlider::thumbImageForState(UIControlState state) const {
    auto it = thumbImages_.find(state);
    // An entry stored as null counts as no image and falls back too.
    if (it != thumbImages_.end() && it->second) return it->second;
    it = thumbImages_.find(UIControlStateNormal);
    return it == thumbImages_.end() ? nullptr : it->second;
}

void UISlider::setMinimumTrackImage(std::shared_ptr<UIImage> image, UIControlState state) {
    minimumTrackImages_[state] = std::move(image);
}

void UISlider::setMaximumTrackImage(std::shared_ptr<UIImage> image, UIControlState state) {
    maximumTrackImages_[state] = std::move(image);
}

bool UISlider::slideTo(float value) {
    if (!isTappable()) return false;
    auto keep = shared_from_this();
    setHighlighted(true);
    sendActionsForControlEvents(UIControlEventTouchDown);
    // Read after Touch Down, so a change made by that event's handlers is not counted here.
    // Sliding to 200 on a 0–120 slider already at 120 clamps to 120 and fires no Value Changed.
    float before = value_;
    setValue(value);
    if (value_ != before) sendActionsForControlEvents(UIControlEventValueChanged);
    setHighlighted(false);
    sendActionsForControlEvents(UIControlEventTouchUpInside);
    return true;
}

void UISlider::describe(ScreenDescription& description) const {
    description.addLine("slider " + shortNumber(value_) + " of " + shortNumber(minimumValue_) + "–" +
                        shortNumber(maximumValue_) + stateSuffix());
}
