/*
 * Drives a searchable list that the server sends page by page. Pull-down, load-more and search all
 * write to the subclass's request model and then execute its page command. followLoading() watches
 * that command run and brings the loading cover, the notice, the header and the footer into line
 * with the rows the view model holds. The page number and search name live in the request model,
 * so they must be set before the command is executed.
 */
#include "Controllers/BaseClass/PagedSearchListViewController.h"

#include "Categories/ColorUtil.h"
#include "Platform/PullToRefresh/ScrollViewRefresh.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Utils/KAVOHudUtils.h"
#include "Utils/PageIndex.h"
#include "Views/KAVORefreshFooter.h"
#include "Views/KAVORefreshHeader.h"

namespace {

// The gap between two items is the footer of one (1) plus the header of the next (9), which makes
// 10, the same as above the first item.
constexpr CGFloat kFirstPagedSectionHeaderHeight = 10;
constexpr CGFloat kPagedSectionHeaderHeight = 9;
constexpr CGFloat kPagedSectionFooterHeight = 1;

// The grey between the rows and behind them.
constexpr const char* kPagedListGrey = "#ECECEC";

}  // namespace

PagedSearchListViewController::PagedSearchListViewController(std::shared_ptr<KAVOTableViewModel> viewModel,
                                                             std::string emptyTip, bool tipBeforeLoad)
    : SearchHeaderListViewController(std::move(viewModel)),
      emptyTip_(std::move(emptyTip)),
      tipBeforeLoad_(tipBeforeLoad) {}

void PagedSearchListViewController::viewDidLoad() {
    SearchHeaderListViewController::viewDidLoad();
    auto table = tableView();
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    table->setBackgroundColor(colorWithHexString(kPagedListGrey));
    initTableHeader();
    initEmptyNotice();
    if (tipBeforeLoad_) backgroundView->setTipString(emptyTip_);

    std::weak_ptr<PagedSearchListViewController> weak =
        std::static_pointer_cast<PagedSearchListViewController>(shared_from_this());
    // The block holds the screen weakly, because the screen's own table keeps the header that
    // keeps the block.
    setRefreshHeader(*table, KAVORefreshHeader::headerWithRefreshingBlock([weak] {
        if (auto self = weak.lock()) self->requestPage("1");
    }));
    installFooter();
    followLoading();
}

void PagedSearchListViewController::viewWillAppear(bool animated) {
    SearchHeaderListViewController::viewWillAppear(animated);
    // Set on every appearance, since the bar belongs to the navigation controller and other
    // screens on it may change it.
    if (auto navigation = navigationController()) navigation->navigationBar()->setTranslucent(false);
}

void PagedSearchListViewController::installFooter() {
    std::weak_ptr<PagedSearchListViewController> weak =
        std::static_pointer_cast<PagedSearchListViewController>(shared_from_this());
    setRefreshFooter(*tableView(), KAVORefreshFooter::footerWithRefreshingBlock([weak] {
        if (auto self = weak.lock())
            requestNextPage(self->pageCommand(), self->pageIndex(), self->pageRequest());
    }));
}

void PagedSearchListViewController::requestPage(const std::string& page) {
    // Written first, because pageRequest() carries the page number to the command.
    pageIndex() = page;
    pageCommand().execute(pageRequest());
}

void PagedSearchListViewController::followLoading() {
    std::weak_ptr<PagedSearchListViewController> weak =
        std::static_pointer_cast<PagedSearchListViewController>(shared_from_this());
    disposeBag.add(pageCommand().executing().subscribeNext([weak](bool executing) {
        auto self = weak.lock();
        if (!self) return;
        auto table = self->tableView();
        const auto& sections = self->viewModel()->dataSource.get();
        bool noRows = rowCount(sections) == 0;
        // The cover goes up only when there are no rows to look at. A load that starts over
        // existing rows takes the path below, as does the end of any load.
        if (executing && noRows) {
            KAVOHudUtils::shareInstance().toggleLoadingInView(self->view());
            return;
        }
        KAVOHudUtils::shareInstance().hideLoadingInView(self->view());
        // Sections that are still unset mean nothing has been delivered yet, so the text is
        // written only for a list that came back empty.
        if (sections && sections->empty()) self->backgroundView->setTipString(self->emptyTip_);
        // Page 1 starts the list again, so it gets a fresh footer. This has to come before the
        // footer is hidden or stopped below, or those calls would reach the one being replaced.
        if (self->pageIndex() == "1") self->installFooter();
        self->showEmptyNotice(self->backgroundView, noRows);
        if (auto footer = refreshFooter(*table))
            footer->setHidden(self->viewModel()->haveNoMoreDataTip.get() == 1);
        if (auto header = refreshHeader(*table)) header->endRefreshing();
        if (auto footer = refreshFooter(*table)) footer->endRefreshing();
    }));
}

CGFloat PagedSearchListViewController::tableViewHeightForHeaderInSection(UITableView&, int section) {
    return section == 0 ? kFirstPagedSectionHeaderHeight : kPagedSectionHeaderHeight;
}

std::shared_ptr<UIView> PagedSearchListViewController::tableViewViewForHeaderInSection(UITableView& tableView,
                                                                                       int section) {
    // The height comes from the method above, so a subclass that overrides it gets a view to
    // match.
    auto header = std::make_shared<UIView>(CGRectMake(0, 0, tableView.frame().size.width,
                                                      tableViewHeightForHeaderInSection(tableView, section)));
    header->setBackgroundColor(colorWithHexString(kPagedListGrey));
    return header;
}

CGFloat PagedSearchListViewController::tableViewHeightForFooterInSection(UITableView&, int) {
    return kPagedSectionFooterHeight;
}

std::shared_ptr<UIView> PagedSearchListViewController::tableViewViewForFooterInSection(UITableView& tableView,
                                                                                       int) {
    auto footer =
        std::make_shared<UIView>(CGRectMake(0, 0, tableView.frame().size.width, kPagedSectionFooterHeight));
    // Clear, so the table's own grey shows through.
    footer->setBackgroundColor(UIColor::clearColor());
    return footer;
}

void PagedSearchListViewController::searchFor(const std::string& keyword) {
    // The name stays in the request model, so load-more keeps asking for pages of this search
    // until a cancelled search clears it.
    searchName() = keyword;
    requestPage("1");
}

void PagedSearchListViewController::reloadAfterCancelledSearch() {
    searchName() = "";
    requestPage("1");
}
