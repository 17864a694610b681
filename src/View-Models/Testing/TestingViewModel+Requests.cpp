/*
 * Fetches tests and subject names from the exam service and turns the answers into rows.
 * loadData() picks channel, filtered or cached paging. A page signal does its work on
 * subscription: it registers the current filter and page with `listing`, then sends the request,
 * or in the cached case may serve stored rows instead. An answer has to pass acceptAnswer() before
 * its rows reach tempDataList or dataList, which feed the data source. The page index in the
 * mode's request model is shared by these paths, and a refused page steps it back.
 */
#include "Categories/Network/KAVOEngine.h"
#include "Categories/OptionalFieldText.h"
#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Items/ExamListModel.h"
#include "Models/Records/AccountRecord.h"
#include "Platform/Foundation/Log.h"
#include "Utils/KAVOHudUtils.h"
#include "Utils/PageIndex.h"
#include "Utils/StudyValues.h"
#include "View-Models/BaseClass/ReplyTexts.h"
#include "View-Models/Testing/TestingViewModel.h"

namespace {

// Goes in the argument where channelPage() passes its model's isRead, which also starts as "2".
constexpr const char* kUnread = "2";
constexpr const char* kNoContent = "没有内容";

using Weak = std::weak_ptr<TestingViewModel>;

// A payload that is no array counts as zero rows, so it ends like an empty page.
size_t rowCountOf(const Value& payload) {
    return payload.isArray() ? payload.count() : 0;
}

// Widens typed model pointers to ObjectPtr, so class tests and channel tests fit the same
// tempDataList.
std::vector<ObjectPtr> objects(const auto& models) {
    return {models.begin(), models.end()};
}

// The start every list answer shares; false when the answer ends here: it is of a listing no
// longer shown, or of another result code. `firstEmpty` is what an empty first page says, if
// anything; the cached list tells with `sent` which page the answer is for.
bool acceptAnswer(TestingViewModel& list, const PagedListing::Asked& asked, int resultCode,
                  const Value& message, const Value& payload, const char* firstEmpty,
                  const std::optional<KAVOListCache::SentPage>& sent) {
    // Comes before any change of state: a late answer for a former filter must not move the page
    // index or show a message over the list now on screen.
    if (!list.listing->counts(asked)) return false;
    // Cleared for every answer that counts, so two empty pages in a row take the tip through 1, 0,
    // 1, and a page with rows leaves it at 0.
    list.haveNoMoreDataTip.set(0);
    if (resultCode != 1) {
        list.listing->settle(asked, PagedListing::Outcome::Failed);
        // The refused page was never shown, so the index must not stay on it; otherwise the next
        // addPageIndex() would skip its rows.
        list.reducePageIndex();
        KAVOHudUtils::shareInstance().toggleMessage(refusalText(message));
        return false;
    }
    if (rowCountOf(payload) == 0) {
        list.listing->settle(asked, PagedListing::Outcome::Empty);
        // The cached list judges by the page it sent, the others by the index as it stands now. An
        // empty page 3 says kNoMoreContent; an empty page 1 says `firstEmpty`, or nothing when
        // that is null.
        bool first = sent ? sent->startsList() : pageNumber(list.currentPageIndex()) == 1;
        if (!first) KAVOHudUtils::shareInstance().toggleMessage(ReplyTexts::kNoMoreContent);
        if (first && firstEmpty) KAVOHudUtils::shareInstance().toggleMessage(firstEmpty);
        list.haveNoMoreDataTip.set(1);
    }
    // An empty page is accepted too, because the handler still has work to do: showPage() must
    // clear the old rows when page 1 comes back empty.
    return true;
}

// Handles one answer of a list page for a view model that may have gone meanwhile; the signal
// completes in every case.
template <class Handle>
KAVOEngine::ListSuccess onAnswer(Weak weak, Subscriber<Value> subscriber, PagedListing::Asked asked,
                                 Handle handle, const char* firstEmpty = nullptr,
                                 std::optional<KAVOListCache::SentPage> sent = std::nullopt) {
    return [weak, subscriber, asked, handle, firstEmpty, sent](int, int resultCode, const Value& message, int,
                                                               const Value& payload) {
        // The lock keeps the view model alive while the answer is handled. The closure itself
        // holds it weakly, so a pending request does not prolong its life.
        if (auto self = weak.lock();
            self && acceptAnswer(*self, asked, resultCode, message, payload, firstEmpty, sent)) {
            handle(*self, payload);
            // Settled after the handler, so the new rows are in place when the listing is told
            // they are shown.
            self->listing->settle(asked, PagedListing::Outcome::Shown);
        }
        // Outside the check, so a dropped or refused answer also ends the signal and its command
        // does not stay executing.
        subscriber.sendCompleted();
    };
}

KAVOEngine::Failure onFailure(Weak weak, Subscriber<Value> subscriber, PagedListing::Asked asked) {
    return [weak, subscriber, asked](int, const HttpError&) {
        // settle() also tells whether this failure still matters. When it returns false, the index
        // stays put and no message appears.
        if (auto self = weak.lock(); self && self->listing->settle(asked, PagedListing::Outcome::Failed)) {
            self->reducePageIndex();
            KAVOHudUtils::shareInstance().toggleMessage(ReplyTexts::kConnectionFailed);
        }
        subscriber.sendCompleted();
    };
}

// Rows of a page: page 1 replaces the rows shown (no section at all when it has none), a later
// page is appended.
void showPage(TestingViewModel& list, std::vector<ObjectPtr> models) {
    // With 10 rows shown, a page 2 of 10 more gives 20 rows, still in one section; a page 1 of 4
    // leaves just those 4.
    if (pageNumber(list.currentPageIndex()) == 1) {
        list.tempDataList = std::move(models);
        if (list.tempDataList.empty()) {
            list.dataSource.set(KAVOSections{});
            return;
        }
    } else {
        list.tempDataList.insert(list.tempDataList.end(), models.begin(), models.end());
    }
    // The inner braces make one empty section, which front() needs. The section is rebuilt from
    // the full row list for each page.
    KAVOSections sections{{}};
    for (const ObjectPtr& row : list.tempDataList) sections.front().push_back(Value(row));
    list.dataSource.set(std::move(sections));
}

// One page request of the list's `subscribed` sub-list or not: `send(list, subscriber, asked)`
// sends it. Nothing is sent for a list that has gone.
template <class Send>
Signal<Value> pageRequest(Weak weak, bool subscribed, Send send) {
    // Filter and page index are read when the signal is subscribed to, not when it is made, so
    // changes made before the subscription take effect.
    return Signal<Value>::create([weak, subscribed, send](Subscriber<Value> subscriber) {
        auto self = weak.lock();
        if (!self) {
            subscriber.sendCompleted();
            return Disposable();
        }
        send(*self, subscriber, self->listing->ask(self->filterOf(subscribed), self->currentPageIndex()));
        return Disposable();
    });
}

}  // namespace

