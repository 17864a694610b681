/*
 * Loads the pages of the three video listings and shows each one once its thumbnails are looked
 * up. A list request goes either through the cache or, when filtered, straight to the service; the
 * followed-file listings are not cached. Each reply passes through `onPage`, which checks it
 * against the listing it was asked for, then its handler collects the ids and gives them to
 * `lookUp`. Rows are published from there, so a handler must either reach `lookUp` or complete the
 * subscriber itself, or the command would stay busy.
 */
#include "Categories/Network/KAVOEngine.h"
#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Items/MovieListModel.h"
#include "Utils/PageIndex.h"
#include "View-Models/BaseClass/StudyListAnswers.h"
#include "View-Models/Movie/MovieViewModel.h"

namespace {

constexpr const char* kVideoListFileType = "2";
constexpr const char* kAnyViewed = "2";
constexpr const char* kVideoListShowAll = "1";
constexpr const char* kVideoListNewestFirst = "1";
constexpr const char* kPublished = "请求成功";
constexpr const char* kLookUpFailed = "请求失败";

// Handles an accepted answer; `handle` decides when the execution completes. Another result
// code, or a view model that has gone, completes it at once.
// `sent`, when given, is the cached list's page the answer is for.
template <class Handle>
KAVOEngine::ListSuccess onPage(std::weak_ptr<MovieViewModel> weak, StudyListAnswers::Model model,
                               Subscriber<Value> subscriber, PagedListing::Asked asked, Handle handle,
                               bool emptyFirstPageEnds = true,
                               std::optional<KAVOListCache::SentPage> sent = std::nullopt) {
    // Holds the view model weakly, so a reply still on its way does not keep a closed list alive.
    // The request model and the subscriber are held by value, as both are needed when the reply
    // comes.
    return [weak, model, subscriber, asked, handle, emptyFirstPageEnds, sent](
               int, int resultCode, const Value& message, int, const Value& payload) {
        auto self = weak.lock();
        // A cached request goes out with the page number in `sent`, not the model's page index, so
        // `sent` must decide whether this answer starts the list.
        bool firstPage = sent ? sent->startsList() : StudyListAnswers::startsList(*model);
        // The null check has to come first, since the right-hand side dereferences `self`.
        if (!self || !StudyListAnswers::acceptAnswer(*self, *model, asked, firstPage, resultCode, message,
                                                     payload, emptyFirstPageEnds)) {
            subscriber.sendCompleted();
            return;
        }
        handle(*self, payload);
    };
}

// For followed files, whose rows do not take a copy of the pair. The lookup has already entered it
// in the table under the file's id, so there is nothing left to do per answer.
void ignoreAnswers(const std::string&, const Value&) {}

std::string fileIdOf(const Value& file) {
    return file["FileId"].string();
}

}  // namespace

// Chooses the route anew for each request. `isSearch` is set before the request is sent and so
// describes the latest request, even while an older one is still unanswered.
Signal<Value> MovieViewModel::loadDataWithRequestModel(RequestModelPtr model) {
    isSearch = StudyListAnswers::isFiltered(*model);
    return isSearch ? filteredPage(model) : cachedPage(model);
}

// Loads a page of the unfiltered list. The helper decides what is asked of the service and
// supplies the page, the timestamp and the failure handler; this method adds the service call and
// what happens to its rows.
Signal<Value> MovieViewModel::cachedPage(RequestModelPtr model) {
    auto weak = weakSelf<MovieViewModel>();
    return StudyListAnswers::cachedPage(
        weak, model, StudyListAnswers::kConnectionFailed,
        [weak, model](MovieViewModel&, Subscriber<Value> subscriber, const KAVOListCache::SentPage& sent,
                      PagedListing::Asked asked, const std::string& stamp, KAVOEngine::Failure failure) {
            KAVOEngine::shareManager().gainStudentVideoListFromClassAndSubscriptionWithTimeStamp(
                model->studentcode, model->schoolid, model->userId, model->filename, model->subject,
                model->isRead, model->orderbydatedes, sent.pageIndex, StudyListAnswers::kPageSize, stamp,
                onPage(
                    weak, model, subscriber, asked,
                    [sent, asked, subscriber](MovieViewModel& list, const Value& payload) {
                        auto videos = JsonModel::modelsOfClass<MovieListModel>(payload);
                        // The cache hears of the answer before any thumbnail is known. The rows
                        // themselves are merged later, in `lookUpVideos`, once the pairs have been
                        // filled in.
                        list.listCache->firstAnswer(
                            sent, StudyListAnswers::objects(videos),
                            StudyListAnswers::rowCountOf(payload) > 0,
                            [&list, &payload] { list.saveFirstRecordInfo(payload[0]); });
                        // `true` sends the finished rows through the cache's `merge` before they
                        // are shown.
                        list.lookUpVideos(videos, true, asked, subscriber);
                    },
                    true, sent),
                std::move(failure));
        });
}

