#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "Platform/UIKit/NSAttributedString.h"
#include "Platform/UIKit/UIControl.h"
#include "Platform/UIKit/UIImage.h"

inline constexpr int UISegmentedControlNoSegment = -1;

// A row of segments of which one is selected. A person's tap on another segment selects it
// and fires Value Changed; a tap on the selected one does nothing (a momentary control fires
// every time and keeps no selection). Selecting from code fires nothing. Each segment is a
// subview named by its title, so a segment is found and tapped by its text.
// Its description line: `segments ["上课中"] "未开课" "已结课"`, the selected one in brackets.
class UISegmentedControl : public UIControl {
public:
    // A segment shows a title or a picture.
    using Item = std::variant<std::string, std::shared_ptr<UIImage>>;

    UISegmentedControl();
    explicit UISegmentedControl(const std::vector<Item>& items);

    int numberOfSegments() const { return static_cast<int>(segments_.size()); }
    int selectedSegmentIndex() const { return selectedIndex_; }
    // An index outside the segments (other than UISegmentedControlNoSegment) is ignored and logged.
    void setSelectedSegmentIndex(int index);
    bool isMomentary() const { return momentary_; }
    void setMomentary(bool momentary) { momentary_ = momentary; }

    std::string titleForSegmentAtIndex(int index) const;
    void setTitle(const std::string& title, int segment);
    std::shared_ptr<UIImage> imageForSegmentAtIndex(int index) const;
    void setImage(std::shared_ptr<UIImage> image, int segment);
    void insertSegmentWithTitle(const std::string& title, int segment, bool animated = false);
    void insertSegmentWithImage(std::shared_ptr<UIImage> image, int segment, bool animated = false);
    void removeSegmentAtIndex(int segment, bool animated = false);
    void removeAllSegments();
    void setEnabledForSegmentAtIndex(bool enabled, int segment);
    bool isEnabledForSegmentAtIndex(int segment) const;
    // 0 shares the remaining width equally.
    void setWidthForSegmentAtIndex(CGFloat width, int segment);
    CGFloat widthForSegmentAtIndex(int segment) const;

    void setTitleTextAttributes(const TextAttributes& attributes, UIControlState state);
    TextAttributes titleTextAttributesForState(UIControlState state) const;

    // A person's tap on a segment; false when it cannot be tapped.
    bool tapSegment(int index);

    void layoutSubviews() override;
    void describe(ScreenDescription& description) const override;

    std::string className() const override { return "UISegmentedControl"; }

private:
    class SegmentView;
    struct Segment {
        Item item;
        bool enabled = true;
        CGFloat width = 0;
        std::shared_ptr<SegmentView> view;
    };
    bool valid(int index) const { return index >= 0 && index < numberOfSegments(); }
    void insert(Item item, int segment);
    std::string shownText(int index) const;

    std::vector<Segment> segments_;
    int selectedIndex_ = UISegmentedControlNoSegment;
    bool momentary_ = false;
    std::map<unsigned, TextAttributes> titleAttributes_;
};

using UISegmentedControlPtr = std::shared_ptr<UISegmentedControl>;
