#include "Controllers/BaseClass/FilteredListViewController.h"

#include <set>

#include "Models/Items/ViewInteractiveModel.h"
#include "Models/SessionKeychain.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UIScreen.h"
#include "Utils/KAVOUtil.h"
#include "View-Models/Bind/BindStudentCodeViewModel.h"
#include "View-Models/Subscribe/SearchViewModel.h"

namespace {

constexpr const char* kSubscribedSubject = "订阅";
constexpr const char* kAllSubjects = "全部";
constexpr CGFloat kHeaderHeight = 48;
// The search header starts below the navigation bar, as the bar's automatic inset places it.
constexpr CGFloat kNavigationBarInset = 64;

UIColor rgb(int r, int g, int b) {
    return UIColor::colorWithRed(r / 255.0, g / 255.0, b / 255.0, 1);
}

}  // namespace

FilteredListViewController::FilteredListViewController(std::shared_ptr<KAVOTableViewModel> viewModel)
    : KAVOTableViewController(std::move(viewModel)) {
    user = AccountRecord::findFirstByAttribute("userId", SessionKeychain::userId().value_or(""));
}

bool FilteredListViewController::unbound() const {
    return user && user->type == AccountRecord::unboundType;
}

void FilteredListViewController::initListChrome() {
    initNoDataView();
    std::weak_ptr<FilteredListViewController> weak =
        std::static_pointer_cast<FilteredListViewController>(shared_from_this());
    if (!unbound()) {
        navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(
            "筛选", UIBarButtonItemStyle::Plain, nullptr, [weak](const std::shared_ptr<UIBarButtonItem>&) {
                if (auto self = weak.lock()) self->showMaskView();
            }));
    }
    initTableHeader();
    auto table = tableView();
    table->setContentInset({kNavigationBarInset, 0, 0, 0});
    table->setContentOffset({0, -kNavigationBarInset});
}

void FilteredListViewController::initNoDataView() {
    std::weak_ptr<FilteredListViewController> weak =
        std::static_pointer_cast<FilteredListViewController>(shared_from_this());
    increaseView = std::make_shared<IncreasedView>(view()->bounds(), unbound() ? 1 : 0);
    increaseView->setHidden(true);
    increaseView->setBindBlock([weak] {
        if (auto self = weak.lock())
            self->pushLater(create<BindStudentCodeViewModel>(self->viewModel()->services()));
    });
    increaseView->setAttentionBlock([weak] {
        auto self = weak.lock();
        if (!self) return;
        self->flash = true;
        self->pushLater(create<SearchViewModel>(self->viewModel()->services()));
    });
    view()->addSubview(increaseView);
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    backgroundView = std::make_shared<BacgroundLabelView>(
        CGRectMake(0, kHeaderHeight, width, tableView()->frame().size.height));
    backgroundView->setTipString("暂无内容");
    backgroundView->setHidden(true);
    tableView()->addSubview(backgroundView);
}

void FilteredListViewController::initTableHeader() {
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    auto header = std::make_shared<UIView>(CGRectMake(9, 0, width - 18, kHeaderHeight));
    header->setBackgroundColor(rgb(230, 232, 236));
    header->layer().borderWidth = 1;
    header->layer().borderColor = rgb(202, 200, 205);
    searchBar = std::make_shared<UISearchBar>(CGRectMake(9, 5, width - 18, 38));
    searchBar->setPlaceholder("搜索");
    searchBar->layer().borderWidth = 1;
    searchBar->layer().borderColor = rgb(215, 215, 220);
    searchBar->layer().cornerRadius = 3;
    searchBar->setClipsToBounds(true);
    searchBar->setDelegate(std::dynamic_pointer_cast<UISearchBarDelegate>(shared_from_this()));
    header->addSubview(searchBar);
    tableView()->setTableHeaderView(header);
}

void FilteredListViewController::showEmptyState(bool empty) {
    std::shared_ptr<UIView> notice = isSearch ? std::static_pointer_cast<UIView>(backgroundView)
                                              : std::static_pointer_cast<UIView>(increaseView);
    notice->setHidden(!empty);
}

void FilteredListViewController::rememberOpened(const NSIndexPath& indexPath, const Value& item) {
    currentIndexPath = indexPath;
    openedItem = item.object();
    interactiveModel = ViewInteractiveModel::initWithObject(item.object());
}

bool FilteredListViewController::searchBarShouldBeginEditing(UISearchBar&) {
    SearchView::toggleOver(*this, searchView, *searchBar, &FilteredListViewController::search,
                           &FilteredListViewController::cancelSearch);
    return false;
}

void FilteredListViewController::search(const std::string& keyword) {
    isSearch = true;
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
    searchBar->setText(keyword);
    searchFor(keyword);
}

void FilteredListViewController::cancelSearch() {
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
    if (rowCount(viewModel()->dataSource.get()) > 0 && !searchView->searchBar->text().empty()) return;
    searchBar->setText("");
    reloadAfterCancelledSearch();
}

void FilteredListViewController::showMaskView() {
    if (popView) {
        popView->disAppear();
        return;
    }
    std::vector<std::string> titles;
    std::set<std::string> seen;
    for (const std::string& subject : menuSubjects()) {
        if (seen.insert(subject).second) titles.push_back(subject.empty() ? kAllSubjects : subject);
    }
    titles.push_back(kSubscribedSubject);

    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    views = std::make_shared<UIImageView>(CGRectMake(width - 32, 38, 14, 7));
    views->setImage(UIImage::imageNamed("sanjiao"));
    if (auto navigation = navigationController()) navigation->navigationBar()->addSubview(views);

    std::weak_ptr<FilteredListViewController> weak =
        std::static_pointer_cast<FilteredListViewController>(shared_from_this());
    auto menu = PopView::initPopViewWithColumn(3);
    for (const std::string& title : titles) {
        menu->addIcon(KAVOUtil::returnImageBySubject(title), title, [weak, title] {
            auto self = weak.lock();
            if (!self) return;
            // Dismissing the menu destroys this action and what it holds.
            std::string chosen = title;
            self->isSearch = true;
            if (self->popView) self->popView->disAppear();
            self->selectSubject(chosen);
        });
    }
    menu->setCompleteBlock([weak] {
        auto self = weak.lock();
        if (!self) return;
        self->removeMarker();
        self->popView.reset();
    });
    menu->showInView(view());
    popView = menu;
}

void FilteredListViewController::removeMarker() {
    if (views) views->removeFromSuperview();
}

void FilteredListViewController::reappear() {
    writeBackOpenedItem();
    if (flash) {
        flash = false;
        reloadAfterChannelSearch();
    }
}

// A page may have arrived while the item was open: the counters go back only into the row that
// still holds the opened item.
void FilteredListViewController::writeBackOpenedItem() {
    if (!currentIndexPath || !interactiveModel) return;
    NSIndexPath path = *currentIndexPath;
    currentIndexPath.reset();
    Value item = itemAt(viewModel()->dataSource.get(), path);
    if (item.object() != openedItem) return;
    if (!copyCounters(item, *interactiveModel)) return;
    if (auto table = tableView()) table->reloadRowsAtIndexPaths({path}, UITableViewRowAnimation::None);
}

void FilteredListViewController::viewWillDisappear(bool animated) {
    KAVOTableViewController::viewWillDisappear(animated);
    removeMarker();
}

void FilteredListViewController::pushLater(const KAVOViewModelPtr& viewModel) {
    dispatchMain(
        [services = this->viewModel()->services(), viewModel] { services->pushViewModel(viewModel, true); });
}
