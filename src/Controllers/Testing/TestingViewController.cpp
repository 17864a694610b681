#include "Controllers/Testing/TestingViewController.h"

#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Items/ExamListModel.h"
#include "Platform/PullToRefresh/ScrollViewRefresh.h"
#include "Platform/UIKit/UINavigationController.h"
#include "View-Models/Testing/ExamReportViewModel.h"
#include "View-Models/Testing/ExamViewModel.h"
#include "View-Models/Testing/TestState.h"
#include "Views/KAVORefreshFooter.h"
#include "Views/KAVORefreshHeader.h"
#include "Views/TestMessagePopView.h"
#include "Views/TestPopView.h"
#include "Views/TestingTableViewCell.h"

TestingViewController::TestingViewController(std::shared_ptr<TestingViewModel> viewModel)
    : KAVOTableViewController(viewModel) {
    viewModel->currentPageIndex() = "1";
    if (viewModel->state == TestingViewModel::kChannelMode) {
        viewModel->requestDataCommand->execute(Value());
    } else {
        viewModel->loadLocalData();
    }
    viewModel->requestSubjectCommand->execute(Value());
}

void TestingViewController::viewDidLoad() {
    KAVOTableViewController::viewDidLoad();
    auto table = tableView();
    table->registerClass<TestingTableViewCell>(TestingTableViewCell::kReuseIdentifier);
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    table->setBackgroundColor(UIColor::colorWithRed(236 / 255.0, 236 / 255.0, 236 / 255.0, 1));

    std::weak_ptr<TestingViewModel> weakModel = testingViewModel();
    setRefreshHeader(*table, KAVORefreshHeader::headerWithRefreshingBlock([weakModel] {
        auto model = weakModel.lock();
        if (!model) return;
        model->resetPageIndex();
        model->listCache->httpRequest = true;
        model->headerRefresh();
        model->requestDataCommand->execute(Value());
    }));
    setRefreshFooter(*table, KAVORefreshFooter::footerWithRefreshingBlock([weakModel] {
        auto model = weakModel.lock();
        if (!model) return;
        model->addPageIndex();
        bool subscribed = model->currentSubject == TestingViewModel::kSubscribedSubject;
        (subscribed ? model->requestSubjectDataCommand : model->requestDataCommand)->execute(Value());
    }));
    std::weak_ptr<UITableView> weakTable = table;
    auto stopRefreshing = [weakTable](bool executing) {
        auto table = weakTable.lock();
        if (!table || executing) return;
        refreshHeader(*table)->endRefreshing();
        refreshFooter(*table)->endRefreshing();
    };
    disposeBag.add(testingViewModel()->requestDataCommand->executing().subscribeNext(stopRefreshing));
    disposeBag.add(testingViewModel()->requestSubjectDataCommand->executing().subscribeNext(stopRefreshing));
    if (testingViewModel()->state == TestingViewModel::kClassMode) refreshHeader(*table)->beginRefreshing();
}

std::shared_ptr<UITableViewCell> TestingViewController::tableViewDequeueReusableCellWithIdentifier(
    UITableView& tableView, const std::string&, const NSIndexPath& indexPath) {
    return tableView.dequeueReusableCellWithIdentifier(TestingTableViewCell::kReuseIdentifier, indexPath);
}

void TestingViewController::configureCell(UITableViewCell& cell, const NSIndexPath& indexPath,
                                          const Value& object) {
    auto* row = dynamic_cast<TestingTableViewCell*>(&cell);
    if (!row) return;
    row->myViewModel = testingViewModel();
    row->bindModel(object);
    row->indexPath = indexPath;
}

CGFloat TestingViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return TestingTableViewCell::kRowHeight;
}

void TestingViewController::showPopup(std::shared_ptr<UIView> pop) {
    std::weak_ptr<TestingViewController> weak =
        std::static_pointer_cast<TestingViewController>(shared_from_this());
    auto navigation = navigationController();
    popup = PopupPresenter::show(navigation ? navigation->view() : view(), std::move(pop), [weak] {
        if (auto self = weak.lock()) self->hidePopup();
    });
}

void TestingViewController::hidePopup() {
    if (popup) popup->hide();
    popup.reset();
}

void TestingViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    auto model = testingViewModel();
    Value item = itemAt(model->dataSource.get(), indexPath);
    std::optional<OpenedTest> test = openedTestOf(item);
    if (!test) return;
    currentIndexPath = indexPath;
    openedItem = item.object();
    interactiveModel.reset();
    Value userInfo = userInformation(model->classNo);
    std::weak_ptr<TestingViewController> weak =
        std::static_pointer_cast<TestingViewController>(shared_from_this());
    auto dismiss = [weak] {
        if (auto self = weak.lock()) self->hidePopup();
    };
    switch (getState(test->endDate, test->done).value_or(kMayStart)) {
        case kOverdue:
            showPopup(makeOverduePopView(dismiss));
            return;
        case kWaitingForReport:
            showPopup(makeWaitReportPopView(dismiss));
            return;
        case kReportAvailable:
            model->services()->pushViewModel(
                create<ExamReportViewModel>(model->services(), reportParameters(*test, userInfo)), true);
            return;
        case kMayStart:
            showPopup(std::make_shared<TestPopView>(
                dismiss,
                [weak, test = *test](const std::string& paper, const std::string&, const std::string& count) {
                    auto self = weak.lock();
                    if (!self) return;
                    self->hidePopup();
                    self->startTest(test, paper, count);
                },
                testPopParameters(*test, userInfo)));
            return;
    }
}

void TestingViewController::startTest(const OpenedTest& test, const std::string& paper,
                                      const std::string& count) {
    auto model = testingViewModel();
    interactiveModel = ViewInteractiveModel::initWithObject(openedItem);
    Value parameters =
        testPageParameters(test, userInformation(model->classNo), paper, count, interactiveModel);
    model->services()->pushViewModel(create<ExamViewModel>(model->services(), parameters), true);
}

void TestingViewController::viewWillAppear(bool animated) {
    KAVOTableViewController::viewWillAppear(animated);
    writeBackOpenedTest();
}

void TestingViewController::writeBackOpenedTest() {
    if (!interactiveModel || !currentIndexPath) return;
    auto model = testingViewModel();
    Value item = itemAt(model->dataSource.get(), *currentIndexPath);
    // The list may have been refreshed meanwhile: only the same test takes the counters.
    if (item.object() != openedItem) return;
    const ViewInteractiveModel& counters = *interactiveModel;
    if (auto exam = item.objectAs<ExamListModel>()) {
        exam->commentedCount = counters.commentCount;
        exam->storedCount = counters.collectCount;
        exam->praisedCount = counters.praisedCount;
        exam->hasStored = counters.hasStored;
        exam->hasPraised = counters.hasPraised;
        if (counters.isRead) exam->isRead = std::to_string(*counters.isRead);
    } else if (auto file = item.objectAs<DataWithNoBindModel>()) {
        file->commentedCount = counters.commentCount;
        file->storedCount = counters.collectCount;
        file->praisedCount = counters.praisedCount;
        file->hasStored = counters.hasStored;
        file->hasPraised = counters.hasPraised;
        if (counters.isRead) file->isView = counters.isRead;
    }
    if (auto table = tableView())
        table->reloadRowsAtIndexPaths({*currentIndexPath}, UITableViewRowAnimation::None);
    interactiveModel.reset();
}
