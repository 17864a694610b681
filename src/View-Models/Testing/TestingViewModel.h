#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Models/RequestModels.h"
#include "Utils/KAVOListCache.h"
#include "View-Models/BaseClass/KAVOTableViewModel.h"
#include "View-Models/BaseClass/PagedListing.h"

// The test list ("测试") that the study hub opens. Made with the services object and no
// parameters. The mode is fixed at creation: an account with a bound student code (mode 1) lists
// its class and channel tests, unfiltered through the two-generation cache, with a name or a
// subject through plain paged requests, and its followed channels' tests alone under "订阅"; an
// account without one (type 5, mode 2) lists its followed channels' tests, one row per section.
// The first page of a fresh unfiltered list becomes the study hub's test digest.
//
//   auto list = create<TestingViewModel>(services);
//   list->loadLocalData();                       // mode 1: the newest stored tests at once
//   list->requestDataCommand->execute(Value());  // then the server's page
class TestingViewModel : public KAVOTableViewModel {
public:
    using KAVOTableViewModel::KAVOTableViewModel;

    static constexpr int kClassMode = 1;
    static constexpr int kChannelMode = 2;
    static constexpr const char* kSubscribedSubject = "订阅";
    static constexpr const char* kAllSubjects = "全部";

    int state = kClassMode;
    // Mode 1's request; every field is text.
    std::shared_ptr<ExamListRequestModel> examRequestModel;
    // Mode 2's request.
    std::shared_ptr<ClassStuffListRequestModel> stuffRequestModel;
    // Loads one page of the mode's list (input ignored). Completes when the page is handled.
    std::shared_ptr<Command> requestDataCommand;
    // Loads one page of mode 1's channel-only sub-list (input ignored).
    std::shared_ptr<Command> requestSubjectDataCommand;
    // Loads `subjects`.
    std::shared_ptr<Command> requestSubjectCommand;
    // Input: the chosen text; "全部" starts a fresh unfiltered list, "订阅" the channel-only one.
    std::shared_ptr<Command> selectSubjectCommand;
    // The filter's entries; the first is "" (shown as "全部").
    std::vector<std::string> subjects;
    // The last chosen filter text as given; none after resetPageIndex() in mode 1.
    std::optional<std::string> currentSubject;
    // The student's class codes, filled when the class server answers (type 5: stays empty).
    std::vector<std::string> classNo;
    // Mode 2: the reply rows of every page so far; the data source follows it.
    Property<Value> dataList;
    // Mode 1: every row shown so far, the only section of the data source.
    std::vector<ObjectPtr> tempDataList;
    // Mode 1's unfiltered list cache for this visit.
    std::unique_ptr<KAVOListCache> listCache;
    // Which filter's rows the list shows, and which answers still count.
    std::unique_ptr<PagedListing> listing;

    // The user's 10 newest stored tests, whatever their generation; nothing when none is stored.
    void loadLocalData();
    void headerRefresh();
    void resetPageIndex();
    void addPageIndex();
    void reducePageIndex();
    // The page index field of the mode's request.
    std::optional<std::string>& currentPageIndex();
    // Page 1 of the list filtered by `text`; the empty text starts the whole list afresh.
    void search(const std::string& text);
    // Writes the study hub's test digest from the first reply row of a fresh list.
    void saveFirstRecordInfo(const Value& row);

    Signal<Value> loadData();
    Signal<Value> loadSubscribeData();
    Signal<Value> requestSubjectByStudent();
    static std::optional<KAVOSections> dataSourceWithDataList(const Value& rows);
    // The filter the mode's request asks for; `subscribed`: mode 1's channel-only sub-list.
    ListFilter filterOf(bool subscribed) const;

    std::string className() const override { return "TestingViewModel"; }

protected:
    void initialize() override;

private:
    void initRequestModel();
    void getClassCodes();
    Signal<Value> cachedPage();
    Signal<Value> filteredPage();
    Signal<Value> channelPage();
    void publish();
    void showNoRows();
    std::shared_ptr<TestingViewModel> self();

    std::string userId_;
};
