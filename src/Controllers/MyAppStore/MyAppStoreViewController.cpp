/*
 * Shows the apps in rows of one cell class and passes a tap on to the cell itself. viewDidLoad
 * registers that class, the dequeue method asks for it, and configureCell relies on getting it.
 */
#include "Controllers/MyAppStore/MyAppStoreViewController.h"

#include "Views/MyAppStoreCell.h"

MyAppStoreViewController::MyAppStoreViewController(std::shared_ptr<MyAppStoreViewModel> viewModel)
    : KAVOTableViewController(std::move(viewModel)) {}

void MyAppStoreViewController::viewDidLoad() {
    KAVOTableViewController::viewDidLoad();
    auto table = tableView();
    // Must happen before the first row is dequeued, since the identifier is looked up among the
    // registered classes.
    table->registerClass<MyAppStoreCell>(MyAppStoreCell::kIdentifier);
    table->setSeparatorInset({0, 0, 0, 0});
}

std::shared_ptr<UITableViewCell> MyAppStoreViewController::tableViewDequeueReusableCellWithIdentifier(
    UITableView& tableView, const std::string&, const NSIndexPath& indexPath) {
    // The identifier passed in is ignored, so each row gets the registered class.
    return tableView.dequeueReusableCellWithIdentifier(MyAppStoreCell::kIdentifier, indexPath);
}

void MyAppStoreViewController::configureCell(UITableViewCell& cell, const NSIndexPath&, const Value& object) {
    // The unchecked cast holds because the dequeue method above asks for no other identifier.
    auto& row = static_cast<MyAppStoreCell&>(cell);
    row.bindObject(object);
    row.setSelectionStyle(UITableViewCellSelectionStyle::None);
}

CGFloat MyAppStoreViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return 91;
}

void MyAppStoreViewController::tableViewDidSelectRowAtIndexPath(UITableView& tableView,
                                                                const NSIndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    // A row that has no cell on screen yields null, and the tap then does nothing further.
    if (auto cell = std::dynamic_pointer_cast<MyAppStoreCell>(tableView.cellForRowAtIndexPath(indexPath)))
        cell->insatllOrOpenAction();
}
