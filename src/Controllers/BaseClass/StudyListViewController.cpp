/*
 * Shows a paged study list that starts from stored rows or a first request and then follows the
 * server. Refresh, load-more, search and subject choice act through the view model, and the
 * requests share one requestModel, so a filter or page set there holds for later requests too.
 * followProgress watches the commands run and switches the loading view, the notices and the
 * refresh controls to match.
 */
#include "Controllers/BaseClass/StudyListViewController.h"

#include "Categories/ColorUtil.h"
#include "Platform/PullToRefresh/ScrollViewRefresh.h"
#include "Utils/KAVOHudUtils.h"
#include "Views/KAVORefreshFooter.h"
#include "Views/KAVORefreshHeader.h"

namespace {

// Rows sit 10 points apart, the first 10 points below the search header.
constexpr CGFloat kStudyListFirstHeaderHeight = 10;
// Together with the 1-point footer of the section above, 9 makes the gap of 10; the first section
// has no footer above it and takes the full 10 from its header.
constexpr CGFloat kStudyListHeaderHeight = 9;
constexpr CGFloat kStudyListFooterHeight = 1;

}  // namespace

StudyListViewController::StudyListViewController(std::shared_ptr<StudyListViewModel> viewModel)
    : FilteredListViewController(viewModel) {
    viewModel->requestModel->pageindex = "1";
    // An unbound account asks the server at once. For a bound one the stored rows are loaded here,
    // and its request waits for the refresh that viewDidLoad begins.
    if (unbound()) {
        viewModel->requestDataCommand->execute(viewModel->requestModel);
    } else {
        viewModel->loadLocalData();
    }
    viewModel->requestSubjectCommand->execute(viewModel->requestModel);
}

void StudyListViewController::viewDidLoad() {
    KAVOTableViewController::viewDidLoad();
    auto table = tableView();
    initListChrome();
    table->registerClass<ListUniversalTableViewCell>(ListUniversalTableViewCell::kReuseIdentifier);
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    table->setBackgroundColor(rgbColor(236, 236, 236));

    // The refresh blocks are kept by the table's controls, so they hold the view model weakly and
    // do nothing once it is gone.
    std::weak_ptr<StudyListViewModel> weakModel = studyListViewModel();
    setRefreshHeader(*table, KAVORefreshHeader::headerWithRefreshingBlock([weakModel] {
        auto model = weakModel.lock();
        if (!model) return;
        // A refresh starts over at page 1, whatever page the shared requestModel stood at.
        model->requestModel->pageindex = "1";
        model->setHttpRequest(true);
        model->headerRefresh();
        model->requestDataCommand->execute(model->requestModel);
    }));
    setRefreshFooter(*table, KAVORefreshFooter::footerWithRefreshingBlock([weakModel] {
        auto model = weakModel.lock();
        if (!model) return;
        model->listing->requestNextPage(*model->requestDataCommand, model->requestModel->pageindex,
                                        model->requestModel);
    }));
    followProgress(*studyListViewModel()->requestDataCommand, true);
    followProgress(*studyListViewModel()->requestSubjectDataCommand, false);
    // Begun after both subscriptions, so that neither the start nor the end of the run it sets off
    // is missed. An unbound account is left out because its request already went out in the
    // constructor.
    if (!unbound()) refreshHeader(*table)->beginRefreshing();
}

