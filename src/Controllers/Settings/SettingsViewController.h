#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "Platform/UIKit/UIButton.h"
#include "View-Models/Settings/SettingsViewModel.h"

// The settings: FAQ; about (with the app's short version), feedback and the welcome pages; and
// the sign-out button under the list, which asks before it signs out.
class SettingsViewController : public KAVOTableViewController {
public:
    explicit SettingsViewController(std::shared_ptr<SettingsViewModel> viewModel);

    std::shared_ptr<SettingsViewModel> viewModel() const {
        return std::static_pointer_cast<SettingsViewModel>(KAVOViewController::viewModel());
    }

    // Sections of rows; each row's first element is its title.
    std::vector<std::vector<std::vector<std::string>>> dataArray;
    UIButtonPtr logoutButton;

    void viewDidLoad() override;
    void loadData();
    // Asks "是否确认退出当前账号？" before signing out.
    void logout();

    int numberOfSectionsInTableView(UITableView& tableView) override;
    int tableViewNumberOfRowsInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    CGFloat tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableViewHeightForHeaderInSection(UITableView& tableView, int section) override;
    CGFloat tableViewHeightForFooterInSection(UITableView& tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    std::string className() const override { return "SettingsViewController"; }
};
