#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Platform/CoreData/Context.h"
#include "Platform/CoreData/SaveChanges.h"

class SqliteConnection;
class SqliteStatement;

// The main thread's context. It reads through its own connection and keeps one object per row
// while anyone holds it, so that completed saves reach the objects the screens hold.
// What is created, changed or deleted in it stays in memory.
class MainContext final : public Context {
public:
    void attach(SqliteConnection* connection, uint64_t storeGeneration);
    void detach();
    // Brings a completed save's changes into the objects held; changes of an earlier store are ignored.
    void merge(const SaveChanges& changes);

    bool isMainContext() const override { return true; }
    std::shared_ptr<ManagedObject> insertNewObject(const EntityDescription& entity) override;
    std::vector<std::shared_ptr<ManagedObject>> execute(const FetchRequest& request) override;
    size_t count(const EntityDescription& entity, const Predicate* predicate) override;
    bool deleteObject(const ManagedObject& object) override;
    bool deleteAll(const EntityDescription& entity) override;
    std::shared_ptr<ManagedObject> existingObject(const ManagedObject& object) override;

private:
    struct EntityObjects {
        std::unordered_map<int64_t, std::weak_ptr<ManagedObject>> live;
        std::vector<std::shared_ptr<ManagedObject>> inserted;
        std::unordered_map<int64_t, std::shared_ptr<ManagedObject>> deleted;
        size_t sweepAt = 1024;
    };

    std::shared_ptr<ManagedObject> objectForRow(EntityObjects& objects, const EntityDescription& entity,
                                                int64_t rowId, const SqliteStatement& statement);
    std::shared_ptr<ManagedObject> liveObject(EntityObjects& objects, int64_t rowId);
    static void sweep(EntityObjects& objects);

    SqliteConnection* connection_ = nullptr;
    uint64_t storeGeneration_ = 0;
    std::unordered_map<const EntityDescription*, EntityObjects> objects_;
};
