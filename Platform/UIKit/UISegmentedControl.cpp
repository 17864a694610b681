/*
 * Keeps a row of segments in one vector, in display order, with a selected index that insertion
 * and removal shift along. Each segment holds a view that finds its own place in that vector, so a
 * touch goes from the view through its index to tapSegment, which checks the segment, moves the
 * selection and fires Value Changed. Layout turns stored widths into frames, and the description
 * and the views' labels read the same shown text.
 */
#include "Platform/UIKit/UISegmentedControl.h"

#include <algorithm>

#include "Platform/Foundation/Log.h"

// One segment's area: named by the segment's text, and tapping it taps the segment.
class UISegmentedControl::SegmentView : public UIView {
public:
    explicit SegmentView(UISegmentedControl& control) : control_(control) {}

    std::string accessibilityLabel() const override { return control_.shownText(index()); }
    void touchesEnded(const std::vector<UITouch>& touches) override {
        if (!touches.empty() && pointInside(touches.front().locationInView(this)))
            control_.tapSegment(index());
    }
    bool handlesTouches() const override { return true; }

private:
    // The position is looked up afresh because inserting or removing a segment shifts the ones
    // after it. A view that has left the vector gets UISegmentedControlNoSegment, which tapSegment
    // rejects and shownText turns into an empty string.
    int index() const {
        for (int i = 0; i < control_.numberOfSegments(); ++i) {
            if (control_.segments_[static_cast<size_t>(i)].view.get() == this) return i;
        }
        return UISegmentedControlNoSegment;
    }
    UISegmentedControl& control_;
};

UISegmentedControl::UISegmentedControl() = default;

UISegmentedControl::UISegmentedControl(const std::vector<Item>& items) {
    for (const auto& item : items) insert(item, numberOfSegments());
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
    // The item holds a title or a picture, so this drops a title. A null picture leaves the
    // segment with neither, and its shown text is then empty.
    if (valid(segment)) segments_[static_cast<size_t>(segment)].item = std::move(image);
}

void UISegmentedControl::insert(Item item, int segment) {
    // A position past either end is pulled to the nearest one: 9 among three segments appends, -2
    // goes first.
    int at = std::clamp(segment, 0, numberOfSegments());
    auto view = std::make_shared<SegmentView>(*this);
    segments_.insert(segments_.begin() + at, Segment{std::move(item), true, 0, view});
    addSubview(view);
    // The selection stays with its segment: inserting at 1 while 1 is selected makes it 2. With
    // nothing selected the index is -1, below any `at`, and stays.
    if (selectedIndex_ >= at) ++selectedIndex_;
    setNeedsLayout();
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
    segments_[static_cast<size_t>(segment)].view->removeFromSuperview();
    segments_.erase(segments_.begin() + segment);
    setNeedsLayout();
    // Removing the selected segment leaves none selected; removing one before it moves the index
    // down, so 2 becomes 1 when segment 0 goes.
    if (selectedIndex_ == segment) {
        selectedIndex_ = UISegmentedControlNoSegment;
    } else if (selectedIndex_ > segment) {
        --selectedIndex_;
    }
}

void UISegmentedControl::removeAllSegments() {
    for (auto& s : segments_) s.view->removeFromSuperview();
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
    // A negative width becomes 0, so the segment joins those sharing the remaining width.
    if (valid(segment)) segments_[static_cast<size_t>(segment)].width = std::max<CGFloat>(0, width);
    setNeedsLayout();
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
    // The asked segment has width 0 here, so `shared` is at least 1 and the division holds. In a
    // control 320 wide with widths 80, 0 and 0, the open segments get (320 - 80) / 2 = 120; fixed
    // widths wider than the control leave them 0.
    return std::max<CGFloat>(0, bounds().size.width - fixed) / shared;
}

void UISegmentedControl::setTitleTextAttributes(const TextAttributes& attributes, UIControlState state) {
    titleAttributes_[state] = attributes;
}

TextAttributes UISegmentedControl::titleTextAttributesForState(UIControlState state) const {
    // The state must match exactly; there is no falling back to the normal state's attributes.
    auto it = titleAttributes_.find(state);
    return it == titleAttributes_.end() ? TextAttributes{} : it->second;
}

void UISegmentedControl::layoutSubviews() {
    CGFloat x = 0;
    for (int i = 0; i < numberOfSegments(); ++i) {
        CGFloat width = widthForSegmentAtIndex(i);
        segments_[static_cast<size_t>(i)].view->setFrame(CGRectMake(x, 0, width, bounds().size.height));
        x += width;
    }
}

std::string UISegmentedControl::shownText(int index) const {
    if (auto image = imageForSegmentAtIndex(index)) return image->displayName();
    return titleForSegmentAtIndex(index);
}

bool UISegmentedControl::tapSegment(int index) {
    if (!valid(index) || !isTappable() || !isEnabledForSegmentAtIndex(index)) return false;
    // Handlers may drop the last outside reference to the control, and its members are still used
    // after they run.
    auto keep = shared_from_this();
    if (momentary_) {
        // Handlers can read which segment was tapped while they run; the selection is cleared once
        // they return.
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

void UISegmentedControl::describe(ScreenDescription& description) const {
    std::string line = "segments";
    for (int i = 0; i < numberOfSegments(); ++i) {
        std::string shown = quotedForDescription(shownText(i));
        line += " " + (i == selectedIndex_ ? "[" + shown + "]" : shown);
    }
    description.addLine(line + stateSuffix());
}
