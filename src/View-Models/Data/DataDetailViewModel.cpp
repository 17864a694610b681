#include "View-Models/Data/DataDetailViewModel.h"

#include <regex>

#include "Categories/Network/KAVOEngine.h"
#include "Models/Items/DataListModel.h"
#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Items/SubscribeDetailModel.h"
#include "Models/Records/AccountRecord.h"
#include "Models/Records/DataListRecord.h"
#include "Models/SessionKeychain.h"
#include "Platform/CoreData/CoreDataStack.h"
#include "Platform/Foundation/FileLocations.h"

namespace {

constexpr const char* kClassKind = "class";
constexpr const char* kReadSource = "kavo";

struct ReadLogFields {
    std::string kind;
    std::string id;
    std::string classCode;
};

std::string decimal(const std::optional<int64_t>& value) {
    return value ? std::to_string(*value) : "";
}

ReadLogFields readLogFieldsOf(const Value& item) {
    if (auto resource = item.objectAs<DataListModel>()) {
        std::string kind = resource->attribute.value_or("");
        return {kind, decimal(kind == kClassKind ? resource->resourceId : resource->sourceId),
                resource->classcode.value_or("")};
    }
    if (auto file = item.objectAs<DataWithNoBindModel>())
        return {"subscription", decimal(file->subScriberFileId), ""};
    if (auto pageFile = item.objectAs<SubscribeDetailModel>())
        return {"subscription", decimal(pageFile->subScriberFileId), ""};
    return {};
}

// The stored resource row the list rebuilds from shows the item as read.
void markStoredRowRead(const char* keyAttribute, const std::string& id, const std::string& userId) {
    auto predicate =
        Predicate::predicateWithFormat(std::string(keyAttribute) + " = %@ AND myId = %@", id, userId);
    CoreDataStack::saveWithBlock([predicate](Context& context) {
        if (auto row = DataListRecord::findFirstWithPredicate(predicate, context)) row->isRead = 1;
    });
}

}  // namespace

DataDetailViewModel::DataDetailViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params)
    : KAVOViewModel(creation, std::move(services), std::move(params)),
      interactiveModel(this->params()["interactiveModel"].objectAs<ViewInteractiveModel>()),
      listData(this->params()["dataListModel"]) {
    if (!interactiveModel) interactiveModel = std::make_shared<ViewInteractiveModel>();
}

void DataDetailViewModel::initialize() {
    KAVOViewModel::initialize();
    title.set("资料");
    titleType.set(1);
    collectRequestModel = std::make_shared<CollectRequestModel>();
    praiseRequestModel = std::make_shared<PraiseRequestModel>();
    std::weak_ptr<DataDetailViewModel> weak =
        std::static_pointer_cast<DataDetailViewModel>(shared_from_this());
    requestResourceReadCommand = std::make_shared<Command>([weak](const Value&) {
        auto self = weak.lock();
        return self ? self->readLog().takeUntil(self->lifetime.ended()) : Signal<Value>::empty();
    });
}

std::optional<std::filesystem::path> DataDetailViewModel::localCopyPath() const {
    static const std::regex kExtension("[A-Za-z0-9]{1,10}");
    if (!resourceId || !std::regex_match(resourceExtension, kExtension)) return std::nullopt;
    return FileLocations::documentsDirectory() / (std::to_string(*resourceId) + "." + resourceExtension);
}

Signal<Value> DataDetailViewModel::readLog() {
    std::string userId = SessionKeychain::userId().value_or("");
    auto account = AccountRecord::findFirstByAttribute("userId", userId);
    ReadLogFields fields = readLogFieldsOf(listData);
    if (fields.kind == kClassKind) {
        return requestResourceReadWithResid(fields.id, account ? std::to_string(account->schoolId) : "",
                                            account ? account->code : "", fields.classCode);
    }
    return requestSubscribeResourceReadWithUserId(userId, account ? std::to_string(account->type) : "",
                                                  fields.id);
}

namespace {

using ReadCall = std::function<void(KAVOEngine::ItemSuccess, KAVOEngine::Failure)>;

// One read log: on success the counters and the stored row found by `keyAttribute` become read.
Signal<Value> readLogSignal(std::weak_ptr<DataDetailViewModel> weak, const char* keyAttribute, std::string id,
                            ReadCall call) {
    return Signal<Value>::create([weak, keyAttribute, id, call](Subscriber<Value> subscriber) {
        call(
            [weak, keyAttribute, id, subscriber](int, int resultCode, const Value&, const Value&) {
                if (resultCode == 1) {
                    if (auto self = weak.lock()) self->interactiveModel->isRead = 1;
                    markStoredRowRead(keyAttribute, id, SessionKeychain::userId().value_or(""));
                }
                subscriber.sendCompleted();
            },
            [subscriber](int, const HttpError&) { subscriber.sendCompleted(); });
        return Disposable();
    });
}

}  // namespace

Signal<Value> DataDetailViewModel::requestResourceReadWithResid(const std::string& resid,
                                                                const std::string& schoolId,
                                                                const std::string& studentcode,
                                                                const std::string& classCode) {
    std::weak_ptr<DataDetailViewModel> weak =
        std::static_pointer_cast<DataDetailViewModel>(shared_from_this());
    return readLogSignal(weak, "resourceId", resid, [=](auto success, auto failure) {
        KAVOEngine::shareManager().addResourceReadStatusLogWithResid(resid, schoolId, studentcode, classCode,
                                                                     kReadSource, success, failure);
    });
}

Signal<Value> DataDetailViewModel::requestSubscribeResourceReadWithUserId(const std::string& userId,
                                                                          const std::string& userType,
                                                                          const std::string& subFileId) {
    std::weak_ptr<DataDetailViewModel> weak =
        std::static_pointer_cast<DataDetailViewModel>(shared_from_this());
    return readLogSignal(weak, "sourceId", subFileId, [=](auto success, auto failure) {
        KAVOEngine::shareManager().addSubScriberFileViewHistoryWithuserId(userId, userType, subFileId,
                                                                          success, failure);
    });
}
