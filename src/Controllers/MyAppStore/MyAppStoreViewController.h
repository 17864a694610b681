/*
 * Declares a table screen that replaces the base's choice of cell, its configuration, the row
 * height and the reaction to a tap.
 */
#pragma once

#include <memory>
#include <string>

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "View-Models/MyAppStore/MyAppStoreViewModel.h"

// The school's other apps, one row each; a tapped row opens its app or its store page.
class MyAppStoreViewController : public KAVOTableViewController {
public:
    explicit MyAppStoreViewController(std::shared_ptr<MyAppStoreViewModel> viewModel);

    void viewDidLoad() override;
    // Overridden together with configureCell: the cell class chosen here is the one configureCell
    // casts to, so a change to one needs the other changed too.
    std::shared_ptr<UITableViewCell> tableViewDequeueReusableCellWithIdentifier(
        UITableView& tableView, const std::string& identifier, const NSIndexPath& indexPath) override;
    void configureCell(UITableViewCell& cell, const NSIndexPath& indexPath, const Value& object) override;
    CGFloat tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    std::string className() const override { return "MyAppStoreViewController"; }
};
