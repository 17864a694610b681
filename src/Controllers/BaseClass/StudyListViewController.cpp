#include "Controllers/BaseClass/StudyListViewController.h"

#include <set>

#include "Models/Items/ViewInteractiveModel.h"
#include "Models/Records/AccountRecord.h"
#include "Models/SessionKeychain.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/PullToRefresh/ScrollViewRefresh.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UIScreen.h"
#include "Utils/KAVOHudUtils.h"
#include "Utils/KAVOUtil.h"
#include "Utils/PageIndex.h"
#include "View-Models/Bind/BindStudentCodeViewModel.h"
#include "View-Models/Subscribe/SearchViewModel.h"
#include "Views/KAVORefreshFooter.h"
#include "Views/KAVORefreshHeader.h"

namespace {

constexpr const char* kSubscribedSubject = "订阅";
constexpr const char* kAllSubjects = "全部";

UIColor rgb(int r, int g, int b) {
    return UIColor::colorWithRed(r / 255.0, g / 255.0, b / 255.0, 1);
}

}  // namespace

StudyListViewController::StudyListViewController(std::shared_ptr<StudyListViewModel> viewModel)
    : KAVOTableViewController(viewModel) {
    viewModel->requestModel->pageindex = "1";
    user = AccountRecord::findFirstByAttribute("userId", SessionKeychain::userId().value_or(""));
    if (unbound()) {
        viewModel->requestDataCommand->execute(viewModel->requestModel);
    } else {
        viewModel->loadLocalData();
    }
    viewModel->requestSubjectCommand->execute(viewModel->requestModel);
}

bool StudyListViewController::unbound() const {
    return user && user->type == AccountRecord::unboundType;
}

void StudyListViewController::viewDidLoad() {
    KAVOTableViewController::viewDidLoad();
    auto table = tableView();
    std::weak_ptr<StudyListViewController> weak =
        std::static_pointer_cast<StudyListViewController>(shared_from_this());
    initNoDataView();
    if (!unbound()) {
        navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(
            "筛选", UIBarButtonItemStyle::Plain, nullptr, [weak](const std::shared_ptr<UIBarButtonItem>&) {
                if (auto self = weak.lock()) self->showMaskView();
            }));
    }
    initTableHeader();
    // The search header starts below the navigation bar, as the bar's automatic inset places it.
    table->setContentInset({64, 0, 0, 0});
    table->setContentOffset({0, -64});
    table->registerClass<ListUniversalTableViewCell>(ListUniversalTableViewCell::kReuseIdentifier);
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    table->setBackgroundColor(rgb(236, 236, 236));

    std::weak_ptr<StudyListViewModel> weakModel = studyListViewModel();
    setRefreshHeader(*table, KAVORefreshHeader::headerWithRefreshingBlock([weakModel] {
        auto model = weakModel.lock();
        if (!model) return;
        model->requestModel->pageindex = "1";
        model->setHttpRequest(true);
        model->headerRefresh();
        model->requestDataCommand->execute(model->requestModel);
    }));
    setRefreshFooter(*table, KAVORefreshFooter::footerWithRefreshingBlock([weakModel] {
        auto model = weakModel.lock();
        if (!model) return;
        model->requestModel->pageindex = std::to_string(pageNumber(model->requestModel->pageindex) + 1);
        model->requestDataCommand->execute(model->requestModel);
    }));
    followProgress(*studyListViewModel()->requestDataCommand, true);
    followProgress(*studyListViewModel()->requestSubjectDataCommand, false);
    if (!unbound()) refreshHeader(*table)->beginRefreshing();
}

void StudyListViewController::initNoDataView() {
    std::weak_ptr<StudyListViewController> weak =
        std::static_pointer_cast<StudyListViewController>(shared_from_this());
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
    backgroundView =
        std::make_shared<BacgroundLabelView>(CGRectMake(0, 48, width, tableView()->frame().size.height));
    backgroundView->setTipString("暂无内容");
    backgroundView->setHidden(true);
    tableView()->addSubview(backgroundView);
}

