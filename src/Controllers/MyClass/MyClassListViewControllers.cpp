/*
 * Fills a table with class cards from a view model whose request goes out in the constructor,
 * before the view is loaded. Once the table exists, viewDidLoad subscribes to the request's
 * running state, and loadingChanged turns that into a spinner or, at the end, into the rows or the
 * empty text. Cells and row heights are both worked out from the class at the same index path. A
 * tap goes back to the view model as an index path.
 */
#include "Controllers/MyClass/MyClassListViewControllers.h"

#include "Categories/ScrollViewUtil.h"
#include "Models/Classes/MyClassModel.h"
#include "Platform/UIKit/UIScreen.h"
#include "Utils/KAVOHudUtils.h"
#include "Views/MyClassTableViewCell.h"

namespace {

// Below the translucent navigation bar.
constexpr CGFloat kClassListBarHeight = 64;

std::shared_ptr<UIView> clearView() {
    auto view = std::make_shared<UIView>();
    view->setBackgroundColor(UIColor::clearColor());
    return view;
}

}  // namespace

// The base gets a copy of the pointer, so the parameter can still be used in the body. The view
// model's own status is the argument of the request, which lets one class serve lists of different
// statuses.
MyClassListViewController::MyClassListViewController(std::shared_ptr<MyClassListViewModel> viewModel)
    : KAVOTableViewController(viewModel) {
    viewModel->requestDataCommand->execute(viewModel->status());
}

void MyClassListViewController::viewDidLoad() {
    KAVOTableViewController::viewDidLoad();
    auto table = tableView();
    // The inset moves the resting position to -64, so the offset has to be set with it: at offset
    // 0 the first 64 points of the list would lie under the bar.
    addBarInsets(*table, {kClassListBarHeight, 0, 0, 0});
    table->setContentOffset({0, -kClassListBarHeight});
    table->registerClass<MyClassTableViewCell>(MyClassTableViewCell::kIdentifier);
    table->setBackgroundColor(UIColor::colorWithRed(236 / 255.0, 236 / 255.0, 236 / 255.0, 1));
    placeholder = std::make_shared<BacgroundLabelView>(
        CGRect{{0, 0}, {UIScreen::mainScreen().bounds().size.width, table->frame().size.height}});
    placeholder->setHidden(true);
    table->addSubview(placeholder);
    // shared_from_this needs a screen already owned by a shared_ptr, so this subscription cannot
    // move into the constructor. The weak pointer keeps the screen's own disposeBag from holding
    // the screen alive.
    std::weak_ptr<MyClassListViewController> weak =
        std::static_pointer_cast<MyClassListViewController>(shared_from_this());
    disposeBag.add(viewModel()->requestDataCommand->executing().subscribeNext([weak](bool executing) {
        if (auto self = weak.lock()) self->loadingChanged(executing);
    }));
}

void MyClassListViewController::loadingChanged(bool executing) {
    if (executing) {
        KAVOHudUtils::shareInstance().toggleLoadingInView(view());
        return;
    }
    KAVOHudUtils::shareInstance().hideLoadingInView(view());
    // No data source at all (nothing arrived) shows nothing; an empty one shows the text.
    const auto& sections = viewModel()->dataSource.get();
    // Only a list without sections counts as empty; one section without rows would not bring up
    // the text.
    bool empty = sections && sections->empty();
    if (empty) placeholder->setTipString("暂无班级");
    showEmptyNotice(placeholder, empty);
}

std::shared_ptr<UITableViewCell> MyClassListViewController::tableViewDequeueReusableCellWithIdentifier(
    UITableView& tableView, const std::string&, const NSIndexPath& indexPath) {
    return tableView.dequeueReusableCellWithIdentifier(MyClassTableViewCell::kIdentifier, indexPath);
}

void MyClassListViewController::configureCell(UITableViewCell& cell, const NSIndexPath&,
                                              const Value& object) {
    cell.setSelectionStyle(UITableViewCellSelectionStyle::None);
    if (auto schoolClass = object.objectAs<MyClassModel>())
        static_cast<MyClassTableViewCell&>(cell).setMyClassModel(*schoolClass);
}

CGFloat MyClassListViewController::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                    const NSIndexPath& indexPath) {
    auto schoolClass = itemAt(viewModel()->dataSource.get(), indexPath).objectAs<MyClassModel>();
    if (!schoolClass) return 120;
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    // On a screen 320 points wide the two text widths are 242 and 218.
    return MyClassTableViewCell::rowHeight(schoolClass->name.value_or(""),
                                           schoolClass->printAddress.value_or(""),
                                           schoolClass->printTime.value_or(""), width - 78, width - 102, 120);
}

// With the footer's 1 point this leaves 8 points between the rows of neighbouring sections.
CGFloat MyClassListViewController::tableViewHeightForHeaderInSection(UITableView&, int) {
    return 7;
}

CGFloat MyClassListViewController::tableViewHeightForFooterInSection(UITableView&, int) {
    return 1;
}

std::shared_ptr<UIView> MyClassListViewController::tableViewViewForHeaderInSection(UITableView&, int) {
    return std::make_shared<UIView>();
}

std::shared_ptr<UIView> MyClassListViewController::tableViewViewForFooterInSection(UITableView&, int) {
    return clearView();
}

void MyClassListViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    viewModel()->didSelectCommand->execute(indexPathValue(indexPath));
}
