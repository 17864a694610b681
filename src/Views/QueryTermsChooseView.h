#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIPickerView.h"

// The bottom panel of the quarter and grade pickers: one wheel over a white area 250 points
// tall, with "取消" and "确定" in a bar over it. Turning the wheel to a row makes its entry the
// one confirm takes. Made with make(), which wires the wheel to the panel.
class QueryTermsChooseView : public UIView, public UIPickerViewDataSource, public UIPickerViewDelegate {
public:
    static std::shared_ptr<QueryTermsChooseView> make(CGRect frame, std::vector<std::string> entries);

    explicit QueryTermsChooseView(CGRect frame);

    void setDataSource(std::vector<std::string> entries);
    // The entry equal to `text` becomes the current one and its row is selected.
    void setDefaultSelected(const std::string& text);

    int numberOfComponentsInPickerView(UIPickerView& pickerView) override;
    int pickerViewNumberOfRowsInComponent(UIPickerView& pickerView, int component) override;
    std::optional<std::string> pickerViewTitleForRow(UIPickerView& pickerView, int row,
                                                     int component) override;
    CGFloat pickerViewWidthForComponent(UIPickerView& pickerView, int component) override;
    void pickerViewDidSelectRow(UIPickerView& pickerView, int row, int component) override;

    std::shared_ptr<UIPickerView> pickerView;
    std::shared_ptr<UIButton> cancelButton;
    std::shared_ptr<UIButton> confirmButton;
    std::vector<std::string> dataSource;
    std::string currentSelected;

    std::string className() const override { return "QueryTermsChooseView"; }

private:
    void initSubviews();
};
