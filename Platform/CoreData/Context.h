#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Platform/CoreData/EntityDescription.h"
#include "Platform/CoreData/Predicate.h"

class ManagedObject;

// What a fetch asks for: the rows of one entity that match the predicate (all rows without one),
// sorted by one attribute (ties in the order the rows were written), at most `limit` (0: all).
struct FetchRequest {
    const EntityDescription* entity = nullptr;
    const Predicate* predicate = nullptr;
    std::string sortKey;
    bool ascending = true;
    size_t limit = 0;
};

// A scratch pad of rows. The main context belongs to the main thread and serves every finder
// outside background saves; what is created or changed in it stays in memory, and completed
// background saves are merged into the objects it holds. Each background save gets a context of
// its own on the store's worker thread, whose changes are written in one transaction.
// A context finds the rows it created or deleted itself as if they were saved.
class Context {
public:
    // The main thread's context; without an open store its finders find only what it created.
    static Context& main();

    Context() = default;
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    virtual ~Context() = default;

    virtual bool isMainContext() const = 0;

    virtual std::shared_ptr<ManagedObject> insertNewObject(const EntityDescription& entity) = 0;
    virtual std::vector<std::shared_ptr<ManagedObject>> execute(const FetchRequest& request) = 0;
    virtual size_t count(const EntityDescription& entity, const Predicate* predicate) = 0;
    // Deletes this context's copy of `object` (found by identity); false when the row is gone.
    virtual bool deleteObject(const ManagedObject& object) = 0;
    // Deletes every row of the entity.
    virtual bool deleteAll(const EntityDescription& entity) = 0;
    // This context's copy of `object`, found by its identity; nothing when its row is gone.
    virtual std::shared_ptr<ManagedObject> existingObject(const ManagedObject& object) = 0;

protected:
    static void setRowId(ManagedObject& object, int64_t rowId);
    static void markDeleted(ManagedObject& object);
    // True when `object` is one of `inserted`, created here and never written: it is then marked
    // deleted and dropped from the list, leaving no row to delete.
    static bool dropPendingInsert(std::vector<std::shared_ptr<ManagedObject>>& inserted,
                                  const ManagedObject& object);
};
