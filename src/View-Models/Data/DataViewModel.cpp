#include "View-Models/Data/DataViewModel.h"

#include "Models/Items/DataListModel.h"
#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Records/AccountRecord.h"
#include "Models/Records/DataListRecord.h"
#include "Models/Records/HomePageRecord.h"
#include "Models/SessionKeychain.h"
#include "Platform/CoreData/CoreDataStack.h"
#include "Platform/Foundation/Log.h"
#include "Utils/KAVOUtil.h"
#include "Utils/PageIndex.h"
#include "Utils/StudyDigest.h"
#include "View-Models/Data/ResourceListCache.h"

namespace {

constexpr const char* kSubscribedSubject = "订阅";
constexpr const char* kAllSubjects = "全部";
constexpr size_t kFirstFillRows = 10;

AccountRecord::Ptr accountOf(const std::string& userId) {
    return AccountRecord::findFirstByAttribute("userId", userId);
}

int64_t accountTypeOf(const std::string& userId) {
    auto account = accountOf(userId);
    return account ? account->type : 0;
}

}  // namespace

void DataViewModel::initialize() {
    KAVOTableViewModel::initialize();
    userId_ = SessionKeychain::userId().value_or("");
    title.set("资料");
    shouldPullToRefresh = true;
    shouldInfiniteScrolling = true;
    listCache = std::make_unique<KAVOListCache>(resourceListCacheRoles(), userId_);
    listCache->httpRequest = true;
    initRequestModel();
    subjects = {""};
    accountType = accountTypeOf(userId_);

    std::weak_ptr<DataViewModel> weak = std::static_pointer_cast<DataViewModel>(shared_from_this());
    auto command = [weak](Signal<Value> (DataViewModel::*load)(std::shared_ptr<ClassStuffListRequestModel>)) {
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
        Signal<Value> page = accountTypeOf(self->userId_) == AccountRecord::unboundType
                                 ? self->loadDataWithNoBindRequestModel(model)
                             : model->subject == kSubscribedSubject
                                 ? self->loadSubscribeDataWithRequestModel(model)
                                 : self->loadDataWithRequestModel(model);
        return page.takeUntil(self->lifetime.ended());
    });
    requestSubjectDataCommand = command(&DataViewModel::loadSubscribeDataWithRequestModel);
    requestSubjectCommand = command(&DataViewModel::requestSubjectByStudent);
    selectSubjectCommand = std::make_shared<Command>([weak](const Value& input) {
        auto self = weak.lock();
        if (!self) return Signal<Value>::empty();
        std::string subject = input.string();
        self->setHttpRequest(true);
        self->tempDataList.clear();
        if (subject == kAllSubjects) {
            subject.clear();
            self->headerRefresh();
        }
        self->requestModel->subject = subject;
        self->requestModel->pageindex = "1";
        auto& next =
            subject == kSubscribedSubject ? self->requestSubjectDataCommand : self->requestDataCommand;
        return next->execute(self->requestModel);
    });
    bindDataSource();
}

void DataViewModel::initRequestModel() {
    requestModel = std::make_shared<ClassStuffListRequestModel>();
    auto account = accountOf(userId_);
    requestModel->studentcode = account ? account->code : "";
    requestModel->userId = userId_;
    requestModel->schoolid = account ? std::to_string(account->schoolId) : "";
    requestModel->isRead = "";
    requestModel->orderbydatedes = "1";
    requestModel->pageindex = "";
    requestModel->filename = "";
    requestModel->subject = "";
    collectRequestModel = std::make_shared<CollectRequestModel>();
    praiseRequestModel = std::make_shared<PraiseRequestModel>();
}

void DataViewModel::bindDataSource() {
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

std::shared_ptr<ClassStuffListRequestModel> DataViewModel::requestModelOf(const Value& input) const {
    auto model = input.objectAs<ClassStuffListRequestModel>();
    return model ? model : requestModel;
}

void DataViewModel::publish() {
    myDataSource.set(RowLists{tempDataList});
}

void DataViewModel::headerRefresh() {
    tempDataList.clear();
    listCache->headerRefresh();
}

void DataViewModel::reducePageIndex() {
    ::reducePageIndex(requestModel->pageindex);
}

void DataViewModel::setHttpRequest(bool httpRequest) {
    listCache->httpRequest = httpRequest;
}

void DataViewModel::loadLocalData() {
    Predicate mine = Predicate::predicateWithFormat("myId = %@", userId_);
    FetchRequest request;
    request.entity = &DataListRecord::entityDescription();
    request.predicate = &mine;
    request.sortKey = "createTime";
    request.ascending = false;
    request.limit = kFirstFillRows;
    std::vector<ObjectPtr> rows;
    auto roles = resourceListCacheRoles();
    for (const auto& row : Context::main().execute(request)) rows.push_back(roles.modelFromRow(*row));
    myDataSource.set(RowLists{std::move(rows)});
}

void DataViewModel::saveFirstRecordInfo(const Value& row) {
    bool unbound = accountTypeOf(userId_) == AccountRecord::unboundType;
    if (unbound)
        saveCurrentGenerationStamp(userId_, &CacheInfoRecord::dataCurrentTimeStamp,
                                   listCache->currentTimeStamp);
    saveStudyDigest(userId_,
                    {&HomePageRecord::dataMessage, &HomePageRecord::dataTime, &HomePageRecord::dataCount},
                    row[unbound ? "FileName" : "ResourceName"].string(),
                    row[unbound ? "ShareTime" : "CreateTime"].string());
}
