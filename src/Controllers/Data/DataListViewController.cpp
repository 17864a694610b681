#include "Controllers/Data/DataListViewController.h"

#include <set>

#include "Models/Items/DataListModel.h"
#include "Models/Items/DataWithNoBindModel.h"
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
#include "View-Models/Data/DataDetailViewModel.h"
#include "View-Models/Movie/AudioViewModel.h"
#include "View-Models/Subscribe/SearchViewModel.h"
#include "Views/KAVORefreshFooter.h"
#include "Views/KAVORefreshHeader.h"

namespace {

constexpr const char* kSubscribedSubject = "订阅";
constexpr const char* kAllSubjects = "全部";

UIColor rgb(int r, int g, int b) {
    return UIColor::colorWithRed(r / 255.0, g / 255.0, b / 255.0, 1);
}

bool isAudio(const std::string& extension) {
    return extension == "mp3" || extension == "wma";
}

// What an opener tells the viewer or the audio page about the file.
struct OpenedFile {
    std::string title;
    std::string resourceUrl;
    std::optional<int64_t> resourceId;
    std::string attribute;
    std::string classCode;
    std::string resourceExtension;
    std::string className;
    std::string resourcePreviewUrl;
};

std::optional<OpenedFile> openedFileOf(const Value& item) {
    if (auto r = item.objectAs<DataListModel>()) {
        return OpenedFile{r->resourceName.value_or(""),
                          r->resourceUrl.value_or(""),
                          r->resourceId,
                          r->attribute.value_or(""),
                          r->classcode.value_or(""),
                          r->resourceExtension.value_or(""),
                          r->classname.value_or(""),
                          r->resourcePreviewUrl.value_or("")};
    }
    if (auto f = item.objectAs<DataWithNoBindModel>()) {
        return OpenedFile{
            f->fileName.value_or(""), f->fileUrl.value_or(""),           f->fileId,
            "subscription",           f->subscribCode.value_or(""),      f->extenName.value_or(""),
            f->name.value_or(""),     f->resourcePreviewUrl.value_or("")};
    }
    return std::nullopt;
}

template <class Page>
void fill(Page& page, const OpenedFile& file) {
    page.title.set(file.title);
    page.resourceUrl = file.resourceUrl;
    page.attribute = file.attribute;
    page.classCode = file.classCode;
    page.resourceExtension = file.resourceExtension;
    page.itemClassName = file.className;
}

template <class Item>
void copyCounters(Item& item, const ViewInteractiveModel& counters, std::optional<int64_t> Item::*readFlag) {
    item.commentedCount = counters.commentCount;
    item.storedCount = counters.collectCount;
    item.praisedCount = counters.praisedCount;
    item.hasStored = counters.hasStored;
    item.hasPraised = counters.hasPraised;
    if (counters.isRead.value_or(0) != 0) item.*readFlag = counters.isRead;
}

}  // namespace

DataListViewController::DataListViewController(std::shared_ptr<DataViewModel> viewModel)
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

bool DataListViewController::unbound() const {
    return user && user->type == AccountRecord::unboundType;
}

void DataListViewController::viewDidLoad() {
    KAVOTableViewController::viewDidLoad();
    auto table = tableView();
    std::weak_ptr<DataListViewController> weak =
        std::static_pointer_cast<DataListViewController>(shared_from_this());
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

    std::weak_ptr<DataViewModel> weakModel = dataViewModel();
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
    followProgress(*dataViewModel()->requestDataCommand, true);
    followProgress(*dataViewModel()->requestSubjectDataCommand, false);
    if (!unbound()) refreshHeader(*table)->beginRefreshing();
}

