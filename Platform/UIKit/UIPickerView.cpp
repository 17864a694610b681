/*
 * Builds one scroll view per component, fills it with tappable rows from the data source and
 * delegate, and keeps each wheel's selected row and scroll offset in step. Reloads go through
 * buildWheel(), which ends by turning the wheel to its selection. Drags arrive at
 * wheelCameToRest() and taps at rowTapped(); both store the new row before telling the delegate.
 * The picker needs shared ownership before it builds a wheel, because the callbacks hold weak
 * references to it.
 */
#include "Platform/UIKit/UIPickerView.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "Platform/UIKit/ScreenDescription.h"

namespace {

// One row of a wheel: its title is what a person reads and taps.
class PickerRow : public UIControl {
public:
    PickerRow(CGRect frame, std::string title) : UIControl(frame), title_(std::move(title)) {}

    std::string accessibilityLabel() const override { return title_; }
    // Rows write nothing themselves: the picker's describe() prints them, as only it knows which
    // are in view and which is selected.
    bool describesSubviews() const override { return false; }
    void describe(ScreenDescription&) const override {}

    std::string className() const override { return "UIPickerTableViewCell"; }

private:
    std::string title_;
};

// The turning part of one wheel: its rows scroll past the middle of the picker, and it tells
// when a person's drag has let it come to rest.
class WheelTurning : public UIScrollView, public UIScrollViewDelegate {
public:
    WheelTurning(CGRect frame, std::function<void()> cameToRest)
        : UIScrollView(frame), cameToRest_(std::move(cameToRest)) {}

    void scrollViewDidEndDragging(UIScrollView&, bool decelerate) override {
        // With deceleration to come the wheel is still moving, so the report waits for
        // scrollViewDidEndDecelerating().
        if (!decelerate) cameToRest_();
    }
    void scrollViewDidEndDecelerating(UIScrollView&) override { cameToRest_(); }

    std::string className() const override { return "UIPickerTableView"; }

private:
    std::function<void()> cameToRest_;
};

}  // namespace

CGFloat UIPickerViewDelegate::pickerViewWidthForComponent(UIPickerView& pickerView, int component) {
    // At least 1, so that a picker without components does not divide by zero.
    int count = std::max(1, pickerView.numberOfComponents());
    (void)component;
    return pickerView.bounds().size.width / count;
}

int UIPickerView::numberOfRowsInComponent(int component) const {
    if (component < 0 || component >= numberOfComponents()) return 0;
    return static_cast<int>(wheels_[component].rows.size());
}

int UIPickerView::selectedRowInComponent(int component) const {
    if (component < 0 || component >= numberOfComponents()) return -1;
    return wheels_[component].selected;
}

void UIPickerView::selectRow(int row, int component, bool) {
    // Also covers a bad component, for which the row count is 0.
    if (row < 0 || row >= numberOfRowsInComponent(component)) return;
    wheels_[component].selected = row;
    turnToSelected(component);
}

void UIPickerView::reloadAllComponents() {
    for (auto& wheel : wheels_) {
        if (wheel.turning) wheel.turning->removeFromSuperview();
    }
    auto source = dataSource_.lock();
    int components = source ? std::max(0, source->numberOfComponentsInPickerView(*this)) : 0;
    // The old wheels are kept aside so their selections can be carried over. wheels_ gets its new
    // size before the delegate is asked for widths, since the default width divides by
    // numberOfComponents(): a 320-point picker with two components gives 160 each.
    std::vector<Wheel> previous = std::move(wheels_);
    wheels_.assign(components, Wheel{});
    for (int component = 0; component < components && component < static_cast<int>(previous.size());
         ++component)
        wheels_[component].selected = previous[component].selected;
    CGFloat x = 0;
    for (int component = 0; component < components; ++component) {
        auto delegate = delegate_.lock();
        CGFloat width = delegate ? delegate->pickerViewWidthForComponent(*this, component)
                                 : bounds().size.width / components;
        buildWheel(component, x, width);
        x += width;
    }
}

void UIPickerView::reloadComponent(int component) {
    if (component < 0 || component >= numberOfComponents()) return;
    // The new wheel takes over the old one's x and width; the delegate is not asked for a width
    // again, so the neighbouring wheels stay in place.
    CGRect frame = wheels_[component].turning->frame();
    wheels_[component].turning->removeFromSuperview();
    buildWheel(component, frame.origin.x, frame.size.width);
}

