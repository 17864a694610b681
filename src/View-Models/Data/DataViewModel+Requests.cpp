/*
 * Loads the resource list's pages and merges their rows into what the list shows. An unfiltered
 * request goes through the list cache, a filtered one straight to the server, and the two
 * followed-channel loads share one request that differs in subject and in how rows are taken. The
 * answer handlers work on the list passed to them and capture the request model, whose page number
 * decides between replacing and extending. Three of the loads gather rows in tempDataList, while
 * the no-bind load keeps raw rows in noBindDataLists.
 */
#include "Models/Items/DataListModel.h"
#include "Models/Items/DataWithNoBindModel.h"
#include "Utils/PageIndex.h"
#include "View-Models/BaseClass/ReplyTexts.h"
#include "View-Models/BaseClass/StudyListAnswers.h"
#include "View-Models/Data/DataViewModel.h"

namespace {

constexpr const char* kResourceType = "1";

// A page of the followed channels' documents under `subject` ("" for every subject); `handle`
// takes an accepted answer's rows.
template <class Handle>
Signal<Value> followedDocumentsPage(std::weak_ptr<DataViewModel> weak, DataViewModel::RequestModelPtr model,
                                    std::optional<std::string> subject, Handle handle) {
    // The model, subject and handler are copied into the request closure, and the list is held
    // weakly, so a pending request does not keep the list alive.
    return StudyListAnswers::pageRequest(
        weak, model,
        [weak, model, subject, handle](DataViewModel&, Subscriber<Value> subscriber,
                                       PagedListing::Asked asked) {
            KAVOEngine::shareManager().gainSubscriberFileListByUserId(
                model->userId, "1", "2", "1", model->filename, subject, "1", model->pageindex,
                StudyListAnswers::kPageSize,
                StudyListAnswers::onAnswer(weak, model, subscriber, asked, handle),
                StudyListAnswers::onFailure(weak, model, subscriber, asked,
                                            StudyListAnswers::kConnectionFailed));
        });
}

}  // namespace

Signal<Value> DataViewModel::loadDataWithRequestModel(RequestModelPtr model) {
    // Filtered rows stay out of the cache, which would otherwise mix a partial result with the
    // full list.
    return StudyListAnswers::isFiltered(*model) ? filteredPage(model) : cachedPage(model);
}

Signal<Value> DataViewModel::cachedPage(RequestModelPtr model) {
    auto weak = weakSelf<DataViewModel>();
    return StudyListAnswers::cachedPage(
        weak, model, ReplyTexts::kNoAnswer,
        [weak, model](DataViewModel&, Subscriber<Value> subscriber, const KAVOListCache::SentPage& sent,
                      PagedListing::Asked asked, const std::string& stamp, KAVOEngine::Failure failure) {
            // The page number and stamp come from the cache's plan in `sent`, not from the model,
            // so the page asked of the server can differ from model->pageindex. The same `sent`
            // goes along to the answer, which has to be merged against the page really asked for.
            KAVOEngine::shareManager().gainStudentResourceListFromClassAndSubscriptionWithTimeStamp(
                model->studentcode, model->schoolid, model->userId, kResourceType, model->filename,
                model->subject, model->isRead, model->orderbydatedes, sent.pageIndex,
                StudyListAnswers::kPageSize, stamp,
                StudyListAnswers::onAnswer(
                    weak, model, subscriber, asked,
                    [sent](DataViewModel& list, const Value& payload) {
                        auto models =
                            StudyListAnswers::objects(JsonModel::modelsOfClass<DataListModel>(payload));
                        // The cache decides what the list becomes from the rows shown so far and
                        // the new ones. Whether the page had rows is counted on the payload
                        // itself, not on the converted models. The callback borrows `list` and
                        // `payload` by reference, so it may run during this call but must not be
                        // kept beyond it.
                        list.tempDataList = list.listCache->answer(
                            sent, list.tempDataList, models, StudyListAnswers::rowCountOf(payload) > 0,
                            [&list, &payload] { list.saveFirstRecordInfo(payload[0]); });
                        list.publish();
                    },
                    sent),
                std::move(failure));
        });
}