// The mode is tested first because examRequestModel is null in channel mode. A name or a subject
// bypasses the cache, which is used for the whole list alone.
Signal<Value> TestingViewModel::loadData() {
    if (state == kChannelMode) return channelPage();
    bool filtered =
        !fieldText(examRequestModel->fileName).empty() || !fieldText(examRequestModel->subject).empty();
    return filtered ? filteredPage() : cachedPage();
}

Signal<Value> TestingViewModel::cachedPage() {
    Weak weak = self();
    return Signal<Value>::create([weak](Subscriber<Value> subscriber) {
        auto self = weak.lock();
        if (!self) {
            subscriber.sendCompleted();
            return Disposable();
        }
        // Shared with the view model, so the failure handler below can still read the request.
        auto model = self->examRequestModel;
        PagedListing::Asked asked = self->listing->ask(self->filterOf(false), model->pageIndex);
        KAVOListCache& cache = *self->listCache;
        cache.reloadGenerationsIfRefreshing(model->pageIndex);
        if (!cache.httpRequest) {
            // storedPage() receives the rows shown and returns the complete new list, so its
            // result replaces tempDataList instead of being appended.
            self->tempDataList = cache.storedPage(self->tempDataList, model->pageIndex);
            self->publish();
            self->listing->settle(asked, PagedListing::Outcome::Shown);
            subscriber.sendCompleted();
            return Disposable();
        }
        // Records what was asked at sending time. The request, acceptAnswer() and the cache's
        // answer() all work from this record, so a page index changed in the meantime can't make
        // the answer pass for another page.
        KAVOListCache::SentPage sent = cache.sendPage(model->pageIndex);
        KAVOEngine::shareManager().gainExamListByStudentFromClassAndSubscriptionWithTimeStamp(
            model->schoolID, model->studentCode, model->userID, sent.pageIndex, model->pageSize,
            model->fileName, model->subject, model->isRead, model->orderByDatedes, cache.requestStampText(),
            onAnswer(
                weak, subscriber, asked,
                [sent](TestingViewModel& list, const Value& payload) {
                    auto models = objects(JsonModel::modelsOfClass<ExamListModel>(payload));
                    // The cache merges the page into the rows shown and returns the whole list.
                    // The callback that saves the digest captures `list` and `payload` by
                    // reference, so it is valid only during this call.
                    list.tempDataList =
                        list.listCache->answer(sent, list.tempDataList, models, rowCountOf(payload) > 0,
                                               [&list, &payload] { list.saveFirstRecordInfo(payload[0]); });
                    list.publish();
                },
                nullptr, sent),
            [weak, model, subscriber, asked](int, const HttpError&) {
                // The stored rows stand in for the network, without a word while there are any.
                if (auto self = weak.lock(); self && self->listing->counts(asked)) {
                    // When the cache has no rows to offer, those already shown stay. Unlike
                    // onFailure(), this path does not call reducePageIndex() itself.
                    if (auto rows = self->listCache->failure(self->tempDataList, model->pageIndex)) {
                        self->tempDataList = std::move(*rows);
                        self->publish();
                    }
                    if (self->listing->settleStoredInstead(asked, !self->tempDataList.empty()))
                        KAVOHudUtils::shareInstance().toggleMessage(ReplyTexts::kConnectionFailed);
                }
                subscriber.sendCompleted();
            });
        return Disposable();
    });
}

