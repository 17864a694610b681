#pragma once

#include <memory>
#include <optional>

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "Controllers/BaseClass/TestOpener.h"
#include "Models/Items/ViewInteractiveModel.h"
#include "View-Models/Subscribe/SubscribeDetailViewModel.h"
#include "View-Models/Testing/TestOpening.h"
#include "Views/ListUniversalTableViewCell.h"
#include "Views/SubscribeDetailHeaderView.h"

// The page of one channel ("订阅号"): a header with the channel's icon, name, followers and a
// description that opens and closes, then "全部资料", the channel's files ten to a page with
// pull-down refresh and load-more, tests in the test row and everything else in the shared row. A
// tapped file opens by its kind; coming back writes the opened file's counters into its row.
class SubscribeDetailViewController : public KAVOTableViewController, public ItemListScreen {
public:
    static constexpr int kCollapsed = 100;
    static constexpr int kExpanded = 200;

    explicit SubscribeDetailViewController(std::shared_ptr<SubscribeDetailViewModel> viewModel);

    std::shared_ptr<SubscribeDetailViewModel> subscribeDetailViewModel() const {
        return std::static_pointer_cast<SubscribeDetailViewModel>(viewModel());
    }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    std::shared_ptr<UITableViewCell> tableViewDequeueReusableCellWithIdentifier(
        UITableView& tableView, const std::string& identifier, const NSIndexPath& indexPath) override;
    void configureCell(UITableViewCell& cell, const NSIndexPath& indexPath, const Value& object) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableViewHeightForHeaderInSection(UITableView& tableView, int section) override;
    std::optional<std::string> tableViewTitleForHeaderInSection(UITableView& tableView, int section) override;
    CGFloat tableViewHeightForFooterInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, int section) override;

    std::string itemListClassName() const override { return className(); }

    std::shared_ptr<SubscribeDetailHeaderView> headerView;
    int count = kCollapsed;
    TestOpener testOpener;

    std::string className() const override { return "SubscribeDetailViewController"; }

private:
    void putRefreshFooter();
    void followLoading();
    // Opens or closes the description; the first section's header follows the header's height.
    void toggleDescription();
    void openTest(const OpenedTest& test);
    void writeBackOpenedFile();
};
