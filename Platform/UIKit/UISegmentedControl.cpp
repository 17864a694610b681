#include "Platform/UIKit/UISegmentedControl.h"

#include <algorithm>

#include "Platform/Foundation/Log.h"

UISegmentedControl::UISegmentedControl() = default;

UISegmentedControl::UISegmentedControl(const std::vector<Item>& items) {
    for (const auto& item : items) segments_.push_back({item});
    setFrame(CGRectMake(0, 0, 60 * static_cast<CGFloat>(items.size()), 29));
}

void UISegmentedControl::setSelectedSegmentIndex(int index) {
    if (index != UISegmentedControlNoSegment && !valid(index)) {
        logLine("UISegmentedControl: no segment " + std::to_string(index) + " among " +
                std::to_string(numberOfSegments()));
        return;
    }
    selectedIndex_ = index;
}

std::string UISegmentedControl::titleForSegmentAtIndex(int index) const {
    if (!valid(index)) return "";
    if (auto title = std::get_if<std::string>(&segments_[static_cast<size_t>(index)].item)) return *title;
    return "";
}

void UISegmentedControl::setTitle(const std::string& title, int segment) {
    if (valid(segment)) segments_[static_cast<size_t>(segment)].item = title;
}

std::shared_ptr<UIImage> UISegmentedControl::imageForSegmentAtIndex(int index) const {
    if (!valid(index)) return nullptr;
    if (auto image = std::get_if<std::shared_ptr<UIImage>>(&segments_[static_cast<size_t>(index)].item))
        return *image;
    return nullptr;
}

void UISegmentedControl::setImage(std::shared_ptr<UIImage> image, int segment) {
    if (valid(segment)) segments_[static_cast<size_t>(segment)].item = std::move(image);
}

void UISegmentedControl::insert(Item item, int segment) {
    int at = std::clamp(segment, 0, numberOfSegments());
    segments_.insert(segments_.begin() + at, Segment{std::move(item)});
    if (selectedIndex_ >= at) ++selectedIndex_;
}

void UISegmentedControl::insertSegmentWithTitle(const std::string& title, int segment, bool animated) {
    (void)animated;
    insert(title, segment);
}

void UISegmentedControl::insertSegmentWithImage(std::shared_ptr<UIImage> image, int segment, bool animated) {
    (void)animated;
    insert(std::move(image), segment);
}

void UISegmentedControl::removeSegmentAtIndex(int segment, bool animated) {
    (void)animated;
    if (!valid(segment)) return;
    segments_.erase(segments_.begin() + segment);
    if (selectedIndex_ == segment) {
        selectedIndex_ = UISegmentedControlNoSegment;
    } else if (selectedIndex_ > segment) {
        --selectedIndex_;
    }
}

void UISegmentedControl::removeAllSegments() {
    segments_.clear();
    selectedIndex_ = UISegmentedControlNoSegment;
}

void UISegmentedControl::setEnabledForSegmentAtIndex(bool enabled, int segment) {
    if (valid(segment)) segments_[static_cast<size_t>(segment)].enabled = enabled;
}

bool UISegmentedControl::isEnabledForSegmentAtIndex(int segment) const {
    return valid(segment) && segments_[static_cast<size_t>(segment)].enabled;
}

void UISegmentedControl::setWidthForSegmentAtIndex(CGFloat width, int segment) {
    if (valid(segment)) segments_[static_cast<size_t>(segment)].width = std::max<CGFloat>(0, width);
}

CGFloat UISegmentedControl::widthForSegmentAtIndex(int segment) const {
    if (!valid(segment)) return 0;
    if (segments_[static_cast<size_t>(segment)].width > 0)
        return segments_[static_cast<size_t>(segment)].width;
    CGFloat fixed = 0;
    int shared = 0;
    for (const auto& s : segments_) {
        if (s.width > 0) {
            fixed += s.width;
        } else {
            ++shared;
        }
    }
    return std::max<CGFloat>(0, bounds().size.width - fixed) / shared;
}

void UISegmentedControl::setTitleTextAttributes(const UITextAttributes& attributes, UIControlState state) {
    titleAttributes_[state] = attributes;
}

UITextAttributes UISegmentedControl::titleTextAttributesForState(UIControlState state) const {
    auto it = titleAttributes_.find(state);
    return it == titleAttributes_.end() ? UITextAttributes{} : it->second;
}

int UISegmentedControl::segmentAtPoint(CGPoint point) const {
    CGFloat x = 0;
    for (int i = 0; i < numberOfSegments(); ++i) {
        x += widthForSegmentAtIndex(i);
        if (point.x < x) return i;
    }
    return numberOfSegments() - 1;
}

bool UISegmentedControl::tapSegment(int index) {
    if (!valid(index) || !isTappable() || !isEnabledForSegmentAtIndex(index)) return false;
    auto keep = shared_from_this();
    if (momentary_) {
        selectedIndex_ = index;
        sendActionsForControlEvents(UIControlEventValueChanged);
        selectedIndex_ = UISegmentedControlNoSegment;
        return true;
    }
    if (index == selectedIndex_) return true;
    selectedIndex_ = index;
    sendActionsForControlEvents(UIControlEventValueChanged);
    return true;
}

void UISegmentedControl::touchesEnded(const std::vector<UITouch>& touches) {
    if (touches.empty()) return;
    CGPoint point = touches.front().locationInView(this);
    if (pointInside(point)) tapSegment(segmentAtPoint(point));
}

void UISegmentedControl::describe(ScreenDescription& description) const {
    std::string line = "segments";
    for (int i = 0; i < numberOfSegments(); ++i) {
        auto image = imageForSegmentAtIndex(i);
        std::string shown = quotedForDescription(image ? image->displayName() : titleForSegmentAtIndex(i));
        line += " " + (i == selectedIndex_ ? "[" + shown + "]" : shown);
    }
    description.addLine(line + stateSuffix());
}
