#pragma once

#include <memory>
#include <optional>

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "Models/Records/AccountRecord.h"
#include "Platform/UIKit/UISearchBar.h"
#include "View-Models/BaseClass/StudyListViewModel.h"
#include "Views/BacgroundLabelView.h"
#include "Views/IncreasedView.h"
#include "Views/ListUniversalTableViewCell.h"
#include "Views/PopView.h"
#include "Views/SearchView.h"

class ViewInteractiveModel;

// Base of the cached study list screens (resources, videos): the newest stored rows at once, then
// the server's first page (for an account without a student code, the followed files), pull-down
// to refresh and load-more at the end, each item in the shared row. A subject menu ("筛选") and a
// search narrow it; an empty list offers binding a student code or finding channels. A subclass
// opens a tapped item; coming back writes the opened item's counters into its row.
class StudyListViewController : public KAVOTableViewController,
                                public UISearchBarDelegate,
                                public ItemListScreen {
public:
    explicit StudyListViewController(std::shared_ptr<StudyListViewModel> viewModel);

    std::shared_ptr<StudyListViewModel> studyListViewModel() const {
        return std::static_pointer_cast<StudyListViewModel>(viewModel());
    }

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    std::shared_ptr<UITableViewCell> tableViewDequeueReusableCellWithIdentifier(
        UITableView& tableView, const std::string& identifier, const NSIndexPath& indexPath) override;
    void configureCell(UITableViewCell& cell, const NSIndexPath& indexPath, const Value& object) override;
    CGFloat tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    bool searchBarShouldBeginEditing(UISearchBar& searchBar) override;

    void showMaskView();
    void selectSubject(const std::string& subject);
    std::string itemListClassName() const override { return className(); }

    // The signed-in account as the screen was made.
    AccountRecord::Ptr user;
    std::shared_ptr<UISearchBar> searchBar;
    std::shared_ptr<SearchView> searchView;
    std::shared_ptr<PopView> popView;
    std::shared_ptr<UIImageView> views;
    std::shared_ptr<IncreasedView> increaseView;
    std::shared_ptr<BacgroundLabelView> backgroundView;
    // Set on leaving for the channel search; the list reloads when it comes back.
    bool flash = false;
    // After a search or a menu choice an empty list shows the plain label.
    bool isSearch = false;

protected:
    bool unbound() const;
    // Back on screen: the opened item's counters go into its row, and a list left for the channel
    // search reloads.
    void reappear();
    // Remembers the tapped row and the counters that travel with its item.
    void rememberOpened(const NSIndexPath& indexPath, const Value& item);
    // Copies the counters into the item; false for an item the list does not open.
    virtual bool copyCounters(const Value& item, const ViewInteractiveModel& counters) = 0;
    void pushLater(const KAVOViewModelPtr& viewModel);

private:
    void initNoDataView();
    void initTableHeader();
    void followProgress(Command& command, bool showsLoading);
    void requestFirstPage();
    void search(const std::string& keyword);
    void cancelSearch();
    void writeBackOpenedItem();
    void removeMarker();
};
