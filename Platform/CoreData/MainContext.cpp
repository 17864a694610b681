/*
 * Answers fetches by laying unsaved inserts and deletions over the rows of the attached store, and
 * gives out one shared object per row while somebody holds it. For each entity it keeps weak
 * pointers to the objects in use and strong ones to the inserted and deleted objects. Fetches,
 * lookups and merges find held objects through the same weak map, which is how a merge reaches
 * them. The maps have no lock, so all calls belong on one thread.
 */
#include "Platform/CoreData/MainContext.h"

#include <algorithm>

#include "Platform/CoreData/EntityTable.h"
#include "Platform/CoreData/ManagedObject.h"

Context& Context::main() {
    static MainContext context;
    return context;
}

// Row ids mean nothing across stores, so the old objects are forgotten, pending inserts and
// deletions included. The connection is borrowed and must stay valid until detach or the next
// attach.
void MainContext::attach(SqliteConnection* connection, uint64_t storeGeneration) {
    connection_ = connection;
    storeGeneration_ = storeGeneration;
    objects_.clear();
}

// The generation stays as it was, so merge also has to test the connection. Fetches now see only
// objects inserted from here on.
void MainContext::detach() {
    connection_ = nullptr;
    objects_.clear();
}

// Doubling the threshold keeps the cost of scanning low. If 1000 of 1024 entries survive, the next
// sweep waits for 2000; if 100 survive, it waits for 1024 again.
void MainContext::sweep(EntityObjects& objects) {
    if (objects.live.size() < objects.sweepAt) return;
    std::erase_if(objects.live, [](const auto& entry) { return entry.second.expired(); });
    objects.sweepAt = std::max<size_t>(1024, objects.live.size() * 2);
}

// Gives null both for a row never seen and for one whose last holder has let go.
std::shared_ptr<ManagedObject> MainContext::liveObject(EntityObjects& objects, int64_t rowId) {
    auto it = objects.live.find(rowId);
    return it == objects.live.end() ? nullptr : it->second.lock();
}

std::shared_ptr<ManagedObject> MainContext::objectForRow(EntityObjects& objects,
                                                         const EntityDescription& entity, int64_t rowId,
                                                         const SqliteStatement& statement) {
    // A held object wins over the row just read, so values changed in memory survive a fetch.
    // Saved changes reach it through merge instead.
    if (auto held = liveObject(objects, rowId)) return held;
    auto object = entity.newObject();
    readAttributes(statement, entity, *object);
    setRowId(*object, rowId);
    objects.live[rowId] = object;
    return object;
}

std::shared_ptr<ManagedObject> MainContext::insertNewObject(const EntityDescription& entity) {
    auto object = entity.newObject();
    // The strong pointer keeps the object alive until it is saved or dropped by nobody else; it
    // has no row id yet, so it cannot go into the live map.
    objects_[&entity].inserted.push_back(object);
    return object;
}

std::vector<std::shared_ptr<ManagedObject>> MainContext::execute(const FetchRequest& request) {
    const EntityDescription& entity = *request.entity;
    EntityObjects& objects = objects_[&entity];
    sweep(objects);
    bool inMemoryChanges = !objects.inserted.empty() || !objects.deleted.empty();

    std::vector<std::shared_ptr<ManagedObject>> result;
    if (connection_) {
        FetchRequest stored = request;
        // Deleted rows would use up places in the limit: with a limit of 10 and 3 of those rows
        // deleted, only 7 would come back. The limit is applied at the end instead.
        if (inMemoryChanges) stored.limit = 0;
        bool ok = selectRows(*connection_, stored, [&](int64_t rowId, const SqliteStatement& statement) {
            if (objects.deleted.count(rowId)) return;
            result.push_back(objectForRow(objects, entity, rowId, statement));
        });
        if (!ok) return {};
    } else if (request.predicate && !request.predicate->isValid()) {
        // Matches the attached case, where a predicate that cannot be used also gives an empty
        // result.
        return {};
    }
    if (!inMemoryChanges) return result;

    for (const auto& object : objects.inserted) {
        if (!request.predicate || request.predicate->evaluate(*object)) result.push_back(object);
    }
    if (auto sortIndex = entity.indexOfAttribute(request.sortKey)) {
        // The sort is stable, so for equal keys the stored rows keep their row id order and the
        // inserted objects follow them.
        std::stable_sort(result.begin(), result.end(), [&](const auto& a, const auto& b) {
            int order = compareAttributeValues(entity.value(*a, *sortIndex), entity.value(*b, *sortIndex));
            return request.ascending ? order < 0 : order > 0;
        });
    }
    if (request.limit && result.size() > request.limit) result.resize(request.limit);
    return result;
}

