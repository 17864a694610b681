#pragma once

#include <memory>

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "Platform/UIKit/UISearchBar.h"
#include "View-Models/Subscribe/SearchViewModel.h"
#include "Views/SearchView.h"

// The channel search ("查找订阅号"): the channels an empty keyword finds as soon as it has loaded,
// then those a search names, under "相关订阅", each row following or unfollowing its channel in
// place. The header's search bar opens the full-screen search; tapping a row opens nothing.
class SearchSubscribeViewController : public KAVOTableViewController, public UISearchBarDelegate {
public:
    explicit SearchSubscribeViewController(std::shared_ptr<SearchViewModel> viewModel)
        : KAVOTableViewController(std::move(viewModel)) {}

    std::shared_ptr<SearchViewModel> searchViewModel() const {
        return std::static_pointer_cast<SearchViewModel>(viewModel());
    }

    void viewDidLoad() override;
    std::shared_ptr<UITableViewCell> tableViewDequeueReusableCellWithIdentifier(
        UITableView& tableView, const std::string& identifier, const NSIndexPath& indexPath) override;
    void configureCell(UITableViewCell& cell, const NSIndexPath& indexPath, const Value& object) override;
    CGFloat tableViewHeightForHeaderInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, int section) override;
    CGFloat tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    bool searchBarShouldBeginEditing(UISearchBar& searchBar) override;

    std::shared_ptr<UISearchBar> searchBar;
    std::shared_ptr<SearchView> searchView;

    std::string className() const override { return "SearchSubscribeViewController"; }

protected:
    void viewDidFinishLoading() override;

private:
    void creatSearchView();
    void search(const std::string& keyword);
    void cancelSearch();
};
