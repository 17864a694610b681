/*
 * Shows a list of entries on a one-column wheel at the bottom of its frame and keeps the chosen
 * one in currentSelected. The panel is data source and delegate of its own wheel, which asks it
 * for rows and titles and reports each turn. currentSelected is empty until setDefaultSelected
 * finds a match or the wheel is turned. The setters use the wheel, so they may be called only on a
 * panel that came from make.
 */
#include "Views/QueryTermsChooseView.h"

#include <algorithm>

#include "Platform/UIKit/UIScreen.h"

namespace {

constexpr CGFloat kTermsPanelHeight = 250;
constexpr CGFloat kTermsBarHeight = 50;

std::shared_ptr<UIButton> termsBarButton(CGRect frame, const std::string& title) {
    auto button = std::make_shared<UIButton>(frame);
    button->setTitle(title, UIControlStateNormal);
    button->setTitleColor(UIColor::colorWithRed(0.35, 0.79, 0.68, 1), UIControlStateNormal);
    return button;
}

}  // namespace

QueryTermsChooseView::QueryTermsChooseView(CGRect frame) : UIView(frame) {}

std::shared_ptr<QueryTermsChooseView> QueryTermsChooseView::make(CGRect frame,
                                                                 std::vector<std::string> entries) {
    // The wiring needs shared_from_this(), which works only once a shared_ptr owns the panel, so
    // it cannot happen in the constructor. The entries go in first because initSubviews ends by
    // loading the wheel.
    auto panel = std::make_shared<QueryTermsChooseView>(frame);
    panel->dataSource = std::move(entries);
    panel->initSubviews();
    return panel;
}

void QueryTermsChooseView::initSubviews() {
    CGFloat width = bounds().size.width;
    // The white area sits at the bottom: in a frame 568 high it starts at 318. The bar takes its
    // top 50 points and the wheel the other 200.
    CGFloat top = bounds().size.height - kTermsPanelHeight;
    auto area = std::make_shared<UIView>(CGRectMake(0, top, width, kTermsPanelHeight));
    area->setBackgroundColor(UIColor::whiteColor());
    addSubview(area);
    cancelButton = termsBarButton(CGRectMake(15, (kTermsBarHeight - 20) / 2, 50, 20), "取消");
    confirmButton = termsBarButton(CGRectMake(width - 65, (kTermsBarHeight - 20) / 2, 50, 20), "确定");
    area->addSubview(cancelButton);
    area->addSubview(confirmButton);
    pickerView = std::make_shared<UIPickerView>(
        CGRectMake(0, kTermsBarHeight, width, kTermsPanelHeight - kTermsBarHeight));
    pickerView->setShowsSelectionIndicator(true);
    auto self = std::static_pointer_cast<QueryTermsChooseView>(shared_from_this());
    pickerView->setDataSource(std::static_pointer_cast<UIPickerViewDataSource>(self));
    pickerView->setDelegate(std::static_pointer_cast<UIPickerViewDelegate>(self));
    area->addSubview(pickerView);
    pickerView->reloadAllComponents();
}

void QueryTermsChooseView::setDataSource(std::vector<std::string> entries) {
    dataSource = std::move(entries);
    pickerView->reloadAllComponents();
}

void QueryTermsChooseView::setDefaultSelected(const std::string& text) {
    // The first of several equal entries wins. Text that is not in the list leaves both the
    // current entry and the wheel's row unchanged.
    auto found = std::find(dataSource.begin(), dataSource.end(), text);
    if (found != dataSource.end()) {
        // UIPickerView does not report a row selected from code to its delegate, so the current
        // entry is set here as well.
        currentSelected = *found;
        pickerView->selectRow(static_cast<int>(found - dataSource.begin()), 0, true);
    }
    pickerView->reloadAllComponents();
}

int QueryTermsChooseView::numberOfComponentsInPickerView(UIPickerView&) {
    return 1;
}

int QueryTermsChooseView::pickerViewNumberOfRowsInComponent(UIPickerView&, int) {
    return static_cast<int>(dataSource.size());
}

std::optional<std::string> QueryTermsChooseView::pickerViewTitleForRow(UIPickerView&, int row, int) {
    // The size is cast to int so that a negative row compares as negative and is turned away, not
    // converted to a huge unsigned number.
    if (row < 0 || row >= static_cast<int>(dataSource.size())) return std::nullopt;
    return dataSource[row];
}

CGFloat QueryTermsChooseView::pickerViewWidthForComponent(UIPickerView&, int) {
    return UIScreen::mainScreen().bounds().size.width;
}

void QueryTermsChooseView::pickerViewDidSelectRow(UIPickerView&, int row, int) {
    if (row >= 0 && row < static_cast<int>(dataSource.size())) currentSelected = dataSource[row];
}
