#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Controllers/BaseClass/FilteredListViewController.h"
#include "Controllers/BaseClass/TestOpener.h"
#include "View-Models/Testing/TestOpening.h"
#include "View-Models/Testing/TestingViewModel.h"

// The test list: the newest stored tests at once (an account without a student code: its
// channels' tests from the server), then the server's first page; pull-down refreshes and
// load-more pages on, each test in its row with its state icon. A search and, with a student
// code, the subject menu narrow it. A tapped test opens by its state: the start pop-up with the
// paper's outline, a notice that it is over or that its report is not out yet, or its report;
// coming back writes the test page's counters into that row.
class TestingViewController : public FilteredListViewController {
public:
    explicit TestingViewController(std::shared_ptr<TestingViewModel> viewModel);

    std::shared_ptr<TestingViewModel> testingViewModel() const {
        return std::static_pointer_cast<TestingViewModel>(viewModel());
    }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> tableViewDequeueReusableCellWithIdentifier(
        UITableView& tableView, const std::string& identifier, const NSIndexPath& indexPath) override;
    void configureCell(UITableViewCell& cell, const NSIndexPath& indexPath, const Value& object) override;
    CGFloat tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableViewHeightForHeaderInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, int section) override;
    CGFloat tableViewHeightForFooterInSection(UITableView& tableView, int section) override;

    void selectSubject(const std::string& subject) override;

    // Opens a tapped test by its state; its pop-up, if any, is `testOpener.popup`.
    TestOpener testOpener;

    std::string className() const override { return "TestingViewController"; }

protected:
    const std::vector<std::string>& menuSubjects() const override { return testingViewModel()->subjects; }
    void searchFor(const std::string& keyword) override;
    void reloadAfterCancelledSearch() override;
    void reloadAfterChannelSearch() override;
    bool copyCounters(const Value& item, const ViewInteractiveModel& counters) override;

private:
    void followProgress(const std::shared_ptr<Command>& command, bool listRequest);
    void installFooter(const std::shared_ptr<Command>& command);
};
