#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "Platform/UIKit/UISearchBar.h"
#include "Views/BacgroundLabelView.h"
#include "Views/SearchView.h"

// Base of the server-paged lists with a search header (a class's materials, the favourites):
// pull-down asks for page 1, load-more for the next page, a search asks page 1 of the names that
// hold its text, the loading cover shows while an empty list loads, and a notice while the list
// has no rows. A subclass names the page command and the request model's page and name fields.
class PagedSearchListViewController : public KAVOTableViewController, public UISearchBarDelegate {
public:
    // `emptyTip` is the notice's text; with `tipBeforeLoad` false it is written only once a load
    // has left the list empty.
    PagedSearchListViewController(std::shared_ptr<KAVOTableViewModel> viewModel, std::string emptyTip,
                                  bool tipBeforeLoad);

    void viewDidLoad() override;
    // The navigation bar is opaque over these lists.
    void viewWillAppear(bool animated) override;
    bool searchBarShouldBeginEditing(UISearchBar& searchBar) override;
    // Each item is a section of its own; these space the rows.
    CGFloat tableViewHeightForHeaderInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, int section) override;
    CGFloat tableViewHeightForFooterInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, int section) override;

    std::shared_ptr<UISearchBar> searchBar;
    std::shared_ptr<SearchView> searchView;
    // The empty-list notice.
    std::shared_ptr<BacgroundLabelView> backgroundView;

    void search(const std::string& keyword);
    void cancelSearch();

protected:
    virtual Command& pageCommand() = 0;
    // The request model the command is executed with, and its page number and name fields.
    virtual Value pageRequest() = 0;
    virtual std::optional<std::string>& pageIndex() = 0;
    virtual std::optional<std::string>& searchName() = 0;

    void requestPage(const std::string& page);

private:
    void initTableHeader();
    void installFooter();
    void followLoading();

    std::string emptyTip_;
    bool tipBeforeLoad_;
};