void UIPickerView::buildWheel(int component, CGFloat x, CGFloat width) {
    Wheel& wheel = wheels_[component];
    wheel.rows.clear();
    auto source = dataSource_.lock();
    auto delegate = delegate_.lock();
    int count = source ? std::max(0, source->pickerViewNumberOfRowsInComponent(*this, component)) : 0;
    // The picker owns the wheels and rows that hold these callbacks, so a strong capture would be
    // a cycle.
    std::weak_ptr<UIPickerView> weak = std::static_pointer_cast<UIPickerView>(shared_from_this());
    CGFloat height = bounds().size.height;
    auto turning = std::make_shared<WheelTurning>(CGRectMake(x, 0, width, height), [weak, component] {
        if (auto picker = weak.lock()) picker->wheelCameToRest(component);
    });
    // The wheel is its own scroll delegate, which is how the end of a drag reaches cameToRest_.
    turning->setDelegate(std::static_pointer_cast<UIScrollViewDelegate>(turning));
    turning->setClipsToBounds(true);
    turning->setShowsVerticalScrollIndicator(false);
    turning->setAlwaysBounceVertical(true);
    // The first and the last row can each be turned to the middle.
    CGFloat margin = std::max<CGFloat>(0, (height - kRowHeight) / 2);
    turning->setContentInset({margin, 0, margin, 0});
    turning->setContentSize({width, count * kRowHeight});
    for (int index = 0; index < count; ++index) {
        std::string title =
            delegate ? delegate->pickerViewTitleForRow(*this, index, component).value_or("") : "";
        auto row = std::make_shared<PickerRow>(CGRectMake(0, index * kRowHeight, width, kRowHeight), title);
        row->addTarget(
            nullptr,
            [weak, index, component](const auto&) {
                if (auto picker = weak.lock()) picker->rowTapped(index, component);
            },
            UIControlEventTouchUpInside);
        turning->addSubview(row);
        wheel.rows.push_back(row);
    }
    addSubview(turning);
    wheel.turning = turning;
    // Fits a kept selection to the new count: row 5 of a wheel now 3 rows long becomes 2, and an
    // empty wheel gets -1. The next line picks the first row when nothing was selected. The
    // delegate is not told of either change.
    if (wheel.selected >= count) wheel.selected = count - 1;
    if (wheel.selected < 0 && count > 0) wheel.selected = 0;
    turnToSelected(component);
}

void UIPickerView::turnToSelected(int component) {
    Wheel& wheel = wheels_[component];
    if (!wheel.turning) return;
    CGFloat x = wheel.turning->contentOffset().x;
    // The top inset is half the height left over by one row, so subtracting it centres the row. At
    // height 216 the inset is (216 - 27) / 2 = 94.5, and row 2 needs the offset 2 * 27 - 94.5 =
    // -40.5. The max treats -1, no selection, as row 0.
    wheel.turning->setContentOffset({x, std::max(0, wheel.selected) * kRowHeight - wheel.turning->contentInset().top});
}

void UIPickerView::wheelCameToRest(int component) {
    Wheel& wheel = wheels_[component];
    int count = static_cast<int>(wheel.rows.size());
    if (count == 0) return;
    CGFloat middle = wheel.turning->contentOffset().y + wheel.turning->contentInset().top;
    // Reverses the sum in turnToSelected() and rounds to the nearest row: offset -30 with inset
    // 94.5 gives 64.5 / 27, about 2.4, so row 2. The clamp handles a wheel pulled past either end.
    int row = std::clamp(static_cast<int>(std::lround(middle / kRowHeight)), 0, count - 1);
    bool changed = row != wheel.selected;
    wheel.selected = row;
    // Snaps even when the row is unchanged, as the drag may have stopped between rows. The
    // delegate, called last, finds the wheel already settled.
    turnToSelected(component);
    if (!changed) return;
    if (auto delegate = delegate_.lock()) delegate->pickerViewDidSelectRow(*this, row, component);
}

void UIPickerView::rowTapped(int row, int component) {
    if (row == wheels_[component].selected) return;
    // selectRow() does not tell the delegate, so the call after it is the only report of the tap.
    selectRow(row, component, true);
    if (auto delegate = delegate_.lock()) delegate->pickerViewDidSelectRow(*this, row, component);
}

bool UIPickerView::rowInView(const Wheel& wheel, int row) const {
    const auto& view = wheel.rows[row];
    // Converting to the picker's coordinates takes the scroll offset into account. A partly
    // visible row counts: at height 216 the selected row starts at 94.5, and the fourth row above
    // it, from -13.5 to 13.5, is still listed.
    return CGRectIntersectsRect(view->convertRectToView(view->bounds(), this), bounds());
}

void UIPickerView::describe(ScreenDescription& description) const {
    description.addLine("picker");
    description.indent();
    for (const Wheel& wheel : wheels_) {
        for (size_t index = 0; index < wheel.rows.size(); ++index) {
            if (!rowInView(wheel, static_cast<int>(index))) continue;
            std::string line = "wheel row " + quotedForDescription(wheel.rows[index]->accessibilityLabel());
            if (static_cast<int>(index) == wheel.selected) line += " selected";
            description.addLine(line);
        }
    }
    description.outdent();
}
