#pragma once

#include <memory>
#include <string>

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "View-Models/MyTeachers/MyTeachersViewModel.h"

// The student's teachers ("我的老师"): a row per teacher in sections by first letter with the
// letter index; a tap opens the teacher's page.
class MyTeachersViewController : public KAVOTableViewController {
public:
    explicit MyTeachersViewController(std::shared_ptr<MyTeachersViewModel> viewModel);

    void viewDidLoad() override;
    std::shared_ptr<UITableViewCell> tableViewDequeueReusableCellWithIdentifier(
        UITableView& tableView, const std::string& identifier, const NSIndexPath& indexPath) override;
    void configureCell(UITableViewCell& cell, const NSIndexPath& indexPath, const Value& object) override;
    CGFloat tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableViewHeightForHeaderInSection(UITableView& tableView, int section) override;
    CGFloat tableViewHeightForFooterInSection(UITableView& tableView, int section) override;
    // Opens the teacher; the row stays selected.
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    std::string className() const override { return "MyTeachersViewController"; }
};
