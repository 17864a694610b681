#pragma once

#include <memory>
#include <string>

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "Platform/UIKit/UISearchBar.h"
#include "View-Models/ClassSignUp/AddressAreaChooseViewModel.h"
#include "Views/SearchView.h"

// The campus picker: the campuses by first letter with a search bar in the header that opens a
// full-screen search overlay; a row chooses its campus.
class AddressAreaChooseViewController : public KAVOTableViewController, public UISearchBarDelegate {
public:
    explicit AddressAreaChooseViewController(std::shared_ptr<AddressAreaChooseViewModel> viewModel);

    std::shared_ptr<AddressAreaChooseViewModel> viewModel() const {
        return std::static_pointer_cast<AddressAreaChooseViewModel>(KAVOViewController::viewModel());
    }

    void viewDidLoad() override;

    void configureCell(UITableViewCell& cell, const NSIndexPath& indexPath, const Value& object) override;
    CGFloat tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableViewHeightForHeaderInSection(UITableView& tableView, int section) override;
    CGFloat tableViewHeightForFooterInSection(UITableView& tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> tableViewDequeueReusableCellWithIdentifier(
        UITableView& tableView, const std::string& identifier, const NSIndexPath& indexPath) override;

    // The header bar never takes the keyboard: touching it opens the search overlay.
    bool searchBarShouldBeginEditing(UISearchBar& searchBar) override;

    std::shared_ptr<UISearchBar> searchBar;
    std::shared_ptr<SearchView> searchView;

    std::string className() const override { return "AddressAreaChooseViewController"; }

private:
    void searched(const std::string& text);
    void cancelled();
};
