/*
 * Shows the campus list and drives its search through a separate overlay. Touching the header's
 * bar opens the overlay, whose two callbacks come back to searched and cancelled, and those run
 * the view model's search command. The header bar only mirrors the text in force and is never
 * typed into. Choosing a row passes its value to the confirm command after a bounds check against
 * the current data.
 */
#include "Controllers/ClassSignUp/AddressAreaChooseViewController.h"

#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UIScreen.h"
#include "Views/AddressAreaChooseTableViewCell.h"
#include "Views/ListSearchHeader.h"

namespace {

// Counts sections, not rows: a list whose only section is empty still passes.
bool hasRows(const std::optional<KAVOSections>& sections) {
    return sections && !sections->empty();
}

}  // namespace

AddressAreaChooseViewController::AddressAreaChooseViewController(
    std::shared_ptr<AddressAreaChooseViewModel> viewModel)
    : KAVOTableViewController(std::move(viewModel)) {}

void AddressAreaChooseViewController::viewDidLoad() {
    KAVOTableViewController::viewDidLoad();
    auto table = tableView();
    table->registerClass<AddressAreaChooseTableViewCell>(AddressAreaChooseTableViewCell::kReuseIdentifier);
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    // The cast finds this object's search bar delegate side, which is how a touch on the bar
    // reaches searchBarShouldBeginEditing.
    searchBar = ListSearchHeader::install(*table, CGRectMake(0, 0, width, ListSearchHeader::kHeight),
                                          std::dynamic_pointer_cast<UISearchBarDelegate>(shared_from_this()));
    // An empty footer stops a plain table from drawing separator lines below the last row.
    table->setTableFooterView(std::make_shared<UIView>());
}

bool AddressAreaChooseViewController::searchBarShouldBeginEditing(UISearchBar&) {
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, true);
    // The overlay is built at the first touch and kept, so later touches only show it again.
    if (!searchView) {
        searchView = std::make_shared<SearchView>(UIScreen::mainScreen().bounds());
        std::weak_ptr<AddressAreaChooseViewController> weak =
            std::static_pointer_cast<AddressAreaChooseViewController>(shared_from_this());
        // The overlay is owned by this screen, so its callbacks hold the screen weakly to avoid a
        // cycle.
        searchView->setSearchBlock([weak](const std::string& text) {
            if (auto self = weak.lock()) self->searched(text);
        });
        searchView->setCancelBlock([weak] {
            if (auto self = weak.lock()) self->cancelled();
        });
        view()->addSubview(searchView);
    } else {
        searchView->setHidden(false);
        // Starts the reopened overlay from the text of the search in force; after a reset that
        // text is empty.
        searchView->searchBar->setText(searchBar->text());
    }
    searchView->searchBar->becomeFirstResponder();
    // Refusing the edit keeps the keyboard with the overlay's bar, which has just become first
    // responder.
    return false;
}

void AddressAreaChooseViewController::searched(const std::string& text) {
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, true);
    // Copied to the header so that the narrowed list shows what it was narrowed by.
    searchBar->setText(text);
    viewModel()->searchCommand->execute(text);
}

// A narrowed list stays while the overlay still holds its text.
void AddressAreaChooseViewController::cancelled() {
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, true);
    // With "ab" in the overlay and sections in the list, nothing changes. With the text erased, or
    // with no sections found, the header is cleared and the search runs again without a text.
    if (!hasRows(viewModel()->dataSource.get()) || searchView->searchBar->text().empty()) {
        searchBar->setText("");
        viewModel()->searchCommand->execute();
    }
}

std::shared_ptr<UITableViewCell> AddressAreaChooseViewController::tableViewDequeueReusableCellWithIdentifier(
    UITableView& tableView, const std::string&, const NSIndexPath& indexPath) {
    return tableView.dequeueReusableCellWithIdentifier(AddressAreaChooseTableViewCell::kReuseIdentifier, indexPath);
}

void AddressAreaChooseViewController::configureCell(UITableViewCell& cell, const NSIndexPath&,
                                                    const Value& object) {
    // Another kind of cell is left as it is instead of being written to.
    if (auto* campus = dynamic_cast<AddressAreaChooseTableViewCell*>(&cell))
        campus->addressNameLabel->setText(object.string());
}

CGFloat AddressAreaChooseViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return 44;
}

CGFloat AddressAreaChooseViewController::tableViewHeightForHeaderInSection(UITableView&, int) {
    // The headers take no height while there are no sections or no data yet.
    return hasRows(viewModel()->dataSource.get()) ? 20 : 0;
}

CGFloat AddressAreaChooseViewController::tableViewHeightForFooterInSection(UITableView&, int) {
    return 0;
}

void AddressAreaChooseViewController::tableViewDidSelectRowAtIndexPath(UITableView& tableView,
                                                                       const NSIndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    // Taken by reference and checked for both section and row, because the index path comes from
    // the table and the data may have none, or fewer, by then.
    const auto& sections = viewModel()->dataSource.get();
    if (!sections || indexPath.section >= static_cast<int>(sections->size())) return;
    const auto& rows = (*sections)[indexPath.section];
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(rows.size())) return;
    viewModel()->confirmCommand->execute(rows[indexPath.row]);
}
