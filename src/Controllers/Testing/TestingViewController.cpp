/*
 * Shows the list of tests and keeps its refresh controls, loading overlay and notices in step with
 * the commands that load it. Two commands can fill the list, the general request and the one for
 * subscribed channels; followProgress watches both, and the one that ends on page one gets the
 * footer, so load-more continues the same list. The page index and the rows live in the view
 * model, shared by refreshing, searching and paging, so a fresh list needs the index reset before
 * its request. A tap remembers the row and its item, into which copyCounters can later write the
 * counters.
 */
#include "Controllers/Testing/TestingViewController.h"

#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Items/ExamListModel.h"
#include "Models/Items/ViewInteractiveModel.h"
#include "Platform/PullToRefresh/ScrollViewRefresh.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Utils/KAVOHudUtils.h"
#include "Utils/PageIndex.h"
#include "Views/KAVORefreshFooter.h"
#include "Views/KAVORefreshHeader.h"
#include "Views/TestingTableViewCell.h"

namespace {

constexpr CGFloat kTestingSectionHeaderHeight = 10;

UIColor listGrey() {
    // Colour components run from 0 to 1, so 236 of 255 gives about 0.93. The table and its section
    // headers share this grey, which makes the headers look like gaps between the rows.
    return UIColor::colorWithRed(236 / 255.0, 236 / 255.0, 236 / 255.0, 1);
}

}  // namespace

TestingViewController::TestingViewController(std::shared_ptr<TestingViewModel> viewModel)
    : FilteredListViewController(viewModel) {
    viewModel->currentPageIndex() = "1";
    // Loading starts here, before the view exists. A request still running when viewDidLoad
    // subscribes is picked up there through the first value of executing().
    if (unbound()) {
        viewModel->requestDataCommand->execute(Value());
    } else {
        viewModel->loadLocalData();
    }
    viewModel->requestSubjectCommand->execute(Value());
}

void TestingViewController::viewDidLoad() {
    FilteredListViewController::viewDidLoad();
    auto table = tableView();
    initListChrome();
    table->registerClass<TestingTableViewCell>(TestingTableViewCell::kReuseIdentifier);
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    table->setBackgroundColor(listGrey());

    std::weak_ptr<TestingViewModel> weakModel = testingViewModel();
    setRefreshHeader(*table, KAVORefreshHeader::headerWithRefreshingBlock([weakModel] {
        auto model = weakModel.lock();
        if (!model) return;
        // The channel-only list keeps no subject in the request: it refreshes by its own command.
        if (model->currentSubject == TestingViewModel::kSubscribedSubject) {
            model->currentPageIndex() = "1";
            model->requestSubjectDataCommand->execute(Value());
            return;
        }
        // The command runs last, so that the request starts from the reset page index and the
        // refreshed model state.
        model->resetPageIndex();
        model->listCache->httpRequest = true;
        model->headerRefresh();
        model->requestDataCommand->execute(Value());
    }));
    installFooter(testingViewModel()->requestDataCommand);
    followProgress(testingViewModel()->requestDataCommand, true);
    followProgress(testingViewModel()->requestSubjectDataCommand, false);
    // An unbound account's tests were already requested in the constructor, so a refresh here
    // would ask for them a second time.
    if (!unbound()) refreshHeader(*table)->beginRefreshing();
}

// Pulling up pages on the list that `command` loaded last from its first page.
void TestingViewController::installFooter(const std::shared_ptr<Command>& command) {
    std::weak_ptr<TestingViewModel> weakModel = testingViewModel();
    // The model and the command are held weakly, and a pull does nothing once either is gone.
    // Installing again replaces the earlier footer, so load-more belongs to one command at a time.
    std::weak_ptr<Command> weakCommand = command;
    setRefreshFooter(*tableView(), KAVORefreshFooter::footerWithRefreshingBlock([weakModel, weakCommand] {
        auto model = weakModel.lock();
        auto next = weakCommand.lock();
        if (!model || !next) return;
        model->listing->requestNextPage(*next, model->currentPageIndex(), Value());
    }));
}

void TestingViewController::followProgress(const std::shared_ptr<Command>& command, bool listRequest) {
    std::weak_ptr<TestingViewController> weak =
        std::static_pointer_cast<TestingViewController>(shared_from_this());
    std::weak_ptr<Command> weakCommand = command;
    // The first value is the state at subscription; only the ends of executions stop the controls.
    disposeBag.add(command->executing().subscribeNext(
        [weak, weakCommand, listRequest, started = false](bool executing) mutable {
            auto self = weak.lock();
            if (!self) return;
            auto table = self->tableView();
            auto right = self->navigationItem()->rightBarButtonItem();
            auto model = self->testingViewModel();
            if (executing) {
                started = true;
                // The overlay is only for a general request over an empty list. With 20 rows on
                // screen, for example, a pull-down leaves them visible and the header alone shows
                // the progress.
                if (listRequest && rowCount(model->dataSource.get()) == 0)
                    KAVOHudUtils::shareInstance().toggleLoadingInView(self->view());
                // Either notice could otherwise stay over the rows a search or a reload brings.
                self->showEmptyNotice(self->increaseView, false);
                self->showEmptyNotice(self->backgroundView, false);
                if (right) right->setEnabled(false);
                return;
            }
            // A first value of false means that nothing was running, and it is dropped here. A
            // first value of true sets `started`, so the end of a request begun before the
            // subscription is still handled.
            if (!started) return;
            KAVOHudUtils::shareInstance().hideLoadingInView(self->view());
            if (right) right->setEnabled(true);
            // Page 1 means a new list, possibly from the other command, so the footer is tied to
            // the command that just ended. After page 3 the footer in place already has the right
            // command and stays.
            if (pageNumber(model->currentPageIndex()) == 1) {
                if (auto stopped = weakCommand.lock()) self->installFooter(stopped);
            }
            // Must come after installFooter: on a list that fits one page, the footer just
            // installed is removed again. In the reverse order it would come back and offer a page
            // that doesn't exist.
            if (model->haveNoMoreDataTip.get() == 1) {
                setRefreshFooter(*table, nullptr);
            } else if (auto footer = refreshFooter(*table)) {
                footer->setHidden(false);
            }
            const auto& sections = model->dataSource.get();
            // Only a list that is present and has no sections counts as empty; while there is none
            // at all, the notice stays off.
            self->showEmptyState(sections && sections->empty());
            if (auto header = refreshHeader(*table)) header->endRefreshing();
            // Looked up afresh, because the footer may have been replaced or removed a few lines
            // above.
            if (auto footer = refreshFooter(*table)) footer->endRefreshing();
        }));
}