// Subscribes to one command's executing values. With false, true, false the first false is dropped
// because nothing has started, true hides the notices and disables the right button, and the last
// false restores the button and ends the refresh. If the command is already running at
// subscription, the first value is true and counts as a start.
void StudyListViewController::followProgress(Command& command, bool showsLoading) {
    std::weak_ptr<StudyListViewController> weak =
        std::static_pointer_cast<StudyListViewController>(shared_from_this());
    // The first value is the state at subscription; only the ends of executions stop the controls.
    disposeBag.add(
        command.executing().subscribeNext([weak, showsLoading, started = false](bool executing) mutable {
            // The subscription sits in the controller's own disposeBag, so a strong capture would
            // make a cycle and keep the screen alive.
            auto self = weak.lock();
            if (!self) return;
            auto table = self->tableView();
            auto right = self->navigationItem()->rightBarButtonItem();
            if (executing) {
                started = true;
                self->showEmptyNotice(self->increaseView, false);
                self->showEmptyNotice(self->backgroundView, false);
                if (right) right->setEnabled(false);
                // The loading view appears only over an empty list; rows already there, such as
                // stored ones, stay visible during the request.
                if (showsLoading && rowCount(self->viewModel()->dataSource.get()) == 0)
                    KAVOHudUtils::shareInstance().toggleLoadingInView(self->view());
                return;
            }
            if (!started) return;
            KAVOHudUtils::shareInstance().hideLoadingInView(self->view());
            if (right) right->setEnabled(true);
            auto model = self->studyListViewModel();
            // A tip value of 1 takes the footer away, so that no further page can be asked for;
            // another value brings it back.
            if (auto footer = refreshFooter(*table)) footer->setHidden(model->haveNoMoreDataTip.get() == 1);
            const auto& sections = model->dataSource.get();
            // A list with no data source at all (a filtered page without rows) shows neither view.
            self->showEmptyState(sections && sections->empty());
            if (auto header = refreshHeader(*table)) header->endRefreshing();
            if (auto footer = refreshFooter(*table)) footer->endRefreshing();
        }));
}

std::shared_ptr<UITableViewCell> StudyListViewController::tableViewDequeueReusableCellWithIdentifier(
    UITableView& tableView, const std::string&, const NSIndexPath& indexPath) {
    // The identifier passed in is ignored, because every row uses the one cell class that
    // viewDidLoad registered. That registration must come before the first dequeue.
    return tableView.dequeueReusableCellWithIdentifier(ListUniversalTableViewCell::kReuseIdentifier,
                                                       indexPath);
}

void StudyListViewController::configureCell(UITableViewCell& cell, const NSIndexPath& indexPath,
                                            const Value& object) {
    auto* row = dynamic_cast<ListUniversalTableViewCell*>(&cell);
    // A cell of another class is left as it is.
    if (!row) return;
    row->setIndexPath(indexPath);
    row->setMyViewModel(studyListViewModel());
    row->bindModel(object);
}

CGFloat StudyListViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return ListUniversalTableViewCell::kRowHeight;
}

CGFloat StudyListViewController::tableViewHeightForHeaderInSection(UITableView&, int section) {
    return section == 0 ? kStudyListFirstHeaderHeight : kStudyListHeaderHeight;
}

CGFloat StudyListViewController::tableViewHeightForFooterInSection(UITableView&, int) {
    return kStudyListFooterHeight;
}

std::shared_ptr<UIView> StudyListViewController::tableViewViewForFooterInSection(UITableView& tableView,
                                                                                 int) {
    // The clear view lets the table's grey background show through, so header and footer read as
    // one gap.
    auto footer =
        std::make_shared<UIView>(CGRectMake(0, 0, tableView.frame().size.width, kStudyListFooterHeight));
    footer->setBackgroundColor(UIColor::clearColor());
    return footer;
}

// The keyword stays in requestModel, so refreshes and load-more keep to it until another search or
// reloadAfterChannelSearch replaces it. An empty keyword, as after a cancelled search, lifts the
// filter.
void StudyListViewController::searchFor(const std::string& keyword) {
    studyListViewModel()->requestModel->filename = keyword;
    requestFirstPage();
}

// Takes the same steps as the pull-down block, but empties myDataSource first, since its rows
// answered the former keyword.
void StudyListViewController::requestFirstPage() {
    auto model = studyListViewModel();
    model->requestModel->pageindex = "1";
    model->setHttpRequest(true);
    model->myDataSource.set(std::nullopt);
    model->headerRefresh();
    model->requestDataCommand->execute(model->requestModel);
}

void StudyListViewController::selectSubject(const std::string& subject) {
    studyListViewModel()->selectSubjectCommand->execute(Value(subject));
}

// Resets the page and both filters before either command runs, as both commands are given the same
// requestModel. The subjects are asked for again along with the rows.
void StudyListViewController::reloadAfterChannelSearch() {
    auto model = studyListViewModel();
    model->requestModel->pageindex = "1";
    model->requestModel->filename = "";
    model->requestModel->subject = "";
    model->requestDataCommand->execute(model->requestModel);
    model->requestSubjectCommand->execute(model->requestModel);
}