size_t MainContext::count(const EntityDescription& entity, const Predicate* predicate) {
    EntityObjects& objects = objects_[&entity];
    // SQL cannot see inserts and deletions held in memory, so the count then comes from a full
    // fetch.
    if (!objects.inserted.empty() || !objects.deleted.empty()) {
        FetchRequest request;
        request.entity = &entity;
        request.predicate = predicate;
        return execute(request).size();
    }
    size_t count = 0;
    if (connection_ && countRows(*connection_, entity, predicate, count)) return count;
    return 0;
}

bool MainContext::deleteObject(const ManagedObject& object) {
    EntityObjects& objects = objects_[&object.entity()];
    if (dropPendingInsert(objects.inserted, object)) return true;
    // The argument may be another context's object for the same row; the deletion is applied to
    // this context's own copy. A row already deleted gives null, hence false.
    auto copy = existingObject(object);
    if (!copy) return false;
    markDeleted(*copy);
    objects.deleted[copy->rowId()] = copy;
    return true;
}

bool MainContext::deleteAll(const EntityDescription& entity) {
    FetchRequest request;
    request.entity = &entity;
    // The fetch result is a separate vector, so deleteObject can change the inserted list during
    // the loop.
    for (const auto& object : execute(request)) deleteObject(*object);
    return true;
}

std::shared_ptr<ManagedObject> MainContext::existingObject(const ManagedObject& object) {
    const EntityDescription& entity = object.entity();
    EntityObjects& objects = objects_[&entity];
    // Without a row id only identity can tell objects apart, so the address is compared.
    if (object.rowId() == 0) {
        for (const auto& inserted : objects.inserted) {
            if (inserted.get() == &object) return inserted;
        }
        return nullptr;
    }
    if (objects.deleted.count(object.rowId())) return nullptr;
    if (auto held = liveObject(objects, object.rowId())) return held->isDeleted() ? nullptr : held;
    if (!connection_) return nullptr;
    auto copy = entity.newObject();
    // The copy is registered only after a successful read, so a missing row leaves no entry
    // behind.
    if (!selectRow(*connection_, entity, object.rowId(), *copy)) return nullptr;
    setRowId(*copy, object.rowId());
    objects.live[object.rowId()] = copy;
    return copy;
}

void MainContext::merge(const SaveChanges& changes) {
    if (changes.storeGeneration != storeGeneration_ || !connection_) return;
    for (const auto& saved : changes.updated) {
        const EntityDescription& entity = saved->entity();
        // Overwrites every attribute of the held object, including values changed in memory. Rows
        // nobody holds need nothing, as the next fetch reads them afresh.
        if (auto held = liveObject(objects_[&entity], saved->rowId())) entity.copyValues(*saved, *held);
    }
    for (const auto& [entity, rowId] : changes.deleted) {
        if (auto held = liveObject(objects_[entity], rowId)) markDeleted(*held);
    }
    for (const auto& [entity, lastRowId] : changes.truncated) {
        for (auto& [rowId, weak] : objects_[entity].live) {
            // Ids are not reused, so a higher id belongs to a row added after the table was
            // emptied. With a last id of 40, row 40 is marked deleted and row 41 is left alone.
            if (rowId > lastRowId) continue;
            if (auto held = weak.lock()) markDeleted(*held);
        }
    }
}
