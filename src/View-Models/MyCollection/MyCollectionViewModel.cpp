#include "View-Models/MyCollection/MyCollectionViewModel.h"

#include <algorithm>

#include "Categories/Network/KAVOEngine.h"
#include "Models/SessionKeychain.h"
#include "Platform/Foundation/Log.h"
#include "Utils/KAVOHudUtils.h"
#include "Utils/PageIndex.h"
#include "View-Models/Shared/StudentClassCodes.h"

namespace {

// Favourites of every kind.
constexpr const char* kAllFileTypes = "0";
constexpr const char* kFavouritesPageSize = "10";

}  // namespace

void MyCollectionViewModel::initialize() {
    KAVOTableViewModel::initialize();
    title.set("我的收藏");
    shouldPullToRefresh = true;
    shouldInfiniteScrolling = true;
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

Value MyCollectionViewModel::shownWithoutRemoved() {
    Value::Array kept;
    const Value& shown = myCollections.get();
    if (shown.isArray()) {
        for (const Value& row : shown.array()) {
            std::string id = row["FileId"].string();
            bool removed = std::any_of(deleteArr.begin(), deleteArr.end(),
                                       [&](const auto& gone) { return gone->fileId.value_or("") == id; });
            if (!removed) kept.push_back(row);
        }
    }
    deleteArr.clear();
    return kept;
}

Signal<Value> MyCollectionViewModel::requestCollectData(std::shared_ptr<MyCollectRequestModel> model) {
    auto weak = weakSelf();
    return Signal<Value>::create([weak, model](Subscriber<Value> subscriber) {
        KAVOEngine::shareManager().gainFileStoreListWithUserID(
            SessionKeychain::userId(), kAllFileTypes, model->filename.value_or(""), kFavouritesPageSize,
            model->pageindex,
            [weak, model, subscriber](int, int resultCode, const Value& message, int, const Value& payload) {
                auto self = weak.lock();
                if (!self) {
                    subscriber.sendCompleted();
                    return;
                }
                if (resultCode != 1) {
                    ::reducePageIndex(model->pageindex);
                    KAVOHudUtils::shareInstance().toggleMessage(message.string());
                    subscriber.sendCompleted();
                    return;
                }
                self->haveNoMoreDataTip.set(0);
                bool firstPage = pageNumber(model->pageindex) == 1;
                if (!payload.isArray() || payload.count() == 0) {
                    KAVOHudUtils::shareInstance().toggleMessage(firstPage ? "没有内容" : "没有更多内容");
                    self->haveNoMoreDataTip.set(1);
                    // A later empty page leaves the shown favourites as they are.
                    if (firstPage) {
                        self->responses = Value::Array{};
                        self->myCollections.set(Value::Array{});
                    }
                    subscriber.sendCompleted();
                    return;
                }
                Value rows = firstPage ? Value(Value::Array{}) : self->shownWithoutRemoved();
                for (const Value& row : payload.array()) rows.append(row);
                self->responses = rows;
                self->lookups->lookUp(rows, subscriber, [weak] {
                    if (auto self = weak.lock()) self->myCollections.set(self->responses);
                });
            },
            [model, subscriber](int, const HttpError& error) {
                ::reducePageIndex(model->pageindex);
                logLine(error.description);
                subscriber.sendCompleted();
            });
        return Disposable();
    });
}
