/*
 * Builds the document viewer's state from its parameters and reports the item as read. Executing
 * the command runs readLog, which looks at the kind of the list item and picks one of two log
 * calls; both go through readLogSignal, so they share one handling of the answer. A result code of
 * 1 marks the counters and the stored row, while any other code or a failure changes nothing and
 * still completes the signal. The command is created in initialize, so that must have run before
 * it can be executed.
 */
#include "View-Models/Data/DataDetailViewModel.h"

#include "Categories/Network/KAVOEngine.h"
#include "Models/CurrentAccount.h"
#include "Models/Records/DataListRecord.h"
#include "Models/SessionKeychain.h"
#include "Platform/CoreData/CoreDataStack.h"
#include "Utils/StudyValues.h"
#include "View-Models/BaseClass/ItemReadLogFields.h"
#include "View-Models/BaseClass/StudyFileCopyPath.h"

namespace {

// The stored resource row the list rebuilds from shows the item as read.
void markStoredRowRead(const char* keyAttribute, const std::string& id, const std::string& userId) {
    // The attribute name becomes part of the format while the id goes in as an argument, so
    // "resourceId" gives "resourceId = %@" with the id filled in separately.
    auto predicate = Predicate::predicateWithFormat(std::string(keyAttribute) + " = %@", id);
    CoreDataStack::saveWithBlock([predicate, userId](Context& context) {
        if (auto row = DataListRecord::findFirstOf(userId, predicate, context)) row->isRead = 1;
    });
}

}  // namespace

DataDetailViewModel::DataDetailViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params)
    : KAVOViewModel(creation, std::move(services), std::move(params)),
      interactiveModel(this->params()["interactiveModel"].objectAs<ViewInteractiveModel>()),
      listData(this->params()["dataListModel"]) {
    // An opener may pass no counters. The empty model put here lets the read log set isRead later
    // without testing for null.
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
    // The view model owns this command, so a strong capture would keep both alive for good. Once
    // the view model is gone the command gives an empty signal, and a log under way is dropped
    // when its lifetime ends.
    requestResourceReadCommand = std::make_shared<Command>([weak](const Value&) {
        auto self = weak.lock();
        return self ? self->readLog().takeUntil(self->lifetime.ended()) : Signal<Value>::empty();
    });
}

std::optional<std::filesystem::path> DataDetailViewModel::localCopyPath() const {
    return studyFileCopyPath(resourceId, resourceExtension);
}

Signal<Value> DataDetailViewModel::readLog() {
    std::string userId = CurrentAccount::userId();
    auto account = CurrentAccount::record();
    ItemReadLogFields fields = ItemReadLogFields::of(listData);
    // A class item needs the student's school and code along with its class code; any other item
    // needs the user id and account type. Without an account record these go out as empty strings.
    if (fields.kind == StudyValues::kClassSource) {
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
        // The answer holds the view model weakly, but the stored row does not depend on it: if the
        // viewer closes first, the row is still marked and just the counters are skipped.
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
    // The capture copies the strings, because the parameters are references and the stored call
    // may run after they have ended.
    return readLogSignal(weak, "resourceId", resid, [=](auto success, auto failure) {
        KAVOEngine::shareManager().addResourceReadStatusLogWithResid(
            resid, schoolId, studentcode, classCode, ItemReadLogFields::kReadSource, success, failure);
    });
}

Signal<Value> DataDetailViewModel::requestSubscribeResourceReadWithUserId(const std::string& userId,
                                                                          const std::string& userType,
                                                                          const std::string& subFileId) {
    std::weak_ptr<DataDetailViewModel> weak =
        std::static_pointer_cast<DataDetailViewModel>(shared_from_this());
    // The stored row is looked up by sourceId here, not by resourceId as for a class resource,
    // since the id at hand is that of the channel file.
    return readLogSignal(weak, "sourceId", subFileId, [=](auto success, auto failure) {
        KAVOEngine::shareManager().addSubScriberFileViewHistoryWithuserId(userId, userType, subFileId,
                                                                          success, failure);
    });
}
