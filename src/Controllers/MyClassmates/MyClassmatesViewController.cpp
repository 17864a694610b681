/*
 * Shows classmates in a table and keeps three ways of loading it apart: the first request from the
 * constructor, a repeat on pull-down, and a search by keyword. The header's search bar only opens
 * an overlay, which reports back through search or cancelSearch. Results come in through the view
 * model's data source, and the subscription in bindViewModel handles the loading signs of
 * requestDataCommand. A tap reads the classmate from that same data source and pushes a chat.
 */
#include "Controllers/MyClassmates/MyClassmatesViewController.h"

#include "Controllers/Chat/PrivateConversationViewController.h"
#include "Platform/PullToRefresh/ScrollViewRefresh.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UIScreen.h"
#include "Utils/KAVOHudUtils.h"
#include "Views/KAVORefreshHeader.h"
#include "Views/ListSearchHeader.h"
#include "Views/RelationshipTableViewCell.h"

MyClassmatesViewController::MyClassmatesViewController(std::shared_ptr<MyClassmatesViewModel> viewModel)
    : KAVOTableViewController(viewModel) {
    setHidesBottomBarWhenPushed(true);
    // The class code is passed on this first request only; the later ones in this class execute
    // the command without an argument.
    viewModel->requestDataCommand->execute(Value(viewModel->classCode));
}

void MyClassmatesViewController::viewDidLoad() {
    KAVOTableViewController::viewDidLoad();
    auto table = tableView();
    table->registerClass<RelationshipTableViewCell>(RelationshipTableViewCell::kIdentifier);
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    initTableHeader();
    // The block stays with the table's refresh header, so it holds the model weakly and does not
    // touch the screen.
    std::weak_ptr<MyClassmatesViewModel> weakModel = viewModel();
    setRefreshHeader(*table, KAVORefreshHeader::headerWithRefreshingBlock([weakModel] {
        if (auto model = weakModel.lock()) model->requestDataCommand->execute();
    }));
}

void MyClassmatesViewController::initTableHeader() {
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    // The bar is inset by 9 points on each side: a 320-point screen gives it a width of 302. The
    // delegate is this screen, reached by a dynamic cast because the table base and
    // UISearchBarDelegate are separate bases.
    searchBar =
        ListSearchHeader::install(*tableView(), CGRectMake(9, 0, width - 18, ListSearchHeader::kHeight),
                                  std::dynamic_pointer_cast<UISearchBarDelegate>(shared_from_this()));
}

void MyClassmatesViewController::bindViewModel() {
    KAVOTableViewController::bindViewModel();
    std::weak_ptr<MyClassmatesViewController> weak =
        std::static_pointer_cast<MyClassmatesViewController>(shared_from_this());
    disposeBag.add(viewModel()->requestDataCommand->executing().subscribeNext([weak](bool executing) {
        auto self = weak.lock();
        if (!self) return;
        if (executing) {
            // The loading sign is for an empty list only; rows already there stay readable during
            // a refresh.
            if (rowCount(self->viewModel()->dataSource.get()) == 0)
                KAVOHudUtils::shareInstance().toggleLoadingInView(self->view());
            return;
        }
        KAVOHudUtils::shareInstance().hideLoadingInView(self->view());
        // Done at the end of a load however it began, since a pull-down would otherwise leave the
        // header spinning.
        if (auto header = refreshHeader(*self->tableView())) header->endRefreshing();
    }));
}

std::shared_ptr<UITableViewCell> MyClassmatesViewController::tableViewDequeueReusableCellWithIdentifier(
    UITableView& tableView, const std::string&, const NSIndexPath& indexPath) {
    return tableView.dequeueReusableCellWithIdentifier(RelationshipTableViewCell::kIdentifier, indexPath);
}

void MyClassmatesViewController::configureCell(UITableViewCell& cell, const NSIndexPath&,
                                               const Value& object) {
    static_cast<RelationshipTableViewCell&>(cell).show(object["name"].string(),
                                                       object["portraitUrl"].string(), "set");
}

CGFloat MyClassmatesViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return 72;
}

void MyClassmatesViewController::tableViewDidSelectRowAtIndexPath(UITableView& tableView,
                                                                  const NSIndexPath& indexPath) {
    KAVOTableViewController::tableViewDidSelectRowAtIndexPath(tableView, indexPath);
    Value classmate = itemAt(viewModel()->dataSource.get(), indexPath);
    auto navigation = navigationController();
    // Without a classmate at the path or a navigation controller there is nowhere to go, so no
    // chat is made.
    if (classmate.isNull() || !navigation) return;
    auto chat = std::make_shared<PrivateConversationViewController>();
    chat->conversationType = ChatConversationType::Private;
    chat->targetId = classmate["userId"].string();
    chat->userName = classmate["name"].string();
    chat->setTitle(classmate["name"].string());
    navigation->pushViewController(chat, true);
}

// Returning false keeps the keyboard off the header's bar; typing happens in the overlay, which
// gets the two member functions to call when it is done.
bool MyClassmatesViewController::searchBarShouldBeginEditing(UISearchBar&) {
    SearchView::toggleOver(*this, searchView, *searchBar, &MyClassmatesViewController::search,
                           &MyClassmatesViewController::cancelSearch);
    return false;
}

// Copies the keyword into the header's bar, so it still shows what the rows were filtered by once
// the overlay is gone.
void MyClassmatesViewController::search(const std::string& keyword) {
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
    searchBar->setText(keyword);
    viewModel()->searchDataCommand->execute(keyword);
}

// The text tested is the overlay's, not the header's. With 5 rows and "li" typed, rows and header
// text stay; with no rows, or with nothing typed, the header is cleared and the list is asked for
// again.
void MyClassmatesViewController::cancelSearch() {
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
    // Rows found by a search stay until the next load.
    if (rowCount(viewModel()->dataSource.get()) > 0 && !searchView->searchBar->text().empty()) return;
    searchBar->setText("");
    viewModel()->requestDataCommand->execute();
}