// Rows go straight through showPage(), so search results never enter listCache.
Signal<Value> TestingViewModel::filteredPage() {
    Weak weak = self();
    return pageRequest(
        weak, false, [weak](TestingViewModel& list, Subscriber<Value> subscriber, PagedListing::Asked asked) {
            auto model = list.examRequestModel;
            KAVOEngine::shareManager().gainExamListByStudentFromClassAndSubscriptionWithSchoolID(
                model->schoolID, model->studentCode, model->userID, model->pageIndex, model->pageSize,
                model->fileName, model->subject, model->isRead, model->orderByDatedes,
                onAnswer(weak, subscriber, asked,
                         [](TestingViewModel& shown, const Value& payload) {
                             showPage(shown, objects(JsonModel::modelsOfClass<ExamListModel>(payload)));
                         }),
                onFailure(weak, subscriber, asked));
        });
}

// Keeps the name typed in a search but sends no subject; read flag and order are fixed, whatever
// the request model says.
Signal<Value> TestingViewModel::loadSubscribeData() {
    Weak weak = self();
    return pageRequest(
        weak, true, [weak](TestingViewModel& list, Subscriber<Value> subscriber, PagedListing::Asked asked) {
            auto model = list.examRequestModel;
            // initRequestModel() makes this model in mode 1 only. Without it the signal completes
            // and nothing is sent.
            if (!model) {
                subscriber.sendCompleted();
                return;
            }
            KAVOEngine::shareManager().gainSubscriberFileListByUserId(
                model->userID, StudyValues::kTestFileTypeText, kUnread, StudyValues::kShowAll,
                model->fileName, "", StudyValues::kNewestFirst, model->pageIndex, model->pageSize,
                onAnswer(
                    weak, subscriber, asked,
                    [](TestingViewModel& shown, const Value& payload) {
                        showPage(shown, objects(JsonModel::modelsOfClass<DataWithNoBindModel>(payload)));
                    },
                    kNoContent),
                onFailure(weak, subscriber, asked));
        });
}

