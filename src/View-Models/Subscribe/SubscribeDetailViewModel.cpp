#include "View-Models/Subscribe/SubscribeDetailViewModel.h"

#include "Categories/Network/KAVOEngine.h"
#include "Models/Items/SubscribeDetailModel.h"
#include "Models/Records/AccountRecord.h"
#include "Models/SessionKeychain.h"
#include "Platform/Foundation/Log.h"
#include "Utils/KAVOHudUtils.h"
#include "Utils/PageIndex.h"

void SubscribeDetailViewModel::initialize() {
    KAVOTableViewModel::initialize();
    getClassCodes();
    title.set("订阅号");
    shouldPullToRefresh = true;
    shouldInfiniteScrolling = true;
    subscribeDetailHeaderViewModel = std::make_shared<SubscribeDetailHeaderViewModel>();
    initRequestModel();
    std::weak_ptr<SubscribeDetailViewModel> weak =
        std::static_pointer_cast<SubscribeDetailViewModel>(shared_from_this());
    requestDataCommand = std::make_shared<Command>([weak](const Value& input) {
        auto self = weak.lock();
        if (!self) return Signal<Value>::empty();
        auto model = input.objectAs<SubscribeDetailRequestModel>();
        return self->loadDataWithPage(model ? model : self->requestModel).takeUntil(self->lifetime.ended());
    });
    dataSource.bind(dataLists.signal().map(&SubscribeDetailViewModel::dataSourceWithdatas));
}

void SubscribeDetailViewModel::initRequestModel() {
    requestModel = std::make_shared<SubscribeDetailRequestModel>();
    requestModel->pageindex = "1";
}

void SubscribeDetailViewModel::getClassCodes() {
    auto account = AccountRecord::findFirstByAttribute("userId", SessionKeychain::userId().value_or(""));
    if (!account || account->type == AccountRecord::unboundType) return;
    std::weak_ptr<SubscribeDetailViewModel> weak =
        std::static_pointer_cast<SubscribeDetailViewModel>(shared_from_this());
    KAVOEngine::shareManager().gainClassListFilterByStudentCode(
        account->code, std::nullopt, std::nullopt,
        [weak](int, int resultCode, const Value& message, const Value& payload) {
            auto self = weak.lock();
            if (!self) return;
            if (resultCode != 1) {
                logLine(std::to_string(resultCode) + " " + message.string());
                return;
            }
            if (!payload.isArray()) return;
            for (const Value& schoolClass : payload.array())
                self->classNo.push_back(schoolClass["code"].string());
        },
        [](int, const HttpError&) { logLine("网络连接失败"); });
}

void SubscribeDetailViewModel::reducePageIndex() {
    ::reducePageIndex(requestModel->pageindex);
}

std::optional<KAVOSections> SubscribeDetailViewModel::dataSourceWithdatas(const Value& datas) {
    if (datas.isNull()) return std::nullopt;
    KAVOSections sections;
    for (const auto& file : JsonModel::modelsOfClass<SubscribeDetailModel>(datas))
        sections.push_back({Value(file)});
    return sections;
}

Signal<Value> SubscribeDetailViewModel::loadDataWithPage(std::shared_ptr<SubscribeDetailRequestModel> model) {
    std::weak_ptr<SubscribeDetailViewModel> weak =
        std::static_pointer_cast<SubscribeDetailViewModel>(shared_from_this());
    return Signal<Value>::create([weak, model](Subscriber<Value> subscriber) {
        auto self = weak.lock();
        if (!self) {
            subscriber.sendCompleted();
            return Disposable();
        }
        KAVOEngine::shareManager().gainSubscriberFileListBySubscriberCode(
            self->subscriberCode, SessionKeychain::userId(), model->pageindex,
            [weak, model, subscriber](int, int resultCode, const Value& message, int, const Value& payload) {
                auto self = weak.lock();
                if (!self) {
                    subscriber.sendCompleted();
                    return;
                }
                self->haveNoMoreDataTip.set(0);
                if (resultCode != 1) {
                    ::reducePageIndex(model->pageindex);
                    std::string shown = message.string();
                    KAVOHudUtils::shareInstance().toggleMessage(
                        shown.empty() ? EnvelopeContents::defaultMessage : shown);
                    subscriber.sendCompleted();
                    return;
                }
                bool firstPage = pageNumber(model->pageindex) == 1;
                Value published =
                    self->dataLists.get().isArray() ? self->dataLists.get() : Value(Value::Array{});
                if (!payload.isArray() || payload.count() == 0) {
                    KAVOHudUtils::shareInstance().toggleMessage(firstPage ? "没有内容" : "没有更多内容");
                    self->haveNoMoreDataTip.set(1);
                    self->responses = firstPage ? Value(Value::Array{}) : published;
                    subscriber.sendCompleted();
                    return;
                }
                Value files = firstPage ? Value(Value::Array{}) : published;
                for (const Value& file : payload.array()) files.append(file);
                self->responses = files;
                self->lookups->lookUp(files, subscriber, [weak] {
                    if (auto self = weak.lock()) self->dataLists.set(self->responses);
                });
            },
            [weak, model, subscriber](int, const HttpError&) {
                ::reducePageIndex(model->pageindex);
                KAVOHudUtils::shareInstance().toggleMessage("网络请求失败");
                subscriber.sendCompleted();
            });
        return Disposable();
    });
}
