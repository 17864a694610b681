#include "View-Models/Subscribe/SubscribeDetailViewModel.h"

#include "Categories/Network/KAVOEngine.h"
#include "Models/Items/SubscribeDetailModel.h"
#include "Models/Records/AccountRecord.h"
#include "Models/SessionKeychain.h"
#include "Platform/Foundation/Log.h"
#include "Utils/KAVOHudUtils.h"
#include "Utils/PageIndex.h"

namespace {

constexpr const char* kPending = "";
constexpr const char* kLookupFailed = "1";

Value unknownVideo() {
    return Value::Array{"1", ""};
}

}  // namespace

// The cover lookups of one page: how many are still out per video id, and whether one failed.
struct SubscribeDetailViewModel::PageLoad {
    explicit PageLoad(Subscriber<Value> pageSubscriber) : subscriber(std::move(pageSubscriber)) {}

    Subscriber<Value> subscriber;
    std::map<std::string, int> outstanding;
    bool failed = false;
    bool finished = false;
};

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
                auto load = std::make_shared<PageLoad>(subscriber);
                self->pageLoad_ = load;
                for (const Value& file : files.array()) ++load->outstanding[file["FileId"].string()];
                for (const Value& file : files.array())
                    self->loadVideoDetailInfo(file["FileId"].string(), load);
            },
            [weak, model, subscriber](int, const HttpError&) {
                ::reducePageIndex(model->pageindex);
                KAVOHudUtils::shareInstance().toggleMessage("网络请求失败");
                subscriber.sendCompleted();
            });
        return Disposable();
    });
}

void SubscribeDetailViewModel::loadVideoDetailInfo(const std::string& videoId,
                                                   const std::shared_ptr<PageLoad>& load) {
    videoDetailDic[videoId] = kPending;
    std::weak_ptr<SubscribeDetailViewModel> weak =
        std::static_pointer_cast<SubscribeDetailViewModel>(shared_from_this());
    KAVOEngine::shareManager().gainVideoDetailInfoWithVideoID(
        videoId,
        [weak, videoId, load](int, int resultCode, const Value&, const Value& payload) {
            auto self = weak.lock();
            if (!self) return;
            auto& details = self->videoDetailDic;
            const Value& data = payload["data"];
            if (resultCode == 1 && !payload.isNull() && !data["id"].isNull()) {
                details[data["id"].string()] =
                    Value::Array{data["cc_image_0"].string(), data["cc_id"].string()};
            }
            // An answer about another video still answers this one: nothing is known of it.
            if (details[videoId] == Value(kPending)) details[videoId] = unknownVideo();
            self->settle(videoId, *load);
        },
        [weak, videoId, load](int, const HttpError&) {
            auto self = weak.lock();
            if (!self) return;
            // With an id asked for every listed file the list is shown at once, without this
            // cover; the lookups still out only fill their own entries. An older page's failure
            // never shows the list of the page that followed it.
            if (self->pageLoad_ == load && self->videoDetailDic.size() == self->responses.count()) {
                self->publish(*load, "请求失败");
                return;
            }
            load->failed = true;
            self->videoDetailDic[videoId] = kLookupFailed;
            self->settle(videoId, *load);
        });
}

void SubscribeDetailViewModel::settle(const std::string& videoId, PageLoad& load) {
    if (load.finished) return;
    auto entry = load.outstanding.find(videoId);
    if (entry != load.outstanding.end() && --entry->second == 0) load.outstanding.erase(entry);
    if (load.outstanding.empty()) publish(load, load.failed ? "请求失败" : "请求成功");
}

void SubscribeDetailViewModel::publish(PageLoad& load, const char* outcome) {
    dataLists.set(responses);
    if (load.finished) return;
    load.finished = true;
    load.subscriber.sendNext(outcome);
    load.subscriber.sendCompleted();
}
