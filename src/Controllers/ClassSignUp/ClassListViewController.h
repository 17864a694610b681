#pragma once

#include <memory>
#include <string>

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "Platform/UIKit/UIAlertView.h"
#include "Platform/UIKit/UIButton.h"
#include "View-Models/ClassSignUp/ClassListViewModel.h"

// The classes of one subject in a timetable slot, presented over the result. A card chooses its
// class for the slot, or takes the choice back when it was the chosen one; replacing a class of
// another subject asks first.
class ClassListViewController : public KAVOTableViewController, public UIAlertViewDelegate {
public:
    explicit ClassListViewController(std::shared_ptr<ClassListViewModel> viewModel)
        : KAVOTableViewController(std::move(viewModel)) {}

    std::shared_ptr<ClassListViewModel> viewModel() const {
        return std::static_pointer_cast<ClassListViewModel>(KAVOViewController::viewModel());
    }

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    std::shared_ptr<UITableViewCell> tableViewDequeueReusableCellWithIdentifier(
        UITableView& tableView, const std::string& identifier, const NSIndexPath& indexPath) override;
    void configureCell(UITableViewCell& cell, const NSIndexPath& indexPath, const Value& object) override;
    CGFloat tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableViewHeightForHeaderInSection(UITableView& tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void alertViewClickedButtonAtIndex(UIAlertView& alertView, long buttonIndex) override;

    std::shared_ptr<UIButton> cancelButton;
    NSIndexPath currentIndexPath;

    std::string className() const override { return "ClassListViewController"; }

private:
    void choose(const Value& offered);
    void close();
};
