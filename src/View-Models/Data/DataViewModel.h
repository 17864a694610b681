#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Models/RequestModels.h"
#include "Utils/KAVOListCache.h"
#include "View-Models/BaseClass/KAVOTableViewModel.h"

// The resource list ("资料") that the study hub opens. Made with the services object and no
// parameters. An account without a bound student code (type 5) lists the files of the channels it
// follows; any other account lists its class and channel resources, unfiltered through the
// two-generation cache, with a file name or a subject through plain paged requests, and the files
// of followed channels under the subject "订阅". The first page of the list (or of the followed
// files) also becomes the study hub's resource digest.
//
//   auto list = create<DataViewModel>(services);
//   list->requestModel->pageindex = "1";
//   list->loadLocalData();                                  // the newest stored rows at once
//   list->requestDataCommand->execute(list->requestModel);  // then the server's page 1
class DataViewModel : public KAVOTableViewModel {
public:
    using KAVOTableViewModel::KAVOTableViewModel;
    // Rows on screen as one list inside a list (none: nothing to show).
    using RowLists = std::vector<std::vector<ObjectPtr>>;

    std::shared_ptr<ClassStuffListRequestModel> requestModel;
    // The account's type at creation; it chooses how rows become sections.
    int64_t accountType = 0;
    // Subject names for the menu; the first is "" (all subjects). Each request appends again.
    std::vector<std::string> subjects;
    // Followed files as the server sent them, for type 5 accounts; null until a page arrives.
    Property<Value> noBindDataLists;
    // For every other account: a list holding `tempDataList`.
    Property<std::optional<RowLists>> myDataSource;
    // The rows on screen, in order.
    std::vector<ObjectPtr> tempDataList;
    // The unfiltered list's cache state for this visit.
    std::unique_ptr<KAVOListCache> listCache;

    // Input: the request model. Type 5: followed files; subject "订阅": followed files; else the
    // resources. Sends nothing; completes when the page has been handled.
    std::shared_ptr<Command> requestDataCommand;
    std::shared_ptr<Command> requestSubjectDataCommand;
    // Appends the student's subjects to `subjects`.
    std::shared_ptr<Command> requestSubjectCommand;
    // Input: a menu title; "全部" goes back to the unfiltered list and starts a refresh cycle. The
    // execution is the page it starts: it ends when that page has been handled.
    std::shared_ptr<Command> selectSubjectCommand;

    // The user's 10 newest stored rows, whatever their generation, as the rows to show.
    void loadLocalData();
    void headerRefresh();
    void reducePageIndex();
    void setHttpRequest(bool httpRequest);
    // Writes the study hub's resource digest from a reply row as received.
    void saveFirstRecordInfo(const Value& row);

    Signal<Value> loadDataWithRequestModel(std::shared_ptr<ClassStuffListRequestModel> model);
    Signal<Value> loadSubscribeDataWithRequestModel(std::shared_ptr<ClassStuffListRequestModel> model);
    Signal<Value> loadDataWithNoBindRequestModel(std::shared_ptr<ClassStuffListRequestModel> model);
    Signal<Value> requestSubjectByStudent(std::shared_ptr<ClassStuffListRequestModel> model);

    std::string className() const override { return "DataViewModel"; }

protected:
    void initialize() override;

private:
    void initRequestModel();
    void bindDataSource();
    std::shared_ptr<ClassStuffListRequestModel> requestModelOf(const Value& input) const;
    Signal<Value> cachedPage(std::shared_ptr<ClassStuffListRequestModel> model);
    Signal<Value> filteredPage(std::shared_ptr<ClassStuffListRequestModel> model);
    void publish();

    std::string userId_;
};
