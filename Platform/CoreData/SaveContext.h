#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Platform/CoreData/Context.h"
#include "Platform/CoreData/SaveChanges.h"

class SqliteConnection;
class SqliteStatement;

// The context of one background save, used on the store's worker thread inside the save's
// transaction. Changes are written before each fetch (so the fetch sees them) and at the end;
// after the first failed write the context does nothing more and the save fails.
class SaveContext final : public Context {
public:
    SaveContext(SqliteConnection& connection, uint64_t storeGeneration);

    // Writes what is still unwritten; false when a write failed (see failure()).
    bool writeChanges();
    // Fails the save for a reason found outside the context.
    void fail(const std::string& reason);
    const std::string& failure() const { return failure_; }
    SaveChanges takeChanges() { return std::move(changes_); }

    bool isMainContext() const override { return false; }
    std::shared_ptr<ManagedObject> insertNewObject(const EntityDescription& entity) override;
    std::vector<std::shared_ptr<ManagedObject>> execute(const FetchRequest& request) override;
    size_t count(const EntityDescription& entity, const Predicate* predicate) override;
    bool deleteObject(const ManagedObject& object) override;
    bool deleteAll(const EntityDescription& entity) override;
    std::shared_ptr<ManagedObject> existingObject(const ManagedObject& object) override;

private:
    struct Registered {
        std::shared_ptr<ManagedObject> object;
        std::vector<AttributeValue> written;  // the values the row holds in the transaction
    };
    struct EntityObjects {
        std::unordered_map<int64_t, Registered> registered;
        std::vector<std::shared_ptr<ManagedObject>> inserted;
        std::vector<std::shared_ptr<ManagedObject>> deleted;
    };

    // `final` skips what only later fetches need (remembering the written values of new rows).
    bool write(bool final);
    bool writeEntity(const EntityDescription& entity, EntityObjects& objects, bool final);
    bool run(SqliteStatement* statement, const EntityDescription& entity);
    Registered& remember(EntityObjects& objects, std::shared_ptr<ManagedObject> object);

    SqliteConnection& connection_;
    std::string failure_;
    SaveChanges changes_;
    std::unordered_set<const ManagedObject*> listedAsUpdated_;
    // Ordered by first use, so writes follow the order in which the block touched the entities.
    std::vector<const EntityDescription*> entityOrder_;
    std::unordered_map<const EntityDescription*, EntityObjects> objects_;

    EntityObjects& objectsOf(const EntityDescription& entity);
};