// Handles its answer without onAnswer(), because the raw reply rows go to dataList, from which the
// bound data source is derived, and because an accepted page also sends a value before completing.
Signal<Value> TestingViewModel::channelPage() {
    Weak weak = self();
    return pageRequest(
        weak, false, [weak](TestingViewModel& list, Subscriber<Value> subscriber, PagedListing::Asked asked) {
            auto model = list.stuffRequestModel;
            KAVOEngine::shareManager().gainSubscriberFileListByUserId(
                model->userId, StudyValues::kTestFileTypeText, model->isRead, StudyValues::kShowAll,
                model->filename, model->subject, model->orderbydatedes, model->pageindex, model->pagesize,
                [weak, subscriber, model, asked](int, int resultCode, const Value& message, int,
                                                 const Value& payload) {
                    logLine("网络请求成功");
                    auto self = weak.lock();
                    // `self` is tested first, as acceptAnswer() takes it by reference.
                    if (self &&
                        acceptAnswer(*self, asked, resultCode, message, payload, nullptr, std::nullopt)) {
                        // An empty array instead of a null lets page 1 clear the list;
                        // dataSourceWithDataList() yields no sections value at all for null.
                        Value rows = payload.isArray() ? payload : Value(Value::Array{});
                        if (pageNumber(model->pageindex) == 1) {
                            self->dataList.set(rows);
                            // Only the unfiltered list may supply the digest, or a search hit
                            // would appear as the newest test. The count check protects rows[0].
                            if (fieldText(model->filename).empty() && fieldText(model->subject).empty() &&
                                rows.count() > 0)
                                self->saveFirstRecordInfo(rows[0]);
                        } else {
                            // Pages are joined in a local value and set once, so the bound data
                            // source is rebuilt per page and not per row.
                            Value all = self->dataList.get();
                            if (!all.isArray()) all = Value::Array{};
                            for (const Value& row : rows.array()) all.append(row);
                            self->dataList.set(all);
                        }
                        self->listing->settle(asked, PagedListing::Outcome::Shown);
                        subscriber.sendNext(Value());
                    }
                    subscriber.sendCompleted();
                },
                onFailure(weak, subscriber, asked));
        });
}

Signal<Value> TestingViewModel::requestSubjectByStudent() {
    // Held strongly while asked: the subjects arrive even when the screen has just gone.
    auto strong = self();
    return Signal<Value>::create([strong](Subscriber<Value> subscriber) {
        // Without a stored account the request still goes out, with empty school and student code.
        auto account = AccountRecord::findFirstByAttribute("userId", strong->userId_);
        KAVOEngine::shareManager().gainSubjectByStudentWithUserid(
            strong->userId_, account ? std::to_string(account->schoolId) : "", account ? account->code : "",
            [strong, subscriber](int, int resultCode, const Value&, const Value& payload) {
                // Any other result code leaves the former subjects in place.
                if (resultCode == 1) {
                    // The leading "" is the entry for all subjects: a reply of two names gives
                    // three entries, and a reply that is no array gives this one alone.
                    std::vector<std::string> names{""};
                    if (payload.isArray()) {
                        for (const Value& subject : payload.array()) names.push_back(subject.string());
                    }
                    strong->subjects = std::move(names);
                }
                subscriber.sendCompleted();
            },
            [subscriber](int, const HttpError&) { subscriber.sendCompleted(); });
        return Disposable();
    });
}
