/*
 * Runs the channel search behind a command and turns its reply into table sections. The command
 * derives a flag from the keyword and starts the request; an accepted reply is written to
 * responseObj, and the binding made in initialize maps that value to the sections. List changes
 * therefore travel through responseObj, while the signal only tells the caller that the request
 * has ended. The callbacks hold the view model weakly, so after the page has closed they leave the
 * rows alone but still finish the signal.
 */
#include "View-Models/Subscribe/SearchViewModel.h"

#include "Categories/Network/KAVOEngine.h"
#include "Models/Items/SearchSubscribeModel.h"
#include "Models/SessionKeychain.h"
#include "Utils/KAVOHudUtils.h"

namespace {

constexpr const char* kSucceeded = "请求成功";
constexpr const char* kFailed = "请求失败";

}  // namespace

void SearchViewModel::initialize() {
    KAVOTableViewModel::initialize();
    title.set("查找订阅号");
    shouldPullToRefresh = true;
    shouldInfiniteScrolling = true;
    std::weak_ptr<SearchViewModel> weak = std::static_pointer_cast<SearchViewModel>(shared_from_this());
    // The view model owns this command, so a strong reference in the lambda would form a cycle and
    // neither would be released.
    requestDataCommand = std::make_shared<Command>([weak](const Value& input) {
        auto self = weak.lock();
        if (!self) return Signal<Value>::empty();
        std::optional<std::string> keyword;
        // Input that is not text leaves the keyword unset; it is then sent as "" with flag "1".
        if (input.isString()) keyword = input.string();
        return self->requestDataSignalWithKeyword(keyword, flagForKeyword(keyword))
            .takeUntil(self->lifetime.ended());
    });
    dataSource.bind(responseObj.signal().map(&SearchViewModel::dataSourceWithdatas));
}

std::string SearchViewModel::flagForKeyword(const std::optional<std::string>& keyword) {
    // The match may stand anywhere in the text: "物理测试" gives "2", while "物理" and an unset keyword
    // give "1". Testing the optional first keeps find from running on an unset one.
    return keyword && keyword->find("测试") != std::string::npos ? "2" : "1";
}

Signal<Value> SearchViewModel::requestDataSignalWithKeyword(const std::optional<std::string>& keyword,
                                                            const std::string& flag) {
    std::weak_ptr<SearchViewModel> weak = std::static_pointer_cast<SearchViewModel>(shared_from_this());
    return Signal<Value>::create([weak, keyword, flag](Subscriber<Value> subscriber) {
        KAVOEngine::shareManager().gainSubscribtionListByFuzzyQueryWithUserID(
            SessionKeychain::userId().value_or(""), flag, keyword.value_or(""),
            [weak, subscriber](int, int resultCode, const Value& message, const Value& payload) {
                if (auto self = weak.lock()) {
                    if (resultCode == 1) {
                        // Only the message depends on this test; the empty list is still set below
                        // and clears the rows.
                        if (!payload.isArray() || payload.array().empty())
                            KAVOHudUtils::shareInstance().toggleMessage("没有相关数据");
                        // A missing list counts as no match.
                        self->responseObj.set(payload.isArray() ? payload : Value(Value::Array{}));
                    } else {
                        self->loadFailed();
                        KAVOHudUtils::shareInstance().toggleMessage(refusalText(message));
                    }
                }
                subscriber.sendNext(Value(kSucceeded));
                subscriber.sendCompleted();
            },
            [weak, subscriber](int, const HttpError&) {
                // A page already closed says nothing.
                if (auto self = weak.lock()) {
                    self->loadFailed();
                    KAVOHudUtils::shareInstance().toggleMessage("网络连接失败");
                }
                subscriber.sendNext(Value(kFailed));
                subscriber.sendCompleted();
            });
        // Nothing here ties the request to the subscription: a reply that comes after disposal
        // still updates responseObj while the view model lives.
        return Disposable();
    });
}

std::optional<KAVOSections> SearchViewModel::dataSourceWithdatas(const Value& datas) {
    // Null, as before the first reply, gives no sections value at all, whereas an empty array
    // gives an empty list of sections.
    if (!datas.isArray()) return std::nullopt;
    KAVOSections sections;
    for (const auto& channel : JsonModel::modelsOfClass<SearchSubscribeModel>(datas))
        sections.push_back({Value(channel)});
    return sections;
}
