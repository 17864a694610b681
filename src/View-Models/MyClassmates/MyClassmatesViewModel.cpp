/*
 * Fetches classmates from the school, groups them into sections by name and searches the stored
 * copy. A request and a search both end by setting `classmates`, and the binding made in
 * initialize regroups whatever list lands there. Only a request goes on to write the store, so a
 * search result changes what is shown and not what is kept.
 */
#include "View-Models/MyClassmates/MyClassmatesViewModel.h"

#include "Categories/Network/KAVOEngine.h"
#include "Models/CurrentAccount.h"
#include "Platform/CoreData/CoreDataStack.h"
#include "Utils/KAVOHudUtils.h"
#include "View-Models/MyTeachers/PeopleSections.h"

void MyClassmatesViewModel::initialize() {
    KAVOTableViewModel::initialize();
    // Without a string parameter classCode keeps its empty default, which requestData sends as it
    // is.
    if (params().isString()) classCode = params().string();
    title.set(params().isString() ? "同班同学" : "我的同学");
    shouldPullToRefresh = true;
    shouldInfiniteScrolling = true;
    std::weak_ptr<MyClassmatesViewModel> weak =
        std::static_pointer_cast<MyClassmatesViewModel>(shared_from_this());
    dataSource.bind(classmates.signal().map([weak](const std::optional<std::vector<MyClassmate>>& list) {
        // Before a first list has arrived the optional is empty and is grouped like an empty list.
        auto grouped = peopleSections(
            list.value_or(std::vector<MyClassmate>{}),
            [](const MyClassmate& classmate) { return classmate.name(); },
            [](const MyClassmate& classmate) { return classmate.properties; });
        // The index titles are set before the sections are returned, so they already match when
        // dataSource changes.
        if (auto self = weak.lock()) self->sectionIndexTitles = grouped.titles;
        return grouped.sections;
    }));
    requestDataCommand = std::make_shared<Command>([weak](const Value&) {
        auto self = weak.lock();
        if (!self) return Signal<Value>::empty();
        return self->requestData().takeUntil(self->lifetime.ended());
    });
    searchDataCommand = std::make_shared<Command>([weak](const Value& keyword) {
        auto self = weak.lock();
        if (!self) return Signal<Value>::empty();
        // Needs no takeUntil: the search runs and completes within the subscription itself.
        return self->searchData(keyword.string());
    });
}

Signal<Value> MyClassmatesViewModel::requestData() {
    std::weak_ptr<MyClassmatesViewModel> weak =
        std::static_pointer_cast<MyClassmatesViewModel>(shared_from_this());
    return Signal<Value>::create([weak](Subscriber<Value> subscriber) {
        auto self = weak.lock();
        auto account = CurrentAccount::record();
        if (!self || !account) {
            subscriber.sendCompleted();
            return Disposable();
        }
        // `owner` is taken when the request goes out, so the reply is stored under the account
        // that asked even if another has signed in since.
        KAVOEngine::shareManager().gainMyClassmateList(
            account->code, self->classCode,
            [weak, subscriber, owner = account->userId](int, int resultCode, const Value& message,
                                                        const Value& payload) {
                auto self = weak.lock();
                if (!self) return subscriber.sendCompleted();
                if (resultCode != 1) {
                    self->loadFailed();
                    KAVOHudUtils::shareInstance().toggleMessage(refusalText(message));
                    return subscriber.sendCompleted();
                }
                // A payload that yields no list counts as an empty one: it empties the screen and
                // is passed on to the store as well.
                auto list = MyClassmate::listFromJson(payload).value_or(std::vector<MyClassmate>{});
                // The list is shown before the save starts, and nothing here waits for the outcome
                // of the save.
                self->classmates.set(list);
                // A second load running alongside cannot leave anybody stored twice.
                CoreDataStack::saveWithBlock(
                    [list, owner](Context& context) { MyClassmate::replaceStoredOf(owner, list, context); }, {});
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

Signal<Value> MyClassmatesViewModel::searchData(const std::string& keyword) {
    std::weak_ptr<MyClassmatesViewModel> weak =
        std::static_pointer_cast<MyClassmatesViewModel>(shared_from_this());
    return Signal<Value>::create([weak, keyword](Subscriber<Value> subscriber) {
        if (auto self = weak.lock()) {
            std::vector<MyClassmate> found;
            // The keyword goes in as a predicate argument, so quotes in it are matched as text and
            // cannot change the query.
            for (const auto& row : MyClassmateRecord::findAllOf(
                     CurrentAccount::userId(), Predicate::predicateWithFormat("name CONTAINS %@", keyword)))
                found.push_back(MyClassmate::fromRecord(*row));
            // Set even when nothing was found, which empties the list; the earlier list comes back
            // with a new request or a wider search.
            self->classmates.set(found);
        }
        subscriber.sendCompleted();
        return Disposable();
    });
}
