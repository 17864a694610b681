#include "Models/Items/DataListModel.h"
#include "Models/Items/DataWithNoBindModel.h"
#include "Utils/PageIndex.h"
#include "View-Models/BaseClass/StudyListAnswers.h"
#include "View-Models/Data/DataViewModel.h"

using namespace StudyListAnswers;

namespace {

constexpr const char* kResourceType = "1";
constexpr const char* kRequestFailed = "网络请求失败";

}  // namespace

Signal<Value> DataViewModel::loadDataWithRequestModel(RequestModelPtr model) {
    return isFiltered(*model) ? filteredPage(model) : cachedPage(model);
}

Signal<Value> DataViewModel::cachedPage(RequestModelPtr model) {
    auto weak = weakSelf<DataViewModel>();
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

Signal<Value> DataViewModel::filteredPage(RequestModelPtr model) {
    auto weak = weakSelf<DataViewModel>();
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

Signal<Value> DataViewModel::loadSubscribeDataWithRequestModel(RequestModelPtr model) {
    auto weak = weakSelf<DataViewModel>();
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

Signal<Value> DataViewModel::loadDataWithNoBindRequestModel(RequestModelPtr model) {
    auto weak = weakSelf<DataViewModel>();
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
