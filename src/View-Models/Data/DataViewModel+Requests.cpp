#include "Categories/Network/KAVOEngine.h"
#include "Models/Items/DataListModel.h"
#include "Models/Items/DataWithNoBindModel.h"
#include "Utils/KAVOHudUtils.h"
#include "Utils/PageIndex.h"
#include "View-Models/Data/DataViewModel.h"

namespace {

constexpr const char* kPageSize = "10";
constexpr const char* kResourceType = "1";
constexpr const char* kRequestFailed = "网络请求失败";
constexpr const char* kConnectionFailed = "网络连接失败";
constexpr const char* kNoMoreContent = "没有更多内容";

using Model = std::shared_ptr<ClassStuffListRequestModel>;

const std::string& text(const std::optional<std::string>& field) {
    static const std::string empty;
    return field ? *field : empty;
}

bool isFiltered(const ClassStuffListRequestModel& model) {
    return !text(model.filename).empty() || !text(model.subject).empty();
}

size_t rowCountOf(const Value& payload) {
    return payload.isArray() ? payload.count() : 0;
}

std::vector<ObjectPtr> objects(const auto& models) {
    return {models.begin(), models.end()};
}

// The start every list answer shares; false when the answer ends here (another result code).
bool acceptAnswer(DataViewModel& list, ClassStuffListRequestModel& model, int resultCode,
                  const Value& message, const Value& payload) {
    list.haveNoMoreDataTip.set(0);
    if (resultCode != 1) {
        reducePageIndex(model.pageindex);
        std::string shown = message.string();
        KAVOHudUtils::shareInstance().toggleMessage(shown.empty() ? EnvelopeContents::defaultMessage : shown);
        return false;
    }
    if (rowCountOf(payload) == 0) {
        if (pageNumber(model.pageindex) != 1) KAVOHudUtils::shareInstance().toggleMessage(kNoMoreContent);
        list.haveNoMoreDataTip.set(1);
    }
    return true;
}

// Handles one answer of a list page for a view model that may have gone meanwhile; the signal
// completes in every case.
template <class Handle>
KAVOEngine::ListSuccess onAnswer(std::weak_ptr<DataViewModel> weak, Model model, Subscriber<Value> subscriber,
                                 Handle handle) {
    return [weak, model, subscriber, handle](int, int resultCode, const Value& message, int,
                                             const Value& payload) {
        if (auto self = weak.lock(); self && acceptAnswer(*self, *model, resultCode, message, payload))
            handle(*self, payload);
        subscriber.sendCompleted();
    };
}

KAVOEngine::Failure onFailure(Model model, Subscriber<Value> subscriber, const char* message) {
    return [model, subscriber, message](int, const HttpError&) {
        reducePageIndex(model->pageindex);
        KAVOHudUtils::shareInstance().toggleMessage(message);
        subscriber.sendCompleted();
    };
}

}  // namespace

Signal<Value> DataViewModel::loadDataWithRequestModel(Model model) {
    return isFiltered(*model) ? filteredPage(model) : cachedPage(model);
}

Signal<Value> DataViewModel::cachedPage(Model model) {
    std::weak_ptr<DataViewModel> weak = std::static_pointer_cast<DataViewModel>(shared_from_this());
    return Signal<Value>::create([weak, model](Subscriber<Value> subscriber) {
        auto self = weak.lock();
        if (!self) {
            subscriber.sendCompleted();
            return Disposable();
        }
        KAVOListCache& cache = *self->listCache;
        cache.reloadGenerationsIfRefreshing(model->pageindex);
        if (!cache.httpRequest) {
            self->tempDataList = cache.storedPage(self->tempDataList, model->pageindex);
            self->publish();
            subscriber.sendCompleted();
            return Disposable();
        }
        cache.adjustPageBeforeRequest(model->pageindex);
        KAVOEngine::shareManager().gainStudentResourceListFromClassAndSubscriptionWithTimeStamp(
            model->studentcode, model->schoolid, model->userId, kResourceType, model->filename,
            model->subject, model->isRead, model->orderbydatedes, model->pageindex, kPageSize,
            cache.requestStampText(),
            onAnswer(weak, model, subscriber,
                     [model](DataViewModel& list, const Value& payload) {
                         auto models = objects(JsonModel::modelsOfClass<DataListModel>(payload));
                         list.tempDataList = list.listCache->answer(
                             model->pageindex, list.tempDataList, models, rowCountOf(payload) > 0,
                             [&list, &payload] { list.saveFirstRecordInfo(payload[0]); });
                         list.publish();
                     }),
            [weak, model, subscriber](int, const HttpError&) {
                // The stored rows stand in for the network, without a word.
                if (auto self = weak.lock()) {
                    if (auto rows = self->listCache->failure(self->tempDataList, model->pageindex)) {
                        self->tempDataList = std::move(*rows);
                        self->publish();
                    }
                }
                subscriber.sendCompleted();
            });
        return Disposable();
    });
}

