/*
 * Drives a cached, paged study list: commands turn a request model into a page load, and the loads
 * that derived classes supply provide the rows that the data source turns into table sections. The
 * listing tracks the filter shown, the cache holds the choice between stored rows and the server,
 * and `publish` puts `tempDataList` on screen. Accounts of the unbound type show `noBindDataLists`
 * instead.
 */
#include "View-Models/BaseClass/StudyListViewModel.h"

#include "Categories/Network/KAVOEngine.h"
#include "Models/CurrentAccount.h"
#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Records/AccountRecord.h"
#include "Platform/CoreData/CoreDataStack.h"
#include "Platform/Foundation/Log.h"
#include "Utils/KAVOUtil.h"
#include "Utils/PageIndex.h"
#include "Utils/StudyDigest.h"

namespace {

constexpr size_t kStudyFirstFillRows = 10;

int64_t currentAccountType() {
    auto account = CurrentAccount::record();
    return account ? account->type : 0;
}

}  // namespace

// The order matters: `kind_` and `userId_` feed the cache and the request model, the listing takes
// its first filter from that model, and `bindDataSource` picks its source by `accountType`.
void StudyListViewModel::initialize() {
    KAVOTableViewModel::initialize();
    kind_ = listKind();
    userId_ = CurrentAccount::userId();
    title.set(kind_.title);
    shouldPullToRefresh = true;
    shouldInfiniteScrolling = true;
    listCache = std::make_unique<KAVOListCache>(kind_.cacheRoles, userId_);
    listCache->httpRequest = true;
    initRequestModel(kind_.isRead);
    subjects = {""};
    accountType = currentAccountType();
    // The listing belongs to this object, so its callbacks keep a plain `this`; the commands below
    // are shared and may outlive it, so they lock a weak pointer on each run.
    listing = std::make_unique<PagedListing>(
        filterOf(*requestModel), [this] { showNoRows(); },
        [this](bool failed) { lastLoadFailed.set(failed); });

    auto weak = weakSelf<StudyListViewModel>();
    // Wraps a load method as a command. The call goes through a member pointer, so a virtual load
    // reaches the derived class, and a running page is cut off when the view model's lifetime
    // ends.
    auto command = [weak](Signal<Value> (StudyListViewModel::*load)(RequestModelPtr)) {
        return std::make_shared<Command>([weak, load](const Value& input) {
            auto self = weak.lock();
            if (!self) return Signal<Value>::empty();
            return ((*self).*load)(self->requestModelOf(input)).takeUntil(self->lifetime.ended());
        });
    };
    requestDataCommand = std::make_shared<Command>([weak](const Value& input) {
        auto self = weak.lock();
        if (!self) return Signal<Value>::empty();
        auto model = self->requestModelOf(input);
        // The account may have been bound since the list opened.
        Signal<Value> page = self->unbound() ? self->loadDataWithNoBindRequestModel(model)
                             : model->subject == StudyListViewModel::kSubscribedSubject
                                 ? self->loadSubscribeDataWithRequestModel(model)
                                 : self->loadDataWithRequestModel(model);
        return page.takeUntil(self->lifetime.ended());
    });
    requestSubjectDataCommand = command(&StudyListViewModel::loadSubscribeDataWithRequestModel);
    requestSubjectCommand = command(&StudyListViewModel::requestSubjectByStudent);
    selectSubjectCommand = std::make_shared<Command>([weak](const Value& input) {
        auto self = weak.lock();
        if (!self) return Signal<Value>::empty();
        std::string subject = input.string();
        self->setHttpRequest(true);
        self->tempDataList.clear();
        // "全部" is only a menu title: in requests and filters an empty subject stands for it.
        if (subject == StudyListViewModel::kAllSubjects) {
            subject.clear();
            self->headerRefresh();
        }
        self->requestModel->subject = subject;
        self->requestModel->pageindex = "1";
        // The filter is read from the request model, so the subject must be stored there first.
        self->listing->choose(filterOf(*self->requestModel));
        auto& next = subject == StudyListViewModel::kSubscribedSubject ? self->requestSubjectDataCommand
                                                                       : self->requestDataCommand;
        return next->execute(self->requestModel);
    });
    bindDataSource();
}

bool StudyListViewModel::unbound() const {
    return currentAccountType() == AccountRecord::unboundType;
}

