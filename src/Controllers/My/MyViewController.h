#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "View-Models/My/MyViewModel.h"

// The user centre, the "我" tab of the home screen: the header row with the portrait, the name
// and the student code (or "未绑定学号"), then the entries the account's kind offers. The rows
// follow the account row each time the tab is shown and whenever the signed-in account changes.
class MyViewController : public KAVOTableViewController {
public:
    // The header is [portrait URL, name, detail]; an entry is [image name, title].
    using Row = std::vector<std::string>;

    explicit MyViewController(std::shared_ptr<MyViewModel> viewModel);

    std::shared_ptr<MyViewModel> viewModel() const {
        return std::static_pointer_cast<MyViewModel>(KAVOViewController::viewModel());
    }

    std::vector<std::vector<Row>> dataArr;
    // The account kind shown: 5 without a student code.
    int64_t type = 0;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // Rebuilds the rows from the current account row and reloads the table.
    void loadData();

    int numberOfSectionsInTableView(UITableView& tableView) override;
    int tableViewNumberOfRowsInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    CGFloat tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableViewHeightForHeaderInSection(UITableView& tableView, int section) override;
    CGFloat tableViewHeightForFooterInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    std::string className() const override { return "MyViewController"; }

private:
    void configureHeader(UITableViewCell& cell, const Row& row) const;

    NotificationObserver accountObserver_;
};
