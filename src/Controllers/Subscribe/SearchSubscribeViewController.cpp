/*
 * Shows channels found by keyword, with one command serving the opening list, a search and the
 * return to the opening list. The search bar in the table header is only a trigger: touching it
 * brings up a SearchView, which reports back through search or cancelSearch. Both put the
 * navigation bar back, and the results reach the table through the view model's data source.
 */
#include "Controllers/Subscribe/SearchSubscribeViewController.h"

#include "Models/Items/SearchSubscribeModel.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UIScreen.h"
#include "Utils/KAVOHudUtils.h"
#include "Views/ListSearchHeader.h"
#include "Views/SearchSubscribeCell.h"

namespace {

constexpr CGFloat kSearchFirstHeaderHeight = 25;

}  // namespace

void SearchSubscribeViewController::viewDidLoad() {
    KAVOTableViewController::viewDidLoad();
    creatSearchView();
    auto table = tableView();
    table->registerClass<SearchSubscribeCell>(SearchSubscribeCell::kReuseIdentifier);
    std::weak_ptr<SearchSubscribeViewController> weak =
        std::static_pointer_cast<SearchSubscribeViewController>(shared_from_this());
    disposeBag.add(searchViewModel()->requestDataCommand->executing().subscribeNext([weak](bool executing) {
        auto self = weak.lock();
        if (!self) return;
        // Tests for a missing data source, not for an empty one: the indicator belongs to the time
        // before the first result. Later searches take the other branch, even after a search that
        // found nothing, and leave the current content uncovered.
        if (executing && !self->viewModel()->dataSource.get()) {
            KAVOHudUtils::shareInstance().toggleLoadingInView(self->view());
        } else {
            KAVOHudUtils::shareInstance().hideLoadingInView(self->view());
        }
    }));
}

// The opening list is asked for once the screen's bindings are in place.
void SearchSubscribeViewController::viewDidFinishLoading() {
    KAVOTableViewController::viewDidFinishLoading();
    searchViewModel()->requestDataCommand->execute(Value());
}

void SearchSubscribeViewController::creatSearchView() {
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    auto table = tableView();
    // The delegate interface is a separate base class of this controller, so getting to it from
    // shared_from_this takes a dynamic cast across the hierarchy.
    searchBar = ListSearchHeader::install(*table, CGRectMake(0, 0, width, ListSearchHeader::kHeight),
                                          std::dynamic_pointer_cast<UISearchBarDelegate>(shared_from_this()));
    table->setBackgroundColor(UIColor::colorWithRGB255(236, 236, 236));
}

std::shared_ptr<UITableViewCell> SearchSubscribeViewController::tableViewDequeueReusableCellWithIdentifier(
    UITableView& tableView, const std::string&, const NSIndexPath& indexPath) {
    return tableView.dequeueReusableCellWithIdentifier(SearchSubscribeCell::kReuseIdentifier, indexPath);
}

void SearchSubscribeViewController::configureCell(UITableViewCell& cell, const NSIndexPath&,
                                                  const Value& object) {
    auto* row = dynamic_cast<SearchSubscribeCell*>(&cell);
    auto channel = object.objectAs<SearchSubscribeModel>();
    if (!row || !channel) return;
    // The row gets the screen's own view model besides its channel, since following is handled in
    // the row while selecting it has no effect.
    row->searchViewModel = searchViewModel();
    row->setSearchSubscribeModel(channel);
    row->setSelectionStyle(UITableViewCellSelectionStyle::None);
}

CGFloat SearchSubscribeViewController::tableViewHeightForHeaderInSection(UITableView&, int section) {
    // Has to agree with tableViewViewForHeaderInSection, which returns a view for section 0 and
    // null for the others.
    return section == 0 ? kSearchFirstHeaderHeight : 0;
}

std::shared_ptr<UIView> SearchSubscribeViewController::tableViewViewForHeaderInSection(UITableView&,
                                                                                       int section) {
    if (section != 0) return nullptr;
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    auto header = std::make_shared<UIImageView>(CGRectMake(0, 0, width, kSearchFirstHeaderHeight));
    header->setImage(UIImage::imageNamed("subscribe"));
    // The label starts 14 points in and gives up the same 14 in width, so it ends at the right
    // edge: on a screen 320 wide it is 306 wide.
    auto label = std::make_shared<UILabel>(CGRectMake(14, 0, width - 14, 22));
    label->setBackgroundColor(UIColor::clearColor());
    label->setTextColor(UIColor::colorWithWhite(0.4, 1));
    label->setFont(UIFont::systemFontOfSize(16));
    label->setText("相关订阅");
    header->addSubview(label);
    return header;
}

CGFloat SearchSubscribeViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return SearchSubscribeCell::kRowHeight;
}

// Returning false keeps the header's bar from becoming the active text field; typing happens in
// the SearchView's own bar. The searchView member is handed over here, and cancelSearch relies on
// it being set.
bool SearchSubscribeViewController::searchBarShouldBeginEditing(UISearchBar&) {
    SearchView::toggleOver(*this, searchView, *searchBar, &SearchSubscribeViewController::search,
                           &SearchSubscribeViewController::cancelSearch);
    return false;
}

// Copies the keyword into the header's bar, so the list shows what it was searched for, and into
// the view model's keyWord, besides passing it to the command.
void SearchSubscribeViewController::search(const std::string& keyword) {
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
    searchBar->setText(keyword);
    searchViewModel()->keyWord = keyword;
    searchViewModel()->requestDataCommand->execute(Value(keyword));
}

void SearchSubscribeViewController::cancelSearch() {
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
    // Results stay only if there are rows and the SearchView still holds text. With five rows and
    // "math" typed, cancelling changes nothing; with the text cleared, or with no rows found, the
    // keyword is emptied and the opening list requested again.
    if (rowCount(viewModel()->dataSource.get()) > 0 && !searchView->searchBar->text().empty()) return;
    searchBar->setText("");
    searchViewModel()->keyWord = "";
    searchViewModel()->requestDataCommand->execute(Value(""));
}
