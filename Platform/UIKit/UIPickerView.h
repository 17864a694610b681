#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/UIKit/UIControl.h"
#include "Platform/UIKit/UIScrollView.h"

class UIPickerView;

// What a picker asks for its rows; the picker is one wheel per component.
class UIPickerViewDataSource {
public:
    virtual ~UIPickerViewDataSource() = default;
    virtual int numberOfComponentsInPickerView(UIPickerView& pickerView) = 0;
    virtual int pickerViewNumberOfRowsInComponent(UIPickerView& pickerView, int component) = 0;
};

// What a picker asks and tells about its rows; all optional.
class UIPickerViewDelegate {
public:
    virtual ~UIPickerViewDelegate() = default;
    virtual std::optional<std::string> pickerViewTitleForRow(UIPickerView& pickerView, int row,
                                                             int component) {
        (void)pickerView, (void)row, (void)component;
        return std::nullopt;
    }
    virtual CGFloat pickerViewWidthForComponent(UIPickerView& pickerView, int component);
    virtual void pickerViewDidSelectRow(UIPickerView& pickerView, int row, int component) {
        (void)pickerView, (void)row, (void)component;
    }
};

// A spinning wheel of rows, headless. Each component is a wheel that turns in the picker's
// height: the selected row sits in the middle, under the selection indicator, with the rows
// around it in view above and below, and the others out of sight. A person turns a wheel by
// dragging it (it comes to rest on the row nearest the middle) or by tapping a row in view, which
// turns it to that row; either way the delegate hears of a row newly selected. selectRow() turns
// it without telling. Rows are asked for again on reload. The description lists the rows in
// view with the selected one marked.
//
//   picker->setDataSource(screen);
//   picker->setDelegate(screen);
//   picker->reloadAllComponents();
//   picker->selectRow(2, 0, true);
class UIPickerView : public UIView {
public:
    static constexpr CGFloat kRowHeight = 27;

    using UIView::UIView;

    std::shared_ptr<UIPickerViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<UIPickerViewDataSource> dataSource) {
        dataSource_ = std::move(dataSource);
    }
    std::shared_ptr<UIPickerViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<UIPickerViewDelegate> delegate) { delegate_ = std::move(delegate); }

    bool showsSelectionIndicator() const { return showsSelectionIndicator_; }
    void setShowsSelectionIndicator(bool shows) { showsSelectionIndicator_ = shows; }

    int numberOfComponents() const { return static_cast<int>(wheels_.size()); }
    int numberOfRowsInComponent(int component) const;
    // -1 for a wheel without rows.
    int selectedRowInComponent(int component) const;
    void selectRow(int row, int component, bool animated);
    void reloadAllComponents();
    void reloadComponent(int component);

    void describe(ScreenDescription& description) const override;

    std::string className() const override { return "UIPickerView"; }

private:
    struct Wheel {
        std::shared_ptr<UIScrollView> turning;
        std::vector<std::shared_ptr<UIControl>> rows;
        int selected = -1;
    };

    void buildWheel(int component, CGFloat x, CGFloat width);
    void turnToSelected(int component);
    void wheelCameToRest(int component);
    void rowTapped(int row, int component);
    bool rowInView(const Wheel& wheel, int row) const;

    std::weak_ptr<UIPickerViewDataSource> dataSource_;
    std::weak_ptr<UIPickerViewDelegate> delegate_;
    bool showsSelectionIndicator_ = false;
    std::vector<Wheel> wheels_;
};
