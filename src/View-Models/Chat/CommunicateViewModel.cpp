/*
 * Shows the user's stored activity items as one section and deletes one or all of them. The
 * commands forward to the methods, and results reach the screen through dataSource, as the signals
 * carry no values. A delete hands CoreDataStack two blocks: the first removes rows in the context
 * it is given, the second posts the notification and then brings dataSource into line. The delete
 * signals are empty ones, so their completion says nothing about the save.
 */
#include "View-Models/Chat/CommunicateViewModel.h"

#include <algorithm>

#include "Models/SessionKeychain.h"
#include "Platform/CoreData/CoreDataStack.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Utils/Chat/ActivityItems.h"

void CommunicateViewModel::initialize() {
    KAVOTableViewModel::initialize();
    title.set("动态");
    // The view model holds these commands, so a strong capture in their blocks would be a cycle
    // that keeps it alive.
    std::weak_ptr<CommunicateViewModel> weak =
        std::static_pointer_cast<CommunicateViewModel>(shared_from_this());
    requestDataCommand = std::make_shared<Command>([weak](const Value&) {
        auto self = weak.lock();
        return self ? self->loadLocalData() : Signal<Value>::empty();
    });
    clearDataAtIndexCommand = std::make_shared<Command>([weak](const Value& indexPath) {
        auto self = weak.lock();
        return self ? self->deleteDataAtIndex(indexPathFromValue(indexPath)) : Signal<Value>::empty();
    });
    clearDataCommand = std::make_shared<Command>([weak](const Value&) {
        auto self = weak.lock();
        return self ? self->deleteDataAll() : Signal<Value>::empty();
    });
}

Signal<Value> CommunicateViewModel::loadLocalData() {
    std::weak_ptr<CommunicateViewModel> weak =
        std::static_pointer_cast<CommunicateViewModel>(shared_from_this());
    return Signal<Value>::create([weak](Subscriber<Value> subscriber) {
        if (auto self = weak.lock()) {
            Value::Array rows;
            for (const auto& item : currentUserActivityItems()) rows.push_back(Value(item));
            // With no items this is still one section, an empty one, whereas deleteDataAll leaves
            // no sections.
            self->dataSource.set(KAVOSections{std::move(rows)});
        }
        subscriber.sendCompleted();
        return Disposable();
    });
}

Signal<Value> CommunicateViewModel::deleteDataAtIndex(const NSIndexPath& indexPath) {
    auto item = itemAt(dataSource.get(), indexPath).objectAs<MyCommentRecord>();
    if (!item) return Signal<Value>::empty();
    std::weak_ptr<CommunicateViewModel> weak =
        std::static_pointer_cast<CommunicateViewModel>(shared_from_this());
    CoreDataStack::saveWithBlock(
        [item](Context& context) {
            // The record is fetched again through the saving context, and the delete is skipped if
            // that gives none.
            if (auto row = item->inContext(context)) row->deleteEntity(context);
        },
        // The record itself goes: rows deleted meanwhile do not shift another one out.
        [weak, item](bool, const std::string&) {
            // Posted before the weak check, so observers hear of it even when this view model is
            // gone.
            NotificationCenter::defaultCenter().postNotificationName(kActivityItemsDeletedNotification);
            auto self = weak.lock();
            // deleteDataAll may have cleared the list in the meantime, and front() needs a section
            // to exist.
            if (!self || !self->dataSource.get() || self->dataSource.get()->empty()) return;
            auto rows = self->dataSource.get()->front();
            std::erase_if(rows, [&](const Value& row) { return row.objectAs<MyCommentRecord>() == item; });
            self->dataSource.set(KAVOSections{std::move(rows)});
        });
    return Signal<Value>::empty();
}

Signal<Value> CommunicateViewModel::deleteDataAll() {
    // Read before the save, so the block deletes the rows of the user who asked.
    std::string userId = SessionKeychain::userId().value_or("");
    std::weak_ptr<CommunicateViewModel> weak =
        std::static_pointer_cast<CommunicateViewModel>(shared_from_this());
    CoreDataStack::saveWithBlock(
        [userId](Context& context) {
            auto rows = MyCommentRecord::findAllOf(userId, context);
            for (const auto& row : rows) row->deleteEntity(context);
        },
        [weak](bool, const std::string&) {
            NotificationCenter::defaultCenter().postNotificationName(kActivityItemsDeletedNotification);
            if (auto self = weak.lock()) self->dataSource.set(std::nullopt);
        });
    return Signal<Value>::empty();
}
