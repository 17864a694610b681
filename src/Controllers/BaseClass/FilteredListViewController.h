#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Controllers/BaseClass/SearchHeaderListViewController.h"
#include "Models/Items/ViewInteractiveModel.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Views/IncreasedView.h"
#include "Views/ListUniversalTableViewCell.h"
#include "Views/PopView.h"

// The counters the pages opened from a list row may change, copied back into the row's item.
template <class Item>
void copyCommonCounters(Item& item, const ViewInteractiveModel& counters) {
    item.commentedCount = counters.commentCount;
    item.storedCount = counters.collectCount;
    item.praisedCount = counters.praisedCount;
    item.hasStored = counters.hasStored;
    item.hasPraised = counters.hasPraised;
}

// Base of the study hub's list screens (resources, videos, tests): the 48-point search header that
// opens the search overlay, the subject menu ("筛选") for an account with a student code, the
// empty-list notices (binding a student code or finding channels; "暂无内容" once a search or a
// menu choice was made), both offered by the account as it is now, and the opened item's
// counters written back into its row on return.
// A subclass says what a search, a menu choice and a return from the channel search load.
class FilteredListViewController : public SearchHeaderListViewController, public ItemListScreen {
public:
    explicit FilteredListViewController(std::shared_ptr<KAVOTableViewModel> viewModel);

    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;

    // Opens the subject menu, or closes the open one.
    void showMaskView();
    virtual void selectSubject(const std::string& subject) = 0;
    std::string itemListClassName() const override { return className(); }
    // Searches, and from then on an empty list shows the plain label.
    void search(const std::string& keyword) override;

    std::shared_ptr<PopView> popView;
    std::shared_ptr<UIImageView> views;
    std::shared_ptr<IncreasedView> increaseView;
    // Set on leaving for the channel search; the list reloads when it comes back.
    bool flash = false;
    // After a search or a menu choice an empty list shows the plain label.
    bool isSearch = false;

protected:
    bool unbound() const;
    // The notices, the menu button and the search header; called from viewDidLoad.
    void initListChrome();
    // The subject names the menu offers; "" is offered as "全部".
    virtual const std::vector<std::string>& menuSubjects() const = 0;
    // Loads the list again on return from the channel search.
    virtual void reloadAfterChannelSearch() = 0;
    // Shows the notice in play when the list is empty, hides it otherwise.
    void showEmptyState(bool empty);
    // Back on screen: the opened item's counters go into its row, and a list left for the channel
    // search reloads.
    void reappear();
    // Remembers the tapped row and the counters that travel with its item.
    void rememberOpened(const NSIndexPath& indexPath, const Value& item);
    // Copies the counters into the item; false for an item the list does not open.
    virtual bool copyCounters(const Value& item, const ViewInteractiveModel& counters) = 0;
    void pushLater(const KAVOViewModelPtr& viewModel);

private:
    // The notice of the account as it is now, hidden, not yet in the view.
    std::shared_ptr<IncreasedView> makeInvitation();
    // Puts the notice and the menu button of the account as it is now in place of the earlier
    // ones; the notice shows when the earlier one did.
    void followAccount();
    void installMenuButton();
    void writeBackOpenedItem();
    void removeMarker();
    void keepMenuInSight();

    NotificationObserver accountObserver_;
};
