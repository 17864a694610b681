#include "Controllers/Testing/TestingViewController.h"

#include "Platform/PullToRefresh/ScrollViewRefresh.h"
#include "Views/KAVORefreshFooter.h"
#include "Views/KAVORefreshHeader.h"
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
