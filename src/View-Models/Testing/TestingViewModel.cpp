/*
 * Sets up the test list and keeps the state its page requests work on. initialize() fixes the
 * mode, then builds the cache, the listing and the commands in an order later steps rely on.
 * Choosing a subject or searching edits the mode's request model, returns to page 1 and executes a
 * command that loads with those values. In mode 1 rows pass through tempDataList into one section;
 * in mode 2 the data source is bound to dataList and has a section per row.
 */
#include "View-Models/Testing/TestingViewModel.h"

#include "Categories/Network/KAVOEngine.h"
#include "Models/CurrentAccount.h"
#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Items/ExamListModel.h"
#include "Models/Records/AccountRecord.h"
#include "Models/Records/HomePageRecord.h"
#include "Models/SessionKeychain.h"
#include "Platform/CoreData/CoreDataStack.h"
#include "Utils/KAVOUtil.h"
#include "Utils/PageIndex.h"
#include "Utils/StudyDigest.h"
#include "View-Models/Shared/StudentClassCodes.h"
#include "View-Models/Testing/ExamListCache.h"

namespace {

constexpr size_t kFirstFillRows = 10;

}  // namespace

// Works only once a shared_ptr owns the object, so it can't be called from the constructor.
std::shared_ptr<TestingViewModel> TestingViewModel::self() {
    return std::static_pointer_cast<TestingViewModel>(shared_from_this());
}

void TestingViewModel::initialize() {
    KAVOTableViewModel::initialize();
    // Read early because the cache and the request models below are built with it.
    userId_ = SessionKeychain::userId().value_or("");
    getClassCodes();
    title.set("测试");
    shouldPullToRefresh = true;
    shouldInfiniteScrolling = true;
    listCache = std::make_unique<KAVOListCache>(examListCacheRoles(), userId_);
    // Makes the first load go to the server; with false, cachedPage() would serve stored rows.
    listCache->httpRequest = true;
    initRequestModel();
    // Needs initRequestModel() to have run, since filterOf() reads the mode and dereferences its
    // model. The callbacks can hold plain `this` because this object owns the listing.
    listing = std::make_unique<PagedListing>(
        filterOf(false), [this] { showNoRows(); }, [this](bool failed) { lastLoadFailed.set(failed); });

    std::weak_ptr<TestingViewModel> weak = self();
    // Wraps a load method as a command. The view model owns its commands, so a strong capture
    // would form a cycle and keep both alive; takeUntil() ends a running load with the view
    // model's lifetime.
    auto command = [weak](Signal<Value> (TestingViewModel::*load)()) {
        return std::make_shared<Command>([weak, load](const Value&) {
            auto self = weak.lock();
            if (!self) return Signal<Value>::empty();
            return ((*self).*load)().takeUntil(self->lifetime.ended());
        });
    };
    requestDataCommand = command(&TestingViewModel::loadData);
    requestSubjectDataCommand = command(&TestingViewModel::loadSubscribeData);
    // Mode 1 sets dataSource directly, so only mode 2 is bound to dataList.
    if (state == kChannelMode)
        dataSource.bind(dataList.signal().map(&TestingViewModel::dataSourceWithDataList));
    requestSubjectCommand = command(&TestingViewModel::requestSubjectByStudent);
    // "全部" becomes the empty subject and drops the collected rows. "订阅" also sends an empty
    // subject but runs the other command. currentSubject keeps the text as it was chosen in both
    // cases.
    selectSubjectCommand = std::make_shared<Command>([weak](const Value& input) {
        auto self = weak.lock();
        if (!self) return Signal<Value>::empty();
        std::string subject = input.string();
        self->listCache->httpRequest = true;
        self->currentSubject = subject;
        if (subject == kAllSubjects) {
            subject.clear();
            self->headerRefresh();
        }
        self->currentPageIndex() = "1";
        bool subscribed = subject == kSubscribedSubject;
        // The channel-only list has no subjects of its own.
        if (subscribed) subject.clear();
        if (self->state == kClassMode) {
            self->examRequestModel->subject = subject;
        } else {
            self->stuffRequestModel->subject = subject;
        }
        // Comes after the request model has its new subject, which filterOf() reads, and before
        // the command runs, so the listing already knows the new filter when the page is asked
        // for.
        self->listing->choose(self->filterOf(subscribed));
        return (subscribed ? self->requestSubjectDataCommand : self->requestDataCommand)->execute(Value());
    });
}

// Decides which of the two request models exists; the other stays null, so code that touches one
// must check `state` first. With no account record the mode is kClassMode, with empty school and
// student code.
void TestingViewModel::initRequestModel() {
    auto account = CurrentAccount::record();
    state = account && account->type == AccountRecord::unboundType ? kChannelMode : kClassMode;
    if (state == kChannelMode) {
        stuffRequestModel = std::make_shared<ClassStuffListRequestModel>();
        stuffRequestModel->userId = userId_;
        stuffRequestModel->pageindex = "1";
        stuffRequestModel->pagesize = "10";
        stuffRequestModel->filename = "";
        stuffRequestModel->subject = "";
        stuffRequestModel->isRead = "2";
        stuffRequestModel->orderbydatedes = "1";
    } else {
        examRequestModel = std::make_shared<ExamListRequestModel>();
        examRequestModel->userID = userId_;
        examRequestModel->schoolID = account ? std::to_string(account->schoolId) : "";
        examRequestModel->studentCode = account ? account->code : "";
        examRequestModel->pageIndex = "1";
        examRequestModel->pageSize = "10";
        examRequestModel->fileName = "";
        examRequestModel->subject = "";
        examRequestModel->isRead = "2";
        examRequestModel->orderByDatedes = "1";
    }
    collectRequestModel = std::make_shared<CollectRequestModel>();
    praiseRequestModel = std::make_shared<PraiseRequestModel>();
}

