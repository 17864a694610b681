/*
 * Puts the search overlay over a list when the header bar is tapped and brings the overlay's
 * outcome back into the list. SearchView::toggleOver gets search and cancelSearch as its
 * callbacks, and these end in the subclass's searchFor and reloadAfterCancelledSearch.
 * initTableHeader makes the bar that the other methods write to, so it has to run first.
 */
#include "Controllers/BaseClass/SearchHeaderListViewController.h"

#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UIScreen.h"
#include "Views/ListSearchHeader.h"

bool SearchHeaderListViewController::searchBarShouldBeginEditing(UISearchBar&) {
    SearchView::toggleOver(*this, searchView, *searchBar, &SearchHeaderListViewController::search,
                           &SearchHeaderListViewController::cancelSearch);
    // False keeps the bar itself from starting to edit, as the typing is done in the overlay.
    return false;
}

void SearchHeaderListViewController::search(const std::string& keyword) {
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
    searchBar->setText(keyword);
    searchFor(keyword);
}

void SearchHeaderListViewController::cancelSearch() {
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
    if (rowCount(viewModel()->dataSource.get()) > 0 && searchView && !searchView->searchBar->text().empty())
        return;
    searchBar->setText("");
    reloadAfterCancelledSearch();
}

void SearchHeaderListViewController::initTableHeader() {
    // shared_from_this needs a controller already held by a shared_ptr, so this cannot be called
    // from a constructor.
    searchBar = ListSearchHeader::install(*tableView(), searchHeaderFrame(),
                                          std::dynamic_pointer_cast<UISearchBarDelegate>(shared_from_this()));
}

CGRect SearchHeaderListViewController::searchHeaderFrame() const {
    return CGRectMake(0, 0, UIScreen::mainScreen().bounds().size.width, ListSearchHeader::kHeight);
}

void SearchHeaderListViewController::initEmptyNotice() {
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    backgroundView = std::make_shared<BacgroundLabelView>(
        CGRectMake(0, ListSearchHeader::kHeight, width, tableView()->frame().size.height));
    backgroundView->setHidden(true);
    tableView()->addSubview(backgroundView);
}
