/*
 * Loads favourites page by page, joins them to the shown ones and publishes the result once their
 * video lookups are done. requestCollectData works out which pages to ask, askPage asks them one
 * after another by calling itself from the reply handler, and takePage merges them into
 * `responses`. The lookups' callback then copies `responses` to myCollections, which drives the
 * sections. deleteArr ties the loads together: its size is noted when a load starts, and that many
 * entries are dropped when a later page is merged.
 */
#include "View-Models/MyCollection/MyCollectionViewModel.h"

#include <algorithm>

#include "Categories/Network/KAVOEngine.h"
#include "Models/SessionKeychain.h"
#include "Platform/Foundation/Log.h"
#include "Utils/KAVOHudUtils.h"
#include "Utils/PageIndex.h"
#include "View-Models/MyCollection/FavouritePages.h"
#include "View-Models/Shared/StudentClassCodes.h"

namespace {

// Favourites of every kind.
constexpr const char* kAllFileTypes = "0";
// Both the request and firstPageToAsk use this size; if they differed, the computed page would not
// match the school's pages.
constexpr long kPageSize = 10;

// A reply without a list adds nothing.
void appendRows(Value::Array& rows, const Value& page) {
    if (page.isArray()) rows.insert(rows.end(), page.array().begin(), page.array().end());
}

}  // namespace

void MyCollectionViewModel::initialize() {
    KAVOTableViewModel::initialize();
    title.set("我的收藏");
    shouldPullToRefresh = true;
    shouldInfiniteScrolling = true;
    // Must come before the command can run, since the command falls back on this model when its
    // input is not one.
    initRequestModel();
    auto weak = weakSelf();
    requestClassCodes(weak, ClassCodeTrouble::Shown, [weak](const std::string& code) {
        if (auto self = weak.lock()) self->classNo.push_back(code);
    });
    requestDataCommand = std::make_shared<Command>([weak](const Value& input) {
        auto self = weak.lock();
        if (!self) return Signal<Value>::empty();
        auto model = input.objectAs<MyCollectRequestModel>();
        return self->requestCollectData(model ? model : self->requestModel).takeUntil(self->lifetime.ended());
    });
    dataSource.bind(myCollections.signal().map(&MyCollectionViewModel::dataSourceWithdatas));
}

// Makes a new object rather than resetting the old one, so a load under way keeps the model it
// started with.
void MyCollectionViewModel::initRequestModel() {
    requestModel = std::make_shared<MyCollectRequestModel>();
    requestModel->pageindex = "1";
    requestModel->filename = "";
}

void MyCollectionViewModel::reducePageIndex() {
    ::reducePageIndex(requestModel->pageindex);
}

std::optional<KAVOSections> MyCollectionViewModel::dataSourceWithdatas(const Value& datas) {
    if (datas.isNull()) return std::nullopt;
    KAVOSections sections;
    for (const auto& favourite : JsonModel::modelsOfClass<MyFileStore>(datas))
        sections.push_back({Value(favourite)});
    return sections;
}

Signal<Value> MyCollectionViewModel::requestCollectData(std::shared_ptr<MyCollectRequestModel> model) {
    auto weak = weakSelf();
    return Signal<Value>::create([weak, model](Subscriber<Value> subscriber) {
        auto self = weak.lock();
        if (!self) {
            subscriber.sendCompleted();
            return Disposable();
        }
        long page = pageNumber(model->pageindex);
        PageRun run{page, page, self->deleteArr.size(), {}};
        // For page 3 after 4 removals the first unshown favourite may have moved up to position 2
        // * 10 - 4 = 16, counted from 0, which lies on page 2, so pages 2 and 3 are asked. Page 1
        // needs no such run because its reply replaces the list.
        if (page > 1 && run.removed > 0)
            run.next = FavouritePages::firstPageToAsk(page, run.removed, kPageSize);
        self->askPage(model, std::move(run), subscriber);
        return Disposable();
    });
}

