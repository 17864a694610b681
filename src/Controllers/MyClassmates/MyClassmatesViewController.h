#pragma once

#include <memory>
#include <string>

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "Platform/UIKit/UISearchBar.h"
#include "View-Models/MyClassmates/MyClassmatesViewModel.h"
#include "Views/SearchView.h"

// The student's classmates by first letter under a search bar; a tap opens a private chat. The
// list is asked for when the screen is made, on pull-down, and when a search is cancelled
// without anything to keep.
class MyClassmatesViewController : public KAVOTableViewController, public UISearchBarDelegate {
public:
    explicit MyClassmatesViewController(std::shared_ptr<MyClassmatesViewModel> viewModel);

    std::shared_ptr<MyClassmatesViewModel> viewModel() const {
        return std::static_pointer_cast<MyClassmatesViewModel>(KAVOTableViewController::viewModel());
    }

    void viewDidLoad() override;
    void bindViewModel() override;
    std::shared_ptr<UITableViewCell> tableViewDequeueReusableCellWithIdentifier(
        UITableView& tableView, const std::string& identifier, const NSIndexPath& indexPath) override;
    void configureCell(UITableViewCell& cell, const NSIndexPath& indexPath, const Value& object) override;
    CGFloat tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    // The header's bar never takes typing itself: it opens the search overlay instead.
    bool searchBarShouldBeginEditing(UISearchBar& searchBar) override;

    std::shared_ptr<UISearchBar> searchBar;
    // Made on the first search.
    std::shared_ptr<SearchView> searchView;

    std::string className() const override { return "MyClassmatesViewController"; }

private:
    void initTableHeader();
    void search(const std::string& keyword);
    void cancelSearch();
};