void DataListViewController::initNoDataView() {
    std::weak_ptr<DataListViewController> weak =
        std::static_pointer_cast<DataListViewController>(shared_from_this());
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

void DataListViewController::initTableHeader() {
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

void DataListViewController::followProgress(Command& command, bool showsLoading) {
    std::weak_ptr<DataListViewController> weak =
        std::static_pointer_cast<DataListViewController>(shared_from_this());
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
            auto model = self->dataViewModel();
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

std::shared_ptr<UITableViewCell> DataListViewController::tableViewDequeueReusableCellWithIdentifier(
    UITableView& tableView, const std::string&, const NSIndexPath& indexPath) {
    return tableView.dequeueReusableCellWithIdentifier(ListUniversalTableViewCell::kReuseIdentifier,
                                                       indexPath);
}

void DataListViewController::configureCell(UITableViewCell& cell, const NSIndexPath& indexPath,
                                           const Value& object) {
    auto* row = dynamic_cast<ListUniversalTableViewCell*>(&cell);
    if (!row) return;
    row->setIndexPath(indexPath);
    row->setMyViewModel(dataViewModel());
    row->bindModel(object);
}

CGFloat DataListViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return ListUniversalTableViewCell::kRowHeight;
}

void DataListViewController::tableViewDidSelectRowAtIndexPath(UITableView& table,
                                                              const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    Value item = itemAt(viewModel()->dataSource.get(), indexPath);
    auto file = openedFileOf(item);
    if (!file) return;
    currentIndexPath = indexPath;
    openedItem = item.object();
    interactiveModel = ViewInteractiveModel::initWithObject(item.object());
    Value params = Value::Dictionary{{"dataListModel", item}, {"interactiveModel", Value(interactiveModel)}};
    auto services = viewModel()->services();
    if (isAudio(file->resourceExtension)) {
        auto audio = create<AudioViewModel>(services, params);
        fill(*audio, *file);
        audio->resourceId = file->resourceId.value_or(0);
        pushLater(audio);
        return;
    }
    auto detail = create<DataDetailViewModel>(services, params);
    fill(*detail, *file);
    detail->resourceId = file->resourceId;
    detail->resourcePreviewUrl = file->resourcePreviewUrl;
    pushLater(detail);
}

bool DataListViewController::searchBarShouldBeginEditing(UISearchBar&) {
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true);
    if (!searchView) {
        std::weak_ptr<DataListViewController> weak =
            std::static_pointer_cast<DataListViewController>(shared_from_this());
        searchView = std::make_shared<SearchView>(UIScreen::mainScreen().bounds());
        searchView->setSearchBlock([weak](const std::string& keyword) {
            if (auto self = weak.lock()) self->search(keyword);
        });
        searchView->setCancelBlock([weak] {
            if (auto self = weak.lock()) self->cancelSearch();
        });
        view()->addSubview(searchView);
        searchView->searchBar->becomeFirstResponder();
    } else {
        searchView->setHidden(!searchView->isHidden());
        searchView->searchBar->becomeFirstResponder();
        searchView->searchBar->setText(searchBar->text());
    }
    return false;
}

void DataListViewController::search(const std::string& keyword) {
    isSearch = true;
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
    searchBar->setText(keyword);
    auto model = dataViewModel();
    model->requestModel->filename = keyword;
    requestFirstPage();
}

void DataListViewController::cancelSearch() {
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
    if (rowCount(viewModel()->dataSource.get()) > 0 && !searchView->searchBar->text().empty()) return;
    searchBar->setText("");
    dataViewModel()->requestModel->filename = "";
    requestFirstPage();
}

void DataListViewController::requestFirstPage() {
    auto model = dataViewModel();
    model->requestModel->pageindex = "1";
    model->setHttpRequest(true);
    model->myDataSource.set(std::nullopt);
    model->headerRefresh();
    model->requestDataCommand->execute(model->requestModel);
}

void DataListViewController::showMaskView() {
    if (popView) {
        popView->disAppear();
        return;
    }
    auto model = dataViewModel();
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

    std::weak_ptr<DataListViewController> weak =
        std::static_pointer_cast<DataListViewController>(shared_from_this());
    auto menu = PopView::initPopViewWithColumn(3);
    for (const std::string& title : titles) {
        menu->addIcon(KAVOUtil::returnImageBySubject(title), title, [weak, title] {
            auto self = weak.lock();
            if (!self) return;
            self->isSearch = true;
            if (self->popView) self->popView->disAppear();
            self->selectSubject(title);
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

void DataListViewController::selectSubject(const std::string& subject) {
    dataViewModel()->selectSubjectCommand->execute(Value(subject));
}

void DataListViewController::removeMarker() {
    if (views) views->removeFromSuperview();
}

void DataListViewController::viewWillAppear(bool animated) {
    KAVOTableViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) navigation->navigationBar()->setTranslucent(true);
    writeBackOpenedItem();
    if (flash) {
        flash = false;
        auto model = dataViewModel();
        model->requestModel->pageindex = "1";
        model->requestModel->filename = "";
        model->requestModel->subject = "";
        model->requestDataCommand->execute(model->requestModel);
        model->requestSubjectCommand->execute(model->requestModel);
    }
}

// A page may have arrived while the item was open: the counters go back only into the row that
// still holds the opened item.
void DataListViewController::writeBackOpenedItem() {
    if (!currentIndexPath || !interactiveModel) return;
    NSIndexPath path = *currentIndexPath;
    currentIndexPath.reset();
    Value item = itemAt(viewModel()->dataSource.get(), path);
    if (item.object() != openedItem) return;
    const ViewInteractiveModel& counters = *interactiveModel;
    if (auto resource = item.objectAs<DataListModel>()) {
        copyCounters(*resource, counters, &DataListModel::isRead);
    } else if (auto file = item.objectAs<DataWithNoBindModel>()) {
        copyCounters(*file, counters, &DataWithNoBindModel::isView);
    } else {
        return;
    }
    if (auto table = tableView()) table->reloadRowsAtIndexPaths({path}, UITableViewRowAnimation::None);
}

void DataListViewController::viewWillDisappear(bool animated) {
    KAVOTableViewController::viewWillDisappear(animated);
    removeMarker();
}

void DataListViewController::pushLater(const KAVOViewModelPtr& viewModel) {
    dispatchMain(
        [services = this->viewModel()->services(), viewModel] { services->pushViewModel(viewModel, true); });
}