void MyCollectionViewModel::askPage(std::shared_ptr<MyCollectRequestModel> model, PageRun run,
                                    Subscriber<Value> subscriber) {
    auto weak = weakSelf();
    // The requested page goes out with the index as the model holds it; the pages before it are
    // numbered from the run.
    std::optional<std::string> index = run.next == run.last ? model->pageindex : std::to_string(run.next);
    KAVOEngine::shareManager().gainFileStoreListWithUserID(
        SessionKeychain::userId(), kAllFileTypes, model->filename.value_or(""), std::to_string(kPageSize),
        index,
        [weak, model, run, subscriber](int, int resultCode, const Value& message, int,
                                       const Value& payload) mutable {
            auto self = weak.lock();
            if (!self) {
                subscriber.sendCompleted();
                return;
            }
            // A refusal halfway drops the run with the pages gathered so far, leaving `responses`,
            // myCollections and deleteArr untouched.
            if (resultCode != 1) {
                ::reducePageIndex(model->pageindex);
                self->loadFailed();
                KAVOHudUtils::shareInstance().toggleMessage(refusalText(message));
                subscriber.sendCompleted();
                return;
            }
            // The last page is passed on separately instead of being appended here, so takePage
            // can tell whether the requested page itself was empty.
            if (run.next == run.last) {
                self->takePage(model, run, payload, subscriber);
                return;
            }
            appendRows(run.asked, payload);
            ++run.next;
            // The next page is asked only after this reply, which keeps `asked` in the school's
            // order.
            self->askPage(model, std::move(run), subscriber);
        },
        [weak, model, subscriber](int, const HttpError& error) {
            ::reducePageIndex(model->pageindex);
            if (auto self = weak.lock()) self->loadFailed();
            // Unlike a refusal, a failed connection is logged and toggles no message here.
            logLine(error.description);
            subscriber.sendCompleted();
        });
}

void MyCollectionViewModel::takePage(const std::shared_ptr<MyCollectRequestModel>& model, PageRun& run,
                                     const Value& payload, Subscriber<Value> subscriber) {
    // Going back to 0 first makes a further empty page a change from 0 to 1 again.
    haveNoMoreDataTip.set(0);
    bool firstPage = pageNumber(model->pageindex) == 1;
    bool empty = !payload.isArray() || payload.count() == 0;
    if (empty) {
        KAVOHudUtils::shareInstance().toggleMessage(firstPage ? "没有内容" : "没有更多内容");
        haveNoMoreDataTip.set(1);
        if (firstPage) {
            responses = Value::Array{};
            myCollections.set(Value::Array{});
        }
        // A later empty page with nothing removed leaves the shown favourites as they are.
        if (firstPage || run.removed == 0) {
            subscriber.sendCompleted();
            return;
        }
    }
    appendRows(run.asked, payload);
    if (firstPage) {
        responses = Value(run.asked);
    } else {
        // Joins to the shown list rather than to `responses`, which may hold rows of a load whose
        // lookups have not settled.
        responses = FavouritePages::joined(myCollections.get(), deleteArr, run.asked);
        // Removals made while the pages were out shift later pages again: they count next time.
        size_t merged = std::min(run.removed, deleteArr.size());
        // Drops the oldest entries, the ones counted at the start: with 3 counted and 5 there now,
        // the first 3 go and 2 stay. This relies on removals being added at the end. The minimum
        // keeps the erase within bounds if another load has shortened deleteArr meanwhile.
        deleteArr.erase(deleteArr.begin(), deleteArr.begin() + static_cast<std::ptrdiff_t>(merged));
    }
    auto weak = weakSelf();
    // The subscriber is handed on, since nothing is sent to it here. The callback reads
    // `responses` when it runs, so rows set by a newer load in between are the ones published.
    lookups->lookUp(responses, subscriber, [weak] {
        if (auto self = weak.lock()) self->myCollections.set(self->responses);
    });
}
