/*
 * Declares one table screen for a list of classes and three subclasses that differ only in the
 * class name they report. Which classes a list shows is settled by the view model given to the
 * constructor, not by the subclass. The table overrides read that model's data source, while
 * loadingChanged follows its request and decides between spinner, rows and placeholder.
 */
#pragma once

#include <memory>
#include <string>

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "View-Models/MyClass/MyClassListViewModel.h"
#include "Views/BacgroundLabelView.h"

// One list of the student's classes: a card per class under the translucent bar, asked for as
// soon as the screen is made, "暂无班级" over an empty reply.
class MyClassListViewController : public KAVOTableViewController {
public:
    explicit MyClassListViewController(std::shared_ptr<MyClassListViewModel> viewModel);

    // Hides the base accessor to give the narrower type. The cast is unchecked and holds because
    // the constructor accepts no other kind of view model.
    std::shared_ptr<MyClassListViewModel> viewModel() const {
        return std::static_pointer_cast<MyClassListViewModel>(KAVOTableViewController::viewModel());
    }

    void viewDidLoad() override;
    std::shared_ptr<UITableViewCell> tableViewDequeueReusableCellWithIdentifier(
        UITableView& tableView, const std::string& identifier, const NSIndexPath& indexPath) override;
    void configureCell(UITableViewCell& cell, const NSIndexPath& indexPath, const Value& object) override;
    // Varies with the texts of the class in the row, with a fixed height when the row holds no
    // class.
    CGFloat tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableViewHeightForHeaderInSection(UITableView& tableView, int section) override;
    CGFloat tableViewHeightForFooterInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, int section) override;
    // Opens the class; the card keeps no selection to clear.
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    // The empty-list text.
    std::shared_ptr<BacgroundLabelView> placeholder;

    std::string className() const override { return "MyClassListViewController"; }

private:
    // Runs on changes of the request's running state and uses the placeholder, so viewDidLoad
    // makes that before it subscribes.
    void loadingChanged(bool executing);
};

// The inherited constructor sends the request here too.
class InClassViewController : public MyClassListViewController {
public:
    using MyClassListViewController::MyClassListViewController;
    std::string className() const override { return "InClassViewController"; }
};

class NoClassViewController : public MyClassListViewController {
public:
    using MyClassListViewController::MyClassListViewController;
    std::string className() const override { return "NoClassViewController"; }
};

class FinishedClassViewController : public MyClassListViewController {
public:
    using MyClassListViewController::MyClassListViewController;
    std::string className() const override { return "FinishedClassViewController"; }
};