// Codes arrive one at a time, possibly after initialize() has returned, and are appended without
// clearing: a second call would list them twice.
void TestingViewModel::getClassCodes() {
    std::weak_ptr<TestingViewModel> weak = self();
    requestClassCodes(weak, ClassCodeTrouble::Logged, [weak](const std::string& code) {
        if (auto self = weak.lock()) self->classNo.push_back(code);
    });
}

// Returns the field itself, so callers change the page by assigning to it. Not usable before
// initRequestModel().
std::optional<std::string>& TestingViewModel::currentPageIndex() {
    return state == kChannelMode ? stuffRequestModel->pageindex : examRequestModel->pageIndex;
}

// Forgets the chosen text only; the subject in the request model is not changed here.
void TestingViewModel::resetPageIndex() {
    if (state == kClassMode) currentSubject.reset();
    currentPageIndex() = "1";
}

// The index is kept as text, so it is converted both ways: "9" becomes "10".
void TestingViewModel::addPageIndex() {
    currentPageIndex() = std::to_string(pageNumber(currentPageIndex()) + 1);
}

// The qualified name reaches the free function; the plain name would find this method.
void TestingViewModel::reducePageIndex() {
    ::reducePageIndex(currentPageIndex());
}

void TestingViewModel::search(const std::string& text) {
    if (state == kChannelMode) {
        stuffRequestModel->filename = text;
    } else {
        examRequestModel->fileName = text;
        // Back to the whole list: a fresh first page from the school, not the stored rows the
        // cache would serve where the list stood before the search.
        if (text.empty()) {
            listCache->httpRequest = true;
            headerRefresh();
        }
    }
    // Set before executing, as the load reads the index. A search typed on page 3 thus asks for
    // page 1 of the results.
    currentPageIndex() = "1";
    requestDataCommand->execute(Value());
}

// Does not touch the data source, so the old rows stay visible until the next page is published.
void TestingViewModel::headerRefresh() {
    tempDataList.clear();
    listCache->headerRefresh();
}

// Sets one section even when there are no rows, where showPage() sets none for an empty first
// page.
void TestingViewModel::publish() {
    KAVOSections sections{{}};
    for (const ObjectPtr& row : tempDataList) sections.front().push_back(Value(row));
    dataSource.set(std::move(sections));
}

// The channel-only list is marked by its subject word, because its request carries an empty
// subject like the whole list and the two could not be told apart otherwise.
ListFilter TestingViewModel::filterOf(bool subscribed) const {
    if (state == kChannelMode)
        return {stuffRequestModel->subject.value_or(""), stuffRequestModel->filename.value_or("")};
    return {subscribed ? kSubscribedSubject : examRequestModel->subject.value_or(""),
            examRequestModel->fileName.value_or("")};
}

// The listing's callback for clearing the list. Mode 2 has to empty dataList, since later pages
// are appended to it and the data source follows it.
void TestingViewModel::showNoRows() {
    tempDataList.clear();
    if (state == kChannelMode) {
        dataList.set(Value::Array{});
    } else {
        dataSource.set(KAVOSections{});
    }
}

// Three rows give three sections of one row each; an empty array gives no sections.
std::optional<KAVOSections> TestingViewModel::dataSourceWithDataList(const Value& rows) {
    if (rows.isNull()) return std::nullopt;
    KAVOSections sections;
    for (const auto& file : JsonModel::modelsOfClass<DataWithNoBindModel>(rows))
        sections.push_back({Value(file)});
    return sections;
}

// Leaves tempDataList alone, so these rows are a first fill that server pages are not appended to.
// With nothing stored, the data source is not changed.
void TestingViewModel::loadLocalData() {
    auto stored = listCache->newestStoredRows(kFirstFillRows);
    if (stored.empty()) return;
    KAVOSections sections{{}};
    for (const ObjectPtr& row : stored) sections.front().push_back(Value(row));
    dataSource.set(std::move(sections));
}

// The two modes' replies name their fields differently, hence the choice of keys. Only mode 2
// saves the generation stamp here.
void TestingViewModel::saveFirstRecordInfo(const Value& row) {
    bool channels = state == kChannelMode;
    if (channels)
        saveCurrentGenerationStamp(userId_, &CacheInfoRecord::examCurrentTimeStamp,
                                   listCache->currentTimeStamp);
    saveStudyDigest(userId_,
                    {&HomePageRecord::examMessage, &HomePageRecord::examTime, &HomePageRecord::examCount},
                    row[channels ? "FileName" : "ExamName"].string(),
                    row[channels ? "ShareTime" : "CreateTime"].string());
}
