#include "Platform/UIKit/UIPickerView.h"

#include <algorithm>

#include "Platform/UIKit/ScreenDescription.h"

namespace {

// One row of a wheel: its title is what a person reads and taps.
class PickerRow : public UIControl {
public:
    PickerRow(CGRect frame, std::string title) : UIControl(frame), title_(std::move(title)) {}

    std::string accessibilityLabel() const override { return title_; }
    bool describesSubviews() const override { return false; }
    void describe(ScreenDescription&) const override {}

    std::string className() const override { return "UIPickerTableViewCell"; }

private:
    std::string title_;
};

}  // namespace

CGFloat UIPickerViewDelegate::pickerViewWidthForComponent(UIPickerView& pickerView, int component) {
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
    if (row < 0 || row >= numberOfRowsInComponent(component)) return;
    wheels_[component].selected = row;
}

void UIPickerView::reloadAllComponents() {
    for (auto& wheel : wheels_) {
        for (auto& row : wheel.rows) row->removeFromSuperview();
    }
    auto source = dataSource_.lock();
    int components = source ? std::max(0, source->numberOfComponentsInPickerView(*this)) : 0;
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
    CGFloat x = wheels_[component].rows.empty() ? 0 : wheels_[component].rows.front()->frame().origin.x;
    CGFloat width = wheels_[component].rows.empty() ? bounds().size.width
                                                    : wheels_[component].rows.front()->frame().size.width;
    for (auto& row : wheels_[component].rows) row->removeFromSuperview();
    buildWheel(component, x, width);
}

void UIPickerView::buildWheel(int component, CGFloat x, CGFloat width) {
    Wheel& wheel = wheels_[component];
    wheel.rows.clear();
    auto source = dataSource_.lock();
    auto delegate = delegate_.lock();
    int count = source ? std::max(0, source->pickerViewNumberOfRowsInComponent(*this, component)) : 0;
    std::weak_ptr<UIPickerView> weak = std::static_pointer_cast<UIPickerView>(shared_from_this());
    for (int index = 0; index < count; ++index) {
        std::string title =
            delegate ? delegate->pickerViewTitleForRow(*this, index, component).value_or("") : "";
        auto row = std::make_shared<PickerRow>(CGRectMake(x, index * kRowHeight, width, kRowHeight), title);
        row->addTarget(
            nullptr,
            [weak, index, component](const auto&) {
                if (auto picker = weak.lock()) picker->rowTapped(index, component);
            },
            UIControlEventTouchUpInside);
        addSubview(row);
        wheel.rows.push_back(row);
    }
    if (wheel.selected >= count) wheel.selected = count - 1;
    if (wheel.selected < 0 && count > 0) wheel.selected = 0;
}

void UIPickerView::rowTapped(int row, int component) {
    selectRow(row, component, true);
    if (auto delegate = delegate_.lock()) delegate->pickerViewDidSelectRow(*this, row, component);
}

void UIPickerView::describe(ScreenDescription& description) const {
    description.addLine("picker");
    description.indent();
    for (const Wheel& wheel : wheels_) {
        for (size_t index = 0; index < wheel.rows.size(); ++index) {
            std::string line = "wheel row " + quotedForDescription(wheel.rows[index]->accessibilityLabel());
            if (static_cast<int>(index) == wheel.selected) line += " selected";
            description.addLine(line);
        }
    }
    description.outdent();
}
