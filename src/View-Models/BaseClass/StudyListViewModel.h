#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Models/Records/HomePageRecord.h"
#include "Models/RequestModels.h"
#include "Utils/KAVOListCache.h"
#include "View-Models/BaseClass/KAVOTableViewModel.h"
#include "View-Models/BaseClass/PagedListing.h"

// Base of the cached study lists (resources, videos) that the study hub opens. Made with the
// services object and no parameters. An account without a bound student code (type 5) lists the
// files of the channels it follows; any other account lists its class and channel items,
// unfiltered through the two-generation cache, with a file name or a subject through plain paged
// requests, and the files of followed channels under the subject "订阅". The first page of the
// unfiltered list (or of the followed files) also becomes the list's study hub digest.
//
//   auto list = create<DataViewModel>(services);
//   list->requestModel->pageindex = "1";
//   list->loadLocalData();                                  // the newest stored rows at once
//   list->requestDataCommand->execute(list->requestModel);  // then the server's page 1
class StudyListViewModel : public KAVOTableViewModel {
public:
    using KAVOTableViewModel::KAVOTableViewModel;
    // Rows on screen as one list inside a list (none: nothing to show).
    using RowLists = std::vector<std::vector<ObjectPtr>>;
    using RequestModelPtr = std::shared_ptr<ClassStuffListRequestModel>;
    // The subject menu's entries that are no subject: every subject, and the followed channels.
    static constexpr const char* kAllSubjects = "全部";
    static constexpr const char* kSubscribedSubject = "订阅";

    RequestModelPtr requestModel;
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
    // Which filter's rows the list shows, and which answers still count.
    std::unique_ptr<PagedListing> listing;

    // Input: the request model. Type 5: followed files; subject "订阅": followed files; else the
    // list's items. Completes when the page has been handled.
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
    // Writes the study hub's digest of the list from a reply row as received.
    void saveFirstRecordInfo(const Value& row);
    // Shows the rows on screen after a page served from the device.
    virtual void showStoredRows(std::vector<ObjectPtr> rows);
    // Takes every row off the screen.
    void showNoRows();
    // The filter a request of `model` asks for.
    static ListFilter filterOf(const ClassStuffListRequestModel& model);

    virtual Signal<Value> loadDataWithRequestModel(RequestModelPtr model) = 0;
    virtual Signal<Value> loadSubscribeDataWithRequestModel(RequestModelPtr model) = 0;
    virtual Signal<Value> loadDataWithNoBindRequestModel(RequestModelPtr model) = 0;
    Signal<Value> requestSubjectByStudent(RequestModelPtr model);

protected:
    // What tells one study list from another.
    struct ListKind {
        std::string title;
        KAVOListCacheRoles cacheRoles;
        // The viewed filter the list sends.
        std::string isRead;
        // The title key of a class item's reply row.
        std::string nameKey;
        // The list's digest in the study hub's record.
        std::string HomePageRecord::*message = nullptr;
        std::optional<Clock::TimePoint> HomePageRecord::*time = nullptr;
        std::string HomePageRecord::*count = nullptr;
    };

    virtual ListKind listKind() const = 0;
    void initialize() override;
    void publish();
    bool unbound() const;
    template <class List>
    std::weak_ptr<List> weakSelf() {
        return std::static_pointer_cast<List>(shared_from_this());
    }

    std::string userId_;

private:
    void initRequestModel(const std::string& isRead);
    void bindDataSource();
    RequestModelPtr requestModelOf(const Value& input) const;

    ListKind kind_;
};
