#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Categories/Network/KAVOEngine.h"
#include "View-Models/BaseClass/ReplyTexts.h"
#include "View-Models/BaseClass/StudyListViewModel.h"

// How the study lists take the answers of their page requests.
namespace StudyListAnswers {

using Model = StudyListViewModel::RequestModelPtr;

inline constexpr const char* kPageSize = "10";
inline constexpr const char* kConnectionFailed = ReplyTexts::kConnectionFailed;
inline constexpr const char* kNoMoreContent = ReplyTexts::kNoMoreContent;

const std::string& text(const std::optional<std::string>& field);
bool isFiltered(const ClassStuffListRequestModel& model);
size_t rowCountOf(const Value& payload);

template <class Models>
std::vector<ObjectPtr> objects(const Models& models) {
    return {models.begin(), models.end()};
}

// The page `model` names goes out in the list's listing.
PagedListing::Asked ask(StudyListViewModel& list, const ClassStuffListRequestModel& model);

// The start every list answer shares; false when the answer ends here: it is of a listing no
// longer shown (nothing changes), or of another result code (the page steps back and the reply's
// message shows). An empty page tells that no more rows come, in words unless it is the list's
// first page (`firstPage`); with `emptyFirstPageEnds` false an empty first page does not tell it at
// all (the list shows its empty text).
bool acceptAnswer(StudyListViewModel& list, ClassStuffListRequestModel& model,
                  const PagedListing::Asked& asked, bool firstPage, int resultCode, const Value& message,
                  const Value& payload, bool emptyFirstPageEnds = true);
// Whether the page the request model names is the list's first.
bool startsList(const ClassStuffListRequestModel& model);

// Handles one answer of a list page for a view model that may have gone meanwhile; the signal
// completes in every case. `sent`, when given, is the cached list's page the answer is for.
template <class List, class Handle>
KAVOEngine::ListSuccess onAnswer(std::weak_ptr<List> weak, Model model, Subscriber<Value> subscriber,
                                 PagedListing::Asked asked, Handle handle,
                                 std::optional<KAVOListCache::SentPage> sent = std::nullopt) {
    return [weak, model, subscriber, asked, handle, sent](int, int resultCode, const Value& message, int,
                                                          const Value& payload) {
        bool first = sent ? sent->startsList() : startsList(*model);
        if (auto self = weak.lock();
            self && acceptAnswer(*self, *model, asked, first, resultCode, message, payload)) {
            handle(*self, payload);
            self->listing->settle(asked, PagedListing::Outcome::Shown);
        }
        subscriber.sendCompleted();
    };
}

// A failed page steps back and shows `message`; the signal completes.
KAVOEngine::Failure onFailure(std::weak_ptr<StudyListViewModel> weak, Model model,
                              Subscriber<Value> subscriber, PagedListing::Asked asked, const char* message);

// A failed page of the unfiltered list: the stored rows stand in for the network, without a word;
// with none on screen the failure is told in `message`.
KAVOEngine::Failure storedRowsOnFailure(std::weak_ptr<StudyListViewModel> weak, Model model,
                                        Subscriber<Value> subscriber, PagedListing::Asked asked,
                                        const char* message);

// One page request of the list: `send(list, subscriber, asked)` sends it. Nothing is sent for a
// list that has gone.
template <class List, class Send>
Signal<Value> pageRequest(std::weak_ptr<List> weak, Model model, Send send) {
    return Signal<Value>::create([weak, model, send](Subscriber<Value> subscriber) {
        auto self = weak.lock();
        if (!self) {
            subscriber.sendCompleted();
            return Disposable();
        }
        send(*self, subscriber, ask(*self, *model));
        return Disposable();
    });
}

// A page of the unfiltered list: served from the device while the cache says so; otherwise
// `request(list, subscriber, sent, asked, stamp, failure)` asks the server for the page `sent` at
// the cache's stamp text. A failure with no row to show is told in `failureMessage`.
template <class List, class Request>
Signal<Value> cachedPage(std::weak_ptr<List> weak, Model model, const char* failureMessage, Request request) {
    return Signal<Value>::create([weak, model, failureMessage, request](Subscriber<Value> subscriber) {
        auto self = weak.lock();
        if (!self) {
            subscriber.sendCompleted();
            return Disposable();
        }
        PagedListing::Asked asked = ask(*self, *model);
        KAVOListCache& cache = *self->listCache;
        cache.reloadGenerationsIfRefreshing(model->pageindex);
        if (!cache.httpRequest) {
            self->showStoredRows(cache.storedPage(self->tempDataList, model->pageindex));
            self->listing->settle(asked, PagedListing::Outcome::Shown);
            subscriber.sendCompleted();
            return Disposable();
        }
        KAVOListCache::SentPage sent = cache.sendPage(model->pageindex);
        request(*self, subscriber, sent, asked, cache.requestStampText(),
                storedRowsOnFailure(weak, model, subscriber, asked, failureMessage));
        return Disposable();
    });
}

}  // namespace StudyListAnswers
