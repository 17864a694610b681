#include "Controllers/BaseClass/PagedSearchListViewController.h"

#include "Platform/PullToRefresh/ScrollViewRefresh.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UIScreen.h"
#include "Utils/KAVOHudUtils.h"
#include "Utils/PageIndex.h"
#include "Views/KAVORefreshFooter.h"
#include "Views/KAVORefreshHeader.h"
#include "Views/ListSearchHeader.h"

namespace {

constexpr CGFloat kFirstSectionHeaderHeight = 10;
constexpr CGFloat kSectionHeaderHeight = 9;
constexpr CGFloat kSectionFooterHeight = 1;

UIColor rgb(int r, int g, int b) {
    return UIColor::colorWithRed(r / 255.0, g / 255.0, b / 255.0, 1);
}

}  // namespace

PagedSearchListViewController::PagedSearchListViewController(std::shared_ptr<KAVOTableViewModel> viewModel,
                                                             std::string emptyTip, bool tipBeforeLoad)
    : KAVOTableViewController(std::move(viewModel)),
      emptyTip_(std::move(emptyTip)),
      tipBeforeLoad_(tipBeforeLoad) {}

void PagedSearchListViewController::viewDidLoad() {
    KAVOTableViewController::viewDidLoad();
    auto table = tableView();
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    table->setBackgroundColor(rgb(236, 236, 236));
    initTableHeader();
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    backgroundView = std::make_shared<BacgroundLabelView>(
        CGRectMake(0, ListSearchHeader::kHeight, width, table->frame().size.height));
    if (tipBeforeLoad_) backgroundView->setTipString(emptyTip_);
    backgroundView->setHidden(true);
    table->addSubview(backgroundView);

    std::weak_ptr<PagedSearchListViewController> weak =
        std::static_pointer_cast<PagedSearchListViewController>(shared_from_this());
    setRefreshHeader(*table, KAVORefreshHeader::headerWithRefreshingBlock([weak] {
        if (auto self = weak.lock()) self->requestPage("1");
    }));
    installFooter();
    followLoading();
}

void PagedSearchListViewController::viewWillAppear(bool animated) {
    KAVOTableViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) navigation->navigationBar()->setTranslucent(false);
}

void PagedSearchListViewController::initTableHeader() {
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    searchBar = ListSearchHeader::install(*tableView(), CGRectMake(0, 0, width, ListSearchHeader::kHeight),
                                          std::dynamic_pointer_cast<UISearchBarDelegate>(shared_from_this()));
}

void PagedSearchListViewController::installFooter() {
    std::weak_ptr<PagedSearchListViewController> weak =
        std::static_pointer_cast<PagedSearchListViewController>(shared_from_this());
    setRefreshFooter(*tableView(), KAVORefreshFooter::footerWithRefreshingBlock([weak] {
        if (auto self = weak.lock()) self->requestPage(std::to_string(pageNumber(self->pageIndex()) + 1));
    }));
}

void PagedSearchListViewController::requestPage(const std::string& page) {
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
        if (executing && noRows) {
            KAVOHudUtils::shareInstance().toggleLoadingInView(self->view());
            return;
        }
        KAVOHudUtils::shareInstance().hideLoadingInView(self->view());
        if (sections && sections->empty()) self->backgroundView->setTipString(self->emptyTip_);
        if (self->pageIndex() == "1") self->installFooter();
        self->backgroundView->setHidden(!noRows);
        if (auto footer = refreshFooter(*table))
            footer->setHidden(self->viewModel()->haveNoMoreDataTip.get() == 1);
        if (auto header = refreshHeader(*table)) header->endRefreshing();
        if (auto footer = refreshFooter(*table)) footer->endRefreshing();
    }));
}

CGFloat PagedSearchListViewController::tableViewHeightForHeaderInSection(UITableView&, int section) {
    return section == 0 ? kFirstSectionHeaderHeight : kSectionHeaderHeight;
}

std::shared_ptr<UIView> PagedSearchListViewController::tableViewViewForHeaderInSection(UITableView& tableView,
                                                                                       int section) {
    auto header = std::make_shared<UIView>(CGRectMake(0, 0, tableView.frame().size.width,
                                                      tableViewHeightForHeaderInSection(tableView, section)));
    header->setBackgroundColor(rgb(236, 236, 236));
    return header;
}

CGFloat PagedSearchListViewController::tableViewHeightForFooterInSection(UITableView&, int) {
    return kSectionFooterHeight;
}

std::shared_ptr<UIView> PagedSearchListViewController::tableViewViewForFooterInSection(UITableView& tableView,
                                                                                       int) {
    auto footer =
        std::make_shared<UIView>(CGRectMake(0, 0, tableView.frame().size.width, kSectionFooterHeight));
    footer->setBackgroundColor(UIColor::clearColor());
    return footer;
}

bool PagedSearchListViewController::searchBarShouldBeginEditing(UISearchBar&) {
    SearchView::toggleOver(*this, searchView, *searchBar, &PagedSearchListViewController::search,
                           &PagedSearchListViewController::cancelSearch);
    return false;
}

void PagedSearchListViewController::search(const std::string& keyword) {
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
    searchBar->setText(keyword);
    searchName() = keyword;
    requestPage("1");
}

void PagedSearchListViewController::cancelSearch() {
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
    if (rowCount(viewModel()->dataSource.get()) > 0 && searchView && !searchView->searchBar->text().empty())
        return;
    searchBar->setText("");
    searchName() = "";
    requestPage("1");
}
