#pragma once

#include <memory>

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "View-Models/Testing/TestingViewModel.h"

// The test list: the newest stored tests at once (an account without a student code: its
// channels' tests from the server), then the server's first page; pull-down refreshes and
// load-more pages on, each test in its row with its state icon.
class TestingViewController : public KAVOTableViewController {
public:
    explicit TestingViewController(std::shared_ptr<TestingViewModel> viewModel);

    std::shared_ptr<TestingViewModel> testingViewModel() const {
        return std::static_pointer_cast<TestingViewModel>(viewModel());
    }

    void viewDidLoad() override;
    std::shared_ptr<UITableViewCell> tableViewDequeueReusableCellWithIdentifier(
        UITableView& tableView, const std::string& identifier, const NSIndexPath& indexPath) override;
    void configureCell(UITableViewCell& cell, const NSIndexPath& indexPath, const Value& object) override;
    CGFloat tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    std::string className() const override { return "TestingViewController"; }
};