Signal<Value> DataViewModel::filteredPage(Model model) {
    std::weak_ptr<DataViewModel> weak = std::static_pointer_cast<DataViewModel>(shared_from_this());
    return Signal<Value>::create([weak, model](Subscriber<Value> subscriber) {
        KAVOEngine::shareManager().gainStudentResourceListFromClassAndSubscriptionWithStudentCode(
            model->studentcode, model->schoolid, model->userId, kResourceType, model->filename,
            model->subject, model->isRead, model->orderbydatedes, model->pageindex, kPageSize,
            onAnswer(weak, model, subscriber,
                     [model](DataViewModel& list, const Value& payload) {
                         auto models = objects(JsonModel::modelsOfClass<DataListModel>(payload));
                         if (pageNumber(model->pageindex) == 1) {
                             list.tempDataList = models;
                             // A first page without rows leaves no list at all.
                             list.myDataSource.set(models.empty() ? RowLists{} : RowLists{list.tempDataList});
                             return;
                         }
                         list.tempDataList.insert(list.tempDataList.end(), models.begin(), models.end());
                         list.publish();
                     }),
            onFailure(model, subscriber, kRequestFailed));
        return Disposable();
    });
}

Signal<Value> DataViewModel::loadSubscribeDataWithRequestModel(Model model) {
    std::weak_ptr<DataViewModel> weak = std::static_pointer_cast<DataViewModel>(shared_from_this());
    return Signal<Value>::create([weak, model](Subscriber<Value> subscriber) {
        KAVOEngine::shareManager().gainSubscriberFileListByUserId(
            model->userId, "1", "2", "1", model->filename, "", "1", model->pageindex, kPageSize,
            onAnswer(weak, model, subscriber,
                     [model](DataViewModel& list, const Value& payload) {
                         auto files = objects(JsonModel::modelsOfClass<DataWithNoBindModel>(payload));
                         if (pageNumber(model->pageindex) == 1) list.tempDataList.clear();
                         list.tempDataList.insert(list.tempDataList.end(), files.begin(), files.end());
                         list.publish();
                     }),
            onFailure(model, subscriber, kConnectionFailed));
        return Disposable();
    });
}

Signal<Value> DataViewModel::loadDataWithNoBindRequestModel(Model model) {
    std::weak_ptr<DataViewModel> weak = std::static_pointer_cast<DataViewModel>(shared_from_this());
    return Signal<Value>::create([weak, model](Subscriber<Value> subscriber) {
        KAVOEngine::shareManager().gainSubscriberFileListByUserId(
            model->userId, "1", "2", "1", model->filename, model->subject, "1", model->pageindex, kPageSize,
            onAnswer(weak, model, subscriber,
                     [model](DataViewModel& list, const Value& payload) {
                         Value rows = payload.isArray() ? payload : Value(Value::Array{});
                         if (pageNumber(model->pageindex) == 1) {
                             list.noBindDataLists.set(rows);
                             if (!isFiltered(*model) && rows.count() > 0) list.saveFirstRecordInfo(rows[0]);
                             return;
                         }
                         Value all = list.noBindDataLists.get();
                         for (const Value& row : rows.array()) all.append(row);
                         list.noBindDataLists.set(all);
                     }),
            onFailure(model, subscriber, kConnectionFailed));
        return Disposable();
    });
}

Signal<Value> DataViewModel::requestSubjectByStudent(Model model) {
    std::weak_ptr<DataViewModel> weak = std::static_pointer_cast<DataViewModel>(shared_from_this());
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
