#pragma once

#include <memory>

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "Models/Items/ViewInteractiveModel.h"
#include "Platform/UIKit/PopupPresenter.h"
#include "View-Models/Testing/TestOpening.h"
#include "View-Models/Testing/TestingViewModel.h"

// The test list: the newest stored tests at once (an account without a student code: its
// channels' tests from the server), then the server's first page; pull-down refreshes and
// load-more pages on, each test in its row with its state icon. A tapped test opens by its state:
// the start pop-up with the paper's outline, a notice that it is over or that its report is not
// out yet, or its report; coming back writes the test page's counters into that row.
class TestingViewController : public KAVOTableViewController {
public:
    explicit TestingViewController(std::shared_ptr<TestingViewModel> viewModel);

    std::shared_ptr<TestingViewModel> testingViewModel() const {
        return std::static_pointer_cast<TestingViewModel>(viewModel());
    }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    // The opened row, its test and the counters its test page changes.
    std::optional<NSIndexPath> currentIndexPath;
    ObjectPtr openedItem;
    std::shared_ptr<ViewInteractiveModel> interactiveModel;
    // The pop-up shown, if any; a tap beside it hides it.
    std::shared_ptr<PopupPresenter> popup;
    std::shared_ptr<UITableViewCell> tableViewDequeueReusableCellWithIdentifier(
        UITableView& tableView, const std::string& identifier, const NSIndexPath& indexPath) override;
    void configureCell(UITableViewCell& cell, const NSIndexPath& indexPath, const Value& object) override;
    CGFloat tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    std::string className() const override { return "TestingViewController"; }

private:
    void showPopup(std::shared_ptr<UIView> pop);
    void hidePopup();
    void startTest(const OpenedTest& test, const std::string& paper, const std::string& count);
    void writeBackOpenedTest();
};