Signal<Value> DataViewModel::filteredPage(RequestModelPtr model) {
    auto weak = weakSelf<DataViewModel>();
    return StudyListAnswers::pageRequest(
        weak, model, [weak, model](DataViewModel&, Subscriber<Value> subscriber, PagedListing::Asked asked) {
            KAVOEngine::shareManager().gainStudentResourceListFromClassAndSubscriptionWithStudentCode(
                model->studentcode, model->schoolid, model->userId, kResourceType, model->filename,
                model->subject, model->isRead, model->orderbydatedes, model->pageindex,
                StudyListAnswers::kPageSize,
                StudyListAnswers::onAnswer(
                    weak, model, subscriber, asked,
                    [model](DataViewModel& list, const Value& payload) {
                        auto models =
                            StudyListAnswers::objects(JsonModel::modelsOfClass<DataListModel>(payload));
                        // Page 1 replaces the rows and later pages extend them: 20 rows on page 1
                        // and 5 on page 2 leave 25 in tempDataList.
                        if (pageNumber(model->pageindex) == 1) {
                            list.tempDataList = models;
                            // A first page without rows leaves no list at all.
                            list.myDataSource.set(models.empty() ? RowLists{} : RowLists{list.tempDataList});
                            // The data source was set directly above, so publish is skipped; it
                            // would put its own view of tempDataList in place of the choice just
                            // made for an empty page.
                            return;
                        }
                        list.tempDataList.insert(list.tempDataList.end(), models.begin(), models.end());
                        list.publish();
                    }),
                StudyListAnswers::onFailure(weak, model, subscriber, asked, ReplyTexts::kNoAnswer));
        });
}

Signal<Value> DataViewModel::loadSubscribeDataWithRequestModel(RequestModelPtr model) {
    return followedDocumentsPage(
        weakSelf<DataViewModel>(), model, "", [model](DataViewModel& list, const Value& payload) {
            auto files = StudyListAnswers::objects(JsonModel::modelsOfClass<DataWithNoBindModel>(payload));
            // Clearing happens when the answer is handled, not when the request is sent, so the
            // old rows stay on show meanwhile. An empty first page still publishes, now with no
            // rows.
            if (pageNumber(model->pageindex) == 1) list.tempDataList.clear();
            list.tempDataList.insert(list.tempDataList.end(), files.begin(), files.end());
            list.publish();
        });
}

Signal<Value> DataViewModel::loadDataWithNoBindRequestModel(RequestModelPtr model) {
    return followedDocumentsPage(weakSelf<DataViewModel>(), model, model->subject,
                                 [model](DataViewModel& list, const Value& payload) {
                                     // A payload that is not an array counts as no rows, so the
                                     // count and the loop below have an array to work on. On page
                                     // 1 this empties the list; on a later page it leaves the rows
                                     // as they were.
                                     Value rows = payload.isArray() ? payload : Value(Value::Array{});
                                     if (pageNumber(model->pageindex) == 1) {
                                         list.noBindDataLists.set(rows);
                                         // The first record is saved just for an unfiltered page 1
                                         // with at least one row. A filtered result would record a
                                         // row that need not be the first of the whole list.
                                         if (!StudyListAnswers::isFiltered(*model) && rows.count() > 0)
                                             list.saveFirstRecordInfo(rows[0]);
                                         return;
                                     }
                                     // The rows are gathered in a local value and set once, so
                                     // observers hear of one change per page rather than one per
                                     // row.
                                     Value all = list.noBindDataLists.get();
                                     for (const Value& row : rows.array()) all.append(row);
                                     list.noBindDataLists.set(all);
                                 });
}