// Loads a page of a filtered list with the model's own page index and no timestamp. It passes
// `false` for `emptyFirstPageEnds`, because its handler deals with an empty first page itself by
// clearing the table.
Signal<Value> MovieViewModel::filteredPage(RequestModelPtr model) {
    auto weak = weakSelf<MovieViewModel>();
    return StudyListAnswers::pageRequest(
        weak, model, [weak, model](MovieViewModel&, Subscriber<Value> subscriber, PagedListing::Asked asked) {
            KAVOEngine::shareManager().gainStudentVideoListFromClassAndSubscriptionWithStudentCode(
                model->studentcode, model->schoolid, model->userId, model->filename, model->subject,
                model->isRead, model->orderbydatedes, model->pageindex, StudyListAnswers::kPageSize,
                onPage(
                    weak, model, subscriber, asked,
                    [model, asked, subscriber](MovieViewModel& list, const Value& payload) {
                        auto videos = JsonModel::modelsOfClass<MovieListModel>(payload);
                        // A first page without rows leaves no list at all.
                        if (videos.empty() && pageNumber(model->pageindex) == 1)
                            list.myDataSource.set(RowLists{});
                        // With no videos this only completes the execution, so the cleared table
                        // above stays as it is.
                        list.lookUpVideos(videos, false, asked, subscriber);
                    },
                    false),
                StudyListAnswers::onFailure(weak, model, subscriber, asked,
                                            StudyListAnswers::kConnectionFailed));
        });
}

// Fills the looked-up pairs into the page's own video objects, then appends them to the list.
// Nothing is appended while even one lookup is pending.
void MovieViewModel::lookUpVideos(const Videos& videos, bool cached, PagedListing::Asked asked,
                                  Subscriber<Value> subscriber) {
    // An empty page completes without sending a value, unlike a page that is shown.
    if (videos.empty()) {
        subscriber.sendCompleted();
        return;
    }
    std::vector<std::string> ids;
    // A video without an id gets the same fallback text here and in the matching loop below, so
    // its answer still finds it.
    for (const auto& video : videos) ids.push_back(video->videoId.value_or(""));
    lookUp(
        ids,
        [videos](const std::string& id, const Value& pair) {
            // Goes through all the videos without stopping at the first match: the table reports a
            // repeated id once, and each row carrying it needs the pair.
            for (const auto& video : videos) {
                if (video->videoId.value_or("") != id) continue;
                video->imageUrl = pair[0].string();
                video->ccId = pair[1].string();
            }
        },
        [videos, cached](MovieViewModel& list) {
            // Runs after the last answer, so the rows already hold their thumbnails when they are
            // merged and published.
            auto rows = StudyListAnswers::objects(videos);
            list.append(cached ? list.listCache->merge(rows) : rows);
        },
        asked, subscriber);
}

// The last step of all the listings. `show` must do the publishing, as it runs only if the page is
// still wanted; the subscriber gets its value after the rows are in place.
void MovieViewModel::lookUp(const std::vector<std::string>& ids, VideoDetailTable::Answered answered,
                            std::function<void(MovieViewModel&)> show, PagedListing::Asked asked,
                            Subscriber<Value> subscriber) {
    auto weak = weakSelf<MovieViewModel>();
    videoDetails_->lookUp(ids, std::move(answered), [weak, show, asked, subscriber](bool anyFailed) {
        // The list may have moved on to another listing while the lookups ran.
        if (auto self = weak.lock(); self && self->listing->settle(asked, PagedListing::Outcome::Shown)) {
            show(*self);
            // A failed lookup does not hold the page back. With ten videos and one failed call,
            // all ten rows are shown and then "请求失败" is sent. A refused answer does not count as
            // failed.
            subscriber.sendNext(anyFailed ? kLookUpFailed : kPublished);
        }
        // Stands outside the condition so that a page overtaken by another listing still completes
        // its execution, without a value.
        subscriber.sendCompleted();
    });
}