// With no current account the student code and school id are empty texts; otherwise a school id of
// 12 becomes "12".
void StudyListViewModel::initRequestModel(const std::string& isRead) {
    requestModel = std::make_shared<ClassStuffListRequestModel>();
    auto account = CurrentAccount::record();
    requestModel->studentcode = account ? account->code : "";
    requestModel->userId = userId_;
    requestModel->schoolid = account ? std::to_string(account->schoolId) : "";
    requestModel->isRead = isRead;
    requestModel->orderbydatedes = "1";
    requestModel->pageindex = "";
    requestModel->filename = "";
    requestModel->subject = "";
    collectRequestModel = std::make_shared<CollectRequestModel>();
    praiseRequestModel = std::make_shared<PraiseRequestModel>();
}

// The source is chosen once, from the account type at creation. Each row becomes a section of its
// own, so three rows give three sections of one row.
void StudyListViewModel::bindDataSource() {
    if (accountType == AccountRecord::unboundType) {
        dataSource.bind(noBindDataLists.signal().map([](const Value& rows) -> std::optional<KAVOSections> {
            if (rows.isNull()) return std::nullopt;
            KAVOSections sections;
            for (const auto& file : JsonModel::modelsOfClass<DataWithNoBindModel>(rows))
                sections.push_back({Value(file)});
            return sections;
        }));
        return;
    }
    dataSource.bind(myDataSource.signal().distinctUntilChanged().map(
        [](const std::optional<RowLists>& lists) -> std::optional<KAVOSections> {
            if (!lists || lists->empty()) return std::nullopt;
            KAVOSections sections;
            for (const ObjectPtr& row : lists->front()) sections.push_back({Value(row)});
            return sections;
        }));
}

StudyListViewModel::RequestModelPtr StudyListViewModel::requestModelOf(const Value& input) const {
    auto model = input.objectAs<ClassStuffListRequestModel>();
    return model ? model : requestModel;
}

// The outer list always has one entry, so an empty `tempDataList` gives zero sections, whereas an
// unset source gives no sections value at all.
void StudyListViewModel::publish() {
    myDataSource.set(RowLists{tempDataList});
}

void StudyListViewModel::showStoredRows(std::vector<ObjectPtr> rows) {
    tempDataList = std::move(rows);
    publish();
}

ListFilter StudyListViewModel::filterOf(const ClassStuffListRequestModel& model) {
    return {model.subject.value_or(""), model.filename.value_or("")};
}

void StudyListViewModel::showNoRows() {
    tempDataList.clear();
    if (accountType == AccountRecord::unboundType) {
        noBindDataLists.set(Value::Array{});
    } else {
        publish();
    }
}

// Empties the rows without publishing, so the old ones stay on screen until the next publish.
void StudyListViewModel::headerRefresh() {
    tempDataList.clear();
    listCache->headerRefresh();
}

void StudyListViewModel::reducePageIndex() {
    ::reducePageIndex(requestModel->pageindex);
}

void StudyListViewModel::setHttpRequest(bool httpRequest) {
    listCache->httpRequest = httpRequest;
}

// Leaves `tempDataList` alone, so these rows stay out of the list that later pages are published
// from.
void StudyListViewModel::loadLocalData() {
    myDataSource.set(RowLists{listCache->newestStoredRows(kStudyFirstFillRows)});
}

// Followed files carry their title and time under other keys than class items do. For them the
// generation stamp is saved here as well.
void StudyListViewModel::saveFirstRecordInfo(const Value& row) {
    bool noCode = unbound();
    if (noCode)
        saveCurrentGenerationStamp(userId_, kind_.cacheRoles.currentStamp, listCache->currentTimeStamp);
    saveStudyDigest(userId_, {kind_.message, kind_.time, kind_.count},
                    row[noCode ? "FileName" : kind_.nameKey].string(),
                    row[noCode ? "ShareTime" : "CreateTime"].string());
}

// Sends no value, only completion: a failure, another result code or a payload that is no array
// leaves `subjects` unchanged and still completes.
Signal<Value> StudyListViewModel::requestSubjectByStudent(RequestModelPtr model) {
    auto weak = weakSelf<StudyListViewModel>();
    return Signal<Value>::create([weak, model](Subscriber<Value> subscriber) {
        KAVOEngine::shareManager().gainSubjectByStudentWithUserid(
            model->userId, model->schoolid, model->studentcode,
            [weak, subscriber](int, int resultCode, const Value&, const Value& payload) {
                auto self = weak.lock();
                if (self && resultCode == 1 && payload.isArray()) {
                    for (const Value& subject : payload.array()) self->subjects.push_back(subject.string());
                }
                subscriber.sendCompleted();
            },
            [subscriber](int, const HttpError&) { subscriber.sendCompleted(); });
        return Disposable();
    });
}