void StudyListViewController::initTableHeader() {
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    auto header = std::make_shared<UIView>(CGRectMake(9, 0, width - 18, 48));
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

void StudyListViewController::followProgress(Command& command, bool showsLoading) {
    std::weak_ptr<StudyListViewController> weak =
        std::static_pointer_cast<StudyListViewController>(shared_from_this());
    // The first value is the state at subscription; only the ends of executions stop the controls.
    disposeBag.add(
        command.executing().subscribeNext([weak, showsLoading, started = false](bool executing) mutable {
            auto self = weak.lock();
            if (!self) return;
            auto table = self->tableView();
            auto right = self->navigationItem()->rightBarButtonItem();
            if (executing) {
                started = true;
                self->increaseView->setHidden(true);
                self->backgroundView->setHidden(true);
                if (right) right->setEnabled(false);
                if (showsLoading && rowCount(self->viewModel()->dataSource.get()) == 0)
                    KAVOHudUtils::shareInstance().toggleLoadingInView(self->view());
                return;
            }
            if (!started) return;
            KAVOHudUtils::shareInstance().hideLoadingInView(self->view());
            if (right) right->setEnabled(true);
            auto model = self->studyListViewModel();
            if (auto footer = refreshFooter(*table)) footer->setHidden(model->haveNoMoreDataTip.get() == 1);
            const auto& sections = model->dataSource.get();
            // A list with no data source at all (a filtered page without rows) shows neither view.
            bool empty = sections && sections->empty();
            std::shared_ptr<UIView> emptyView = self->isSearch
                                                    ? std::static_pointer_cast<UIView>(self->backgroundView)
                                                    : std::static_pointer_cast<UIView>(self->increaseView);
            emptyView->setHidden(!empty);
            if (auto header = refreshHeader(*table)) header->endRefreshing();
            if (auto footer = refreshFooter(*table)) footer->endRefreshing();
        }));
}

std::shared_ptr<UITableViewCell> StudyListViewController::tableViewDequeueReusableCellWithIdentifier(
    UITableView& tableView, const std::string&, const NSIndexPath& indexPath) {
    return tableView.dequeueReusableCellWithIdentifier(ListUniversalTableViewCell::kReuseIdentifier,
                                                       indexPath);
}

void StudyListViewController::configureCell(UITableViewCell& cell, const NSIndexPath& indexPath,
                                            const Value& object) {
    auto* row = dynamic_cast<ListUniversalTableViewCell*>(&cell);
    if (!row) return;
    row->setIndexPath(indexPath);
    row->setMyViewModel(studyListViewModel());
    row->bindModel(object);
}

CGFloat StudyListViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return ListUniversalTableViewCell::kRowHeight;
}

void StudyListViewController::rememberOpened(const NSIndexPath& indexPath, const Value& item) {
    currentIndexPath = indexPath;
    openedItem = item.object();
    interactiveModel = ViewInteractiveModel::initWithObject(item.object());
}

bool StudyListViewController::searchBarShouldBeginEditing(UISearchBar&) {
    std::weak_ptr<StudyListViewController> weak =
        std::static_pointer_cast<StudyListViewController>(shared_from_this());
    SearchView::toggleOver(
        *this, searchView, *searchBar,
        [weak](const std::string& keyword) {
            if (auto self = weak.lock()) self->search(keyword);
        },
        [weak] {
            if (auto self = weak.lock()) self->cancelSearch();
        });
    return false;
}

void StudyListViewController::search(const std::string& keyword) {
    isSearch = true;
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
    searchBar->setText(keyword);
    auto model = studyListViewModel();
    model->requestModel->filename = keyword;
    requestFirstPage();
}

void StudyListViewController::cancelSearch() {
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
    if (rowCount(viewModel()->dataSource.get()) > 0 && !searchView->searchBar->text().empty()) return;
    searchBar->setText("");
    studyListViewModel()->requestModel->filename = "";
    requestFirstPage();
}

void StudyListViewController::requestFirstPage() {
    auto model = studyListViewModel();
    model->requestModel->pageindex = "1";
    model->setHttpRequest(true);
    model->myDataSource.set(std::nullopt);
    model->headerRefresh();
    model->requestDataCommand->execute(model->requestModel);
}

void StudyListViewController::showMaskView() {
    if (popView) {
        popView->disAppear();
        return;
    }
    auto model = studyListViewModel();
    std::vector<std::string> titles;
    std::set<std::string> seen;
    for (const std::string& subject : model->subjects) {
        if (seen.insert(subject).second) titles.push_back(subject.empty() ? kAllSubjects : subject);
    }
    titles.push_back(kSubscribedSubject);

    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    views = std::make_shared<UIImageView>(CGRectMake(width - 32, 38, 14, 7));
    views->setImage(UIImage::imageNamed("sanjiao"));
    if (auto navigation = navigationController()) navigation->navigationBar()->addSubview(views);

    std::weak_ptr<StudyListViewController> weak =
        std::static_pointer_cast<StudyListViewController>(shared_from_this());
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

void StudyListViewController::selectSubject(const std::string& subject) {
    studyListViewModel()->selectSubjectCommand->execute(Value(subject));
}

void StudyListViewController::removeMarker() {
    if (views) views->removeFromSuperview();
}

void StudyListViewController::reappear() {
    writeBackOpenedItem();
    if (flash) {
        flash = false;
        auto model = studyListViewModel();
        model->requestModel->pageindex = "1";
        model->requestModel->filename = "";
        model->requestModel->subject = "";
        model->requestDataCommand->execute(model->requestModel);
        model->requestSubjectCommand->execute(model->requestModel);
    }
}

// A page may have arrived while the item was open: the counters go back only into the row that
// still holds the opened item.
void StudyListViewController::writeBackOpenedItem() {
    if (!currentIndexPath || !interactiveModel) return;
    NSIndexPath path = *currentIndexPath;
    currentIndexPath.reset();
    Value item = itemAt(viewModel()->dataSource.get(), path);
    if (item.object() != openedItem) return;
    if (!copyCounters(item, *interactiveModel)) return;
    if (auto table = tableView()) table->reloadRowsAtIndexPaths({path}, UITableViewRowAnimation::None);
}

void StudyListViewController::viewWillDisappear(bool animated) {
    KAVOTableViewController::viewWillDisappear(animated);
    removeMarker();
}

void StudyListViewController::pushLater(const KAVOViewModelPtr& viewModel) {
    dispatchMain(
        [services = this->viewModel()->services(), viewModel] { services->pushViewModel(viewModel, true); });
}
