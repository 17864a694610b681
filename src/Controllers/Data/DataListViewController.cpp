#include "Controllers/Data/DataListViewController.h"

#include "Models/Items/DataListModel.h"
#include "Models/Items/DataWithNoBindModel.h"
#include "Models/SessionKeychain.h"
#include "Platform/PullToRefresh/ScrollViewRefresh.h"
#include "Utils/PageIndex.h"
#include "Views/KAVORefreshFooter.h"
#include "Views/KAVORefreshHeader.h"

namespace {

constexpr int64_t kUnboundAccountType = 5;

std::string titleOf(const Value& item) {
    if (auto resource = item.objectAs<DataListModel>()) return resource->resourceName.value_or("");
    if (auto file = item.objectAs<DataWithNoBindModel>()) return file->fileName.value_or("");
    return "";
}

}  // namespace

DataListViewController::DataListViewController(std::shared_ptr<DataViewModel> viewModel)
    : KAVOTableViewController(viewModel) {
    viewModel->requestModel->pageindex = "1";
    user = AccountRecord::findFirstByAttribute("userId", SessionKeychain::userId().value_or(""));
    if (user && user->type == kUnboundAccountType) {
        viewModel->requestDataCommand->execute(viewModel->requestModel);
    } else {
        viewModel->loadLocalData();
    }
    viewModel->requestSubjectCommand->execute(viewModel->requestModel);
}

void DataListViewController::viewDidLoad() {
    KAVOTableViewController::viewDidLoad();
    auto table = tableView();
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
    followProgress(*dataViewModel()->requestDataCommand);
    followProgress(*dataViewModel()->requestSubjectDataCommand);
    if (!user || user->type != kUnboundAccountType) refreshHeader(*table)->beginRefreshing();
}

void DataListViewController::followProgress(Command& command) {
    std::weak_ptr<UITableView> weakTable = tableView();
    // The first value is the state at subscription; only the ends of executions stop the controls.
    disposeBag.add(command.executing().subscribeNext([weakTable, started = false](bool executing) mutable {
        if (executing) {
            started = true;
            return;
        }
        auto table = weakTable.lock();
        if (!table || !started) return;
        if (auto header = refreshHeader(*table)) header->endRefreshing();
        if (auto footer = refreshFooter(*table)) footer->endRefreshing();
    }));
}

void DataListViewController::configureCell(UITableViewCell& cell, const NSIndexPath&, const Value& object) {
    cell.textLabel()->setText(titleOf(object));
}
