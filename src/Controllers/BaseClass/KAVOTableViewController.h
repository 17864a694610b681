#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Controllers/BaseClass/KAVOViewController.h"
#include "Platform/ListViews/EmptyDataSet.h"
#include "Platform/UIKit/UITableView.h"
#include "View-Models/BaseClass/KAVOTableViewModel.h"
#include "Views/EmptyListStyle.h"

// Base of every list screen: a table that shows its view model's sections and reloads when they
// change, headers and a side index from the section titles, selection through the view model's
// command, the framework's load-more, and one empty-data view that shows while the list has no
// rows, looking as `emptyListStyle` says.
//
// Lists fill their rows by overriding tableViewDequeueReusableCellWithIdentifier() and
// configureCell(), and add their own row heights, headers and refresh controls.
class KAVOTableViewController : public KAVOViewController,
                                public UITableViewDataSource,
                                public UITableViewDelegate,
                                public EmptyDataSetSource,
                                public EmptyDataSetDelegate {
public:
    explicit KAVOTableViewController(std::shared_ptr<KAVOTableViewModel> viewModel);

    std::shared_ptr<KAVOTableViewModel> viewModel() const {
        return std::static_pointer_cast<KAVOTableViewModel>(KAVOViewController::viewModel());
    }
    // The screen's main view when that is a table.
    std::shared_ptr<UITableView> tableView() const { return tableView_.lock(); }

    void loadView() override;
    void setView(std::shared_ptr<UIView> view) override;
    void viewDidLoad() override;
    void bindViewModel() override;
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override;

    virtual std::shared_ptr<UITableViewCell> tableViewDequeueReusableCellWithIdentifier(
        UITableView& tableView, const std::string& identifier, const NSIndexPath& indexPath);
    // Fills a row's cell with its item; the base leaves it as it is.
    virtual void configureCell(UITableViewCell& cell, const NSIndexPath& indexPath, const Value& object);

    int numberOfSectionsInTableView(UITableView& tableView) override;
    int tableViewNumberOfRowsInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    std::optional<std::string> tableViewTitleForHeaderInSection(UITableView& tableView, int section) override;
    std::vector<std::string> sectionIndexTitlesForTableView(UITableView& tableView) override;
    int tableViewSectionForSectionIndexTitle(UITableView& tableView, const std::string& title,
                                             int index) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    std::string titleForEmptyDataSet(UIScrollView& scrollView) final;
    UIImagePtr imageForEmptyDataSet(UIScrollView& scrollView) final;
    std::optional<UIFont> titleFontForEmptyDataSet(UIScrollView& scrollView) final;
    UIColor backgroundColorForEmptyDataSet(UIScrollView& scrollView) final;
    CGFloat verticalOffsetForEmptyDataSet(UIScrollView& scrollView) final;
    // While the view model finds no rows and no notice of the list's own shows.
    bool emptyDataSetShouldDisplay(UIScrollView& scrollView) override;
    bool emptyDataSetShouldAllowScroll(UIScrollView& scrollView) final;

    // Set before the view loads, or reload the empty state after a change.
    EmptyListStyle emptyListStyle;

    std::string className() const override { return "KAVOTableViewController"; }

protected:
    // After the bindings, asks for page 1 when the view model wanted it at creation.
    void viewDidFinishLoading() override;
    // Asks the empty-data view again whether and how it shows.
    void reloadEmptyState();
    // Shows or hides an empty-list notice of the list's own; the empty-data view gives way to it.
    // After a failed load it stays hidden, whatever `shown` says.
    void showEmptyNotice(const std::shared_ptr<UIView>& notice, bool shown);

private:
    void loadMore();

    std::weak_ptr<UITableView> tableView_;
    bool requestsFirstPageOnLoad_;
    // The latest page request; one at a time, so each takes the place of the one before.
    SerialDisposable loadMoreSubscription_;
    std::vector<std::weak_ptr<UIView>> emptyNotices_;
};
