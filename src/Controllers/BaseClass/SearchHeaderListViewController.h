#pragma once

#include <memory>
#include <string>

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "Platform/UIKit/UISearchBar.h"
#include "Views/BacgroundLabelView.h"
#include "Views/SearchView.h"

// Base of the list screens under a search header: a tap on the header's bar opens the search
// overlay; a search shows its keyword in the bar, a cancelled one clears the bar unless a list
// with rows is left with text in the overlay; a notice below the header tells of an empty list.
// A subclass says what a search and a cancelled search load.
class SearchHeaderListViewController : public KAVOTableViewController, public UISearchBarDelegate {
public:
    using KAVOTableViewController::KAVOTableViewController;

    bool searchBarShouldBeginEditing(UISearchBar& searchBar) override;

    std::shared_ptr<UISearchBar> searchBar;
    std::shared_ptr<SearchView> searchView;
    // The empty-list notice, hidden until a subclass shows it.
    std::shared_ptr<BacgroundLabelView> backgroundView;

    virtual void search(const std::string& keyword);
    void cancelSearch();

protected:
    void initTableHeader();
    // Where the search header lies before the table lays it out: as wide as the screen.
    virtual CGRect searchHeaderFrame() const;
    void initEmptyNotice();
    // Loads the list for a keyword typed in the overlay, or after a cancelled search.
    virtual void searchFor(const std::string& keyword) = 0;
    virtual void reloadAfterCancelledSearch() = 0;
};