// Adds to the rows already loaded and publishes the whole list, not just the new page.
void MovieViewModel::append(const std::vector<ObjectPtr>& rows) {
    tempDataList.insert(tempDataList.end(), rows.begin(), rows.end());
    publish();
}

// Loads a page of followed files, uncached. The subject is left empty here, whereas
// `loadDataWithNoBindRequestModel` passes the model's subject to the same call.
Signal<Value> MovieViewModel::loadSubscribeDataWithRequestModel(RequestModelPtr model) {
    auto weak = weakSelf<MovieViewModel>();
    return StudyListAnswers::pageRequest(
        weak, model, [weak, model](MovieViewModel&, Subscriber<Value> subscriber, PagedListing::Asked asked) {
            KAVOEngine::shareManager().gainSubscriberFileListByUserId(
                model->userId, kVideoListFileType, kAnyViewed, kVideoListShowAll, model->filename, "",
                kVideoListNewestFirst, model->pageindex, StudyListAnswers::kPageSize,
                onPage(weak, model, subscriber, asked,
                       [asked, subscriber](MovieViewModel& list, const Value& payload) {
                           // The ids come from the raw rows, while the rows to show are built as
                           // models further down.
                           std::vector<std::string> ids;
                           for (const Value& file : payload.array()) ids.push_back(fileIdOf(file));
                           if (ids.empty()) {
                               subscriber.sendCompleted();
                               return;
                           }
                           // Built now and captured by value, because the lookups can outlast the
                           // reply's payload.
                           auto files = StudyListAnswers::objects(
                               JsonModel::modelsOfClass<DataWithNoBindModel>(payload));
                           list.lookUp(
                               ids, ignoreAnswers, [files](MovieViewModel& shown) { shown.append(files); },
                               asked, subscriber);
                       }),
                StudyListAnswers::onFailure(weak, model, subscriber, asked,
                                            StudyListAnswers::kConnectionFailed));
        });
}

// Loads a page of followed files as raw rows. `responses` takes the whole list as soon as the page
// arrives, and `noBindDataLists` follows once the lookups have settled, so the two differ in
// between.
Signal<Value> MovieViewModel::loadDataWithNoBindRequestModel(RequestModelPtr model) {
    auto weak = weakSelf<MovieViewModel>();
    return StudyListAnswers::pageRequest(
        weak, model, [weak, model](MovieViewModel&, Subscriber<Value> subscriber, PagedListing::Asked asked) {
            KAVOEngine::shareManager().gainSubscriberFileListByUserId(
                model->userId, kVideoListFileType, kAnyViewed, kVideoListShowAll, model->filename,
                model->subject, kVideoListNewestFirst, model->pageindex, StudyListAnswers::kPageSize,
                onPage(weak, model, subscriber, asked,
                       [model, asked, subscriber](MovieViewModel& list, const Value& payload) {
                           // A payload that is not an array counts as a page without rows.
                           Value rows = payload.isArray() ? payload : Value(Value::Array{});
                           bool firstPage = pageNumber(model->pageindex) == 1;
                           if (rows.count() == 0) {
                               // Only an empty first page clears the list; an empty later page
                               // leaves the rows already shown.
                               if (firstPage) list.noBindDataLists.set(Value::Array{});
                               subscriber.sendCompleted();
                               return;
                           }
                           if (firstPage) {
                               list.responses = rows;
                               if (!StudyListAnswers::isFiltered(*model)) list.saveFirstRecordInfo(rows[0]);
                           } else {
                               // Starts from the published rows rather than from `responses`, so
                               // rows of a page that was never shown are not carried along.
                               Value all = list.noBindDataLists.get().isArray() ? list.noBindDataLists.get()
                                                                                : Value(Value::Array{});
                               for (const Value& row : rows.array()) all.append(row);
                               // With 10 rows published and 3 in this page, `responses` holds 13
                               // and the lookup below covers all 13 ids, not just the new 3.
                               list.responses = all;
                           }
                           // Every file listed so far is looked up again, as the service may have
                           // changed their thumbnails.
                           std::vector<std::string> ids;
                           for (const Value& file : list.responses.array()) ids.push_back(fileIdOf(file));
                           list.lookUp(
                               ids, ignoreAnswers,
                               [](MovieViewModel& shown) { shown.noBindDataLists.set(shown.responses); },
                               asked, subscriber);
                       }),
                StudyListAnswers::onFailure(weak, model, subscriber, asked,
                                            StudyListAnswers::kConnectionFailed));
        });
}
