/*
 * Loads the channels the user follows, groups them into titled sections and cancels subscriptions.
 * loadData sets dataLists, and a binding made in initialize turns each new list into sections for
 * dataSource and titles for the index. cancelSubscribeWithCode leaves dataLists as it is, so the
 * list shows the change after the next loadData. Both requests hold the view model weakly, as a
 * reply may come after it has gone.
 */
#include "View-Models/Subscribe/MySubscribeViewModel.h"

#include "Categories/Network/KAVOEngine.h"
#include "Categories/StringUtil.h"
#include "Models/SessionKeychain.h"
#include "Utils/KAVOCacheManage.h"
#include "Utils/KAVOHudUtils.h"

namespace {

// A missing name is grouped as an empty one.
std::string nameOf(const std::shared_ptr<MySubscribeModel>& channel) {
    return channel->name.value_or("");
}

void showRefusal(const Value& message) {
    KAVOHudUtils::shareInstance().toggleMessage(refusalText(message));
}

}  // namespace

void MySubscribeViewModel::initialize() {
    KAVOTableViewModel::initialize();
    title.set("我的订阅");
    shouldPullToRefresh = true;
    shouldInfiniteScrolling = true;
    std::weak_ptr<MySubscribeViewModel> weak =
        std::static_pointer_cast<MySubscribeViewModel>(shared_from_this());
    requestDataCommand = std::make_shared<Command>([weak](const Value&) {
        auto self = weak.lock();
        if (!self) return Signal<Value>::empty();
        return self->loadData().takeUntil(self->lifetime.ended());
    });
    cancelSubscribeCommand = std::make_shared<Command>([weak](const Value& input) {
        auto self = weak.lock();
        if (!self) return Signal<Value>::empty();
        return self->cancelSubscribeWithCode(input.string()).takeUntil(self->lifetime.ended());
    });
    dataSource.bind(dataLists.signal().map([weak](const std::optional<Channels>& channels) {
        auto grouped = channelSections(channels);
        // Set before the sections are returned, so the titles already match when dataSource takes
        // the new sections.
        if (auto self = weak.lock()) self->sectionIndexTitles = grouped.titles;
        return grouped.sections;
    }));
}

// A name without a letter cannot be filed by the locale's order, so its section follows the
// letters.
PeopleSections MySubscribeViewModel::channelSections(const std::optional<Channels>& channels) {
    Channels lettered;
    KAVOSections::value_type unlettered;
    for (const auto& channel : channels.value_or(Channels{})) {
        // Channels keep their reply order inside the unlettered section; the others are left to
        // peopleSections.
        if (firstCharactor(nameOf(channel)) == kNoLetter) {
            unlettered.push_back(Value(channel));
        } else {
            lettered.push_back(channel);
        }
    }
    auto grouped = peopleSections(lettered, nameOf, [](const auto& channel) { return Value(channel); });
    if (!unlettered.empty()) {
        // The sections may be absent, and an absent optional must be given a list before it can be
        // appended to.
        if (!grouped.sections) grouped.sections.emplace();
        grouped.sections->push_back(std::move(unlettered));
        // Section and title are added together, so that a title's index stays that of its section.
        // After two lettered sections, this one has index 2 in both lists.
        grouped.titles.push_back(kNoLetter);
    }
    return grouped;
}

Signal<Value> MySubscribeViewModel::loadData() {
    std::weak_ptr<MySubscribeViewModel> weak =
        std::static_pointer_cast<MySubscribeViewModel>(shared_from_this());
    return Signal<Value>::create([weak](Subscriber<Value> subscriber) {
        KAVOEngine::shareManager().gainSubscribtionListWithUserID(
            SessionKeychain::userId(),
            [weak, subscriber](int, int resultCode, const Value& message, int, const Value& payload) {
                if (auto self = weak.lock()) {
                    if (resultCode == 1) {
                        // A payload that is no list of channels lists none.
                        self->dataLists.set(
                            payload.isArray()
                                ? std::optional(JsonModel::modelsOfClass<MySubscribeModel>(payload))
                                : std::nullopt);
                    } else {
                        // dataLists is left alone on a refusal, so the channels shown before stay.
                        self->loadFailed();
                        showRefusal(message);
                    }
                }
                // Completes even when the view model has gone, so the load never stays open.
                subscriber.sendCompleted();
            },
            [weak, subscriber](int, const HttpError&) {
                if (auto self = weak.lock()) {
                    self->loadFailed();
                    KAVOHudUtils::shareInstance().toggleMessage("网络连接失败");
                }
                subscriber.sendCompleted();
            });
        return Disposable();
    });
}

Signal<Value> MySubscribeViewModel::cancelSubscribeWithCode(const std::string& code) {
    std::weak_ptr<MySubscribeViewModel> weak =
        std::static_pointer_cast<MySubscribeViewModel>(shared_from_this());
    return Signal<Value>::create([weak, code](Subscriber<Value> subscriber) {
        // The 1 asks to unfollow; 0 would follow.
        KAVOEngine::shareManager().attentionWithUserID(
            SessionKeychain::userId(), code, 1,
            [weak, subscriber](int, int resultCode, const Value& message, const Value&) {
                if (resultCode == 1) {
                    // Not tied to the view model: the cached lists are out of date even if the
                    // screen has closed. Clearing comes before the code is sent, so a reload on 1
                    // starts from an empty cache.
                    KAVOCacheManage::sharedInstance().clearCache();
                } else if (weak.lock()) {
                    showRefusal(message);
                }
                subscriber.sendNext(Value(resultCode));
                subscriber.sendCompleted();
            },
            [weak, subscriber](int, const HttpError&) {
                if (weak.lock()) KAVOHudUtils::shareInstance().toggleMessage("网络连接失败");
                // A lost call reaches the subscriber as the value 0, just as a refusal arrives as
                // its code; neither fails the signal.
                subscriber.sendNext(Value(0));
                subscriber.sendCompleted();
            });
        return Disposable();
    });
}