std::shared_ptr<UITableViewCell> TestingViewController::tableViewDequeueReusableCellWithIdentifier(
    UITableView& tableView, const std::string&, const NSIndexPath& indexPath) {
    // The identifier passed in is ignored, since the rows here share one cell class. Its
    // registration in viewDidLoad has to come before the first row is asked for.
    return tableView.dequeueReusableCellWithIdentifier(TestingTableViewCell::kReuseIdentifier, indexPath);
}

void TestingViewController::configureCell(UITableViewCell& cell, const NSIndexPath& indexPath,
                                          const Value& object) {
    auto* row = dynamic_cast<TestingTableViewCell*>(&cell);
    if (!row) return;
    // Cells are reused, so the view model, the item and the index path are set again each time; an
    // old index path would point to another row. A cell of another class is left untouched.
    row->myViewModel = testingViewModel();
    row->bindModel(object);
    row->indexPath = indexPath;
}

CGFloat TestingViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return TestingTableViewCell::kRowHeight;
}

CGFloat TestingViewController::tableViewHeightForHeaderInSection(UITableView&, int) {
    return kTestingSectionHeaderHeight;
}

std::shared_ptr<UIView> TestingViewController::tableViewViewForHeaderInSection(UITableView& tableView, int) {
    // The height must match the one reported by tableViewHeightForHeaderInSection, so both use the
    // same constant.
    auto header =
        std::make_shared<UIView>(CGRectMake(0, 0, tableView.frame().size.width, kTestingSectionHeaderHeight));
    header->setBackgroundColor(listGrey());
    return header;
}

CGFloat TestingViewController::tableViewHeightForFooterInSection(UITableView&, int) {
    return 0;
}

void TestingViewController::selectSubject(const std::string& subject) {
    testingViewModel()->selectSubjectCommand->execute(Value(subject));
}

void TestingViewController::searchFor(const std::string& keyword) {
    testingViewModel()->search(keyword);
}

void TestingViewController::reloadAfterCancelledSearch() {
    // Reset before the search, so that the list starts at its first page and not at the page the
    // cancelled search had reached.
    testingViewModel()->resetPageIndex();
    testingViewModel()->search("");
}

void TestingViewController::reloadAfterChannelSearch() {
    auto model = testingViewModel();
    model->resetPageIndex();
    // The subjects are fetched again together with the list, as in the constructor for an unbound
    // account.
    model->requestDataCommand->execute(Value());
    model->requestSubjectCommand->execute(Value());
}

void TestingViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    auto model = testingViewModel();
    Value item = itemAt(model->dataSource.get(), indexPath);
    std::optional<OpenedTest> test = openedTestOf(item);
    // An item that yields no test ends the tap here, before the row and item remembered from an
    // earlier tap are changed.
    if (!test) return;
    // These three are set before the opening, because openOver is given a pointer to the
    // openedItem member. Clearing interactiveModel keeps the counters of a previously opened test
    // out of this row.
    currentIndexPath = indexPath;
    openedItem = item.object();
    interactiveModel.reset();
    testOpener.openOver(*this, &TestingViewController::openedItem, *test, model->classNo);
}

void TestingViewController::viewWillAppear(bool animated) {
    FilteredListViewController::viewWillAppear(animated);
    reappear();
}

// Returns true if the item is of one of the two row types and was updated, false if it was left
// alone. Both types take the common counters, but they keep the done flag differently: a
// counters.isRead of 1 becomes the text "1" in an exam's isRead and the number 1 in a file's
// isView. An unset isRead leaves the flag as it was.
bool TestingViewController::copyCounters(const Value& item, const ViewInteractiveModel& counters) {
    if (auto exam = item.objectAs<ExamListModel>()) {
        copyCommonCounters(*exam, counters);
        // The list keeps the done flag as text.
        if (counters.isRead) exam->isRead = std::to_string(*counters.isRead);
        return true;
    }
    if (auto file = item.objectAs<DataWithNoBindModel>()) {
        copyCommonCounters(*file, counters);
        if (counters.isRead) file->isView = counters.isRead;
        return true;
    }
    return false;
}
