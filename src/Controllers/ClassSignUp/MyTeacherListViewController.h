#pragma once

#include <memory>
#include <string>

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "View-Models/ClassSignUp/MyTeacherListViewModel.h"

// The teacher picker: the student's teachers under their first letters, with the letter index;
// a teacher opens that teacher's classes. The list loads as soon as the screen is made.
class MyTeacherListViewController : public KAVOTableViewController {
public:
    explicit MyTeacherListViewController(std::shared_ptr<MyTeacherListViewModel> viewModel);

    std::shared_ptr<MyTeacherListViewModel> viewModel() const {
        return std::static_pointer_cast<MyTeacherListViewModel>(KAVOViewController::viewModel());
    }

    void viewDidLoad() override;
    void bindViewModel() override;

    std::shared_ptr<UITableViewCell> tableViewDequeueReusableCellWithIdentifier(
        UITableView& tableView, const std::string& identifier, const NSIndexPath& indexPath) override;
    void configureCell(UITableViewCell& cell, const NSIndexPath& indexPath, const Value& object) override;
    CGFloat tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableViewHeightForHeaderInSection(UITableView& tableView, int section) override;
    CGFloat tableViewHeightForFooterInSection(UITableView& tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    std::string className() const override { return "MyTeacherListViewController"; }
};
