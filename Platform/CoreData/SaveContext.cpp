/*
 * Holds the objects of one save, grouped by entity, and turns what happened to them into
 * statements on the save's connection. Insertions, edits and deletions gather in memory until a
 * fetch, a count or deleteAll writes them with write(false), or writeChanges does so at the end. A
 * row that was read is registered under its row id beside the values last written, and edits are
 * found by comparing the two. The first failure is kept and stops later writes. What changed in
 * existing rows collects in changes_ along the way.
 */
#include "Platform/CoreData/SaveContext.h"

#include "Platform/CoreData/EntityTable.h"
#include "Platform/CoreData/ManagedObject.h"

namespace {

std::vector<AttributeValue> valuesOf(const ManagedObject& object) {
    const EntityDescription& entity = object.entity();
    std::vector<AttributeValue> values;
    values.reserve(entity.attributes().size());
    for (size_t i = 0; i < entity.attributes().size(); ++i) values.push_back(entity.value(object, i));
    return values;
}

bool changedSince(const ManagedObject& object, const std::vector<AttributeValue>& written) {
    const EntityDescription& entity = object.entity();
    for (size_t i = 0; i < written.size(); ++i) {
        if (entity.value(object, i) != written[i]) return true;
    }
    return false;
}

}  // namespace

SaveContext::SaveContext(SqliteConnection& connection, uint64_t storeGeneration) : connection_(connection) {
    changes_.storeGeneration = storeGeneration;
}

// References to elements of an unordered_map survive the adding of others, so callers may keep the
// result while further entities are touched.
SaveContext::EntityObjects& SaveContext::objectsOf(const EntityDescription& entity) {
    auto [it, added] = objects_.try_emplace(&entity);
    if (added) entityOrder_.push_back(&entity);
    return it->second;
}

SaveContext::Registered& SaveContext::remember(EntityObjects& objects,
                                               std::shared_ptr<ManagedObject> object) {
    // The id and the values are taken before the object is moved. In an assignment the right side
    // is evaluated first, so reading the id inside the subscript would use an emptied pointer. The
    // row id must already be set, as it is the key.
    int64_t rowId = object->rowId();
    auto values = valuesOf(*object);
    return objects.registered[rowId] = Registered{std::move(object), std::move(values)};
}

void SaveContext::fail(const std::string& reason) {
    if (failure_.empty()) failure_ = reason;
}

// Only Done counts as success; a null statement takes the failure path. The reset lets the insert
// loop step the same statement for its next object.
bool SaveContext::run(SqliteStatement* statement, const EntityDescription& entity) {
    if (statement && statement->step() == SqliteStatement::Step::Done) {
        statement->reset();
        return true;
    }
    if (statement) statement->reset();
    fail("Could not write " + entity.name() + ": " + connection_.errorMessage());
    return false;
}

bool SaveContext::writeEntity(const EntityDescription& entity, EntityObjects& objects, bool final) {
    const EntityTable& table = EntityTable::of(entity);
    for (const auto& object : objects.deleted) {
        SqliteStatement* statement = connection_.statement(table.deleteRow);
        if (statement) statement->bindInteger(1, object->rowId());
        if (!run(statement, entity)) return false;
        // Deletions come first and leave the register here, so the update loop below does not
        // write to rows that are gone.
        objects.registered.erase(object->rowId());
        changes_.deleted.emplace_back(&entity, object->rowId());
    }
    objects.deleted.clear();

    for (auto& [rowId, registered] : objects.registered) {
        if (!changedSince(*registered.object, registered.written)) continue;
        SqliteStatement* statement = connection_.statement(table.update);
        if (statement) {
            bindAttributes(*statement, entity, *registered.object);
            // The row id follows the attributes in the parameter order: with five attributes it is
            // number 6.
            statement->bindInteger(static_cast<int>(entity.attributes().size() + 1), rowId);
        }
        if (!run(statement, entity)) return false;
        if (!final) registered.written = valuesOf(*registered.object);
        // An object edited again after an earlier write is updated twice but listed once. The list
        // shares the object, so it shows the latest values.
        if (listedAsUpdated_.insert(registered.object.get()).second)
            changes_.updated.push_back(registered.object);
    }

    if (!objects.inserted.empty()) {
        SqliteStatement* statement = connection_.statement(table.insert);
        for (auto& object : objects.inserted) {
            if (statement) bindAttributes(*statement, entity, *object);
            if (!run(statement, entity)) return false;
            // Must precede remember, which registers the object under this id.
            setRowId(*object, connection_.lastInsertRowId());
            // New rows written before a fetch may still change; at the end nothing will.
            if (!final) remember(objects, std::move(object));
        }
        objects.inserted.clear();
    }
    return true;
}

bool SaveContext::write(bool final) {
    if (!failure_.empty()) return false;
    for (const EntityDescription* entity : entityOrder_) {
        if (!writeEntity(*entity, objects_[entity], final)) return false;
    }
    return true;
}

bool SaveContext::writeChanges() {
    return write(true);
}

std::shared_ptr<ManagedObject> SaveContext::insertNewObject(const EntityDescription& entity) {
    auto object = entity.newObject();
    objectsOf(entity).inserted.push_back(object);
    return object;
}

std::vector<std::shared_ptr<ManagedObject>> SaveContext::execute(const FetchRequest& request) {
    if (!write(false)) return {};
    const EntityDescription& entity = *request.entity;
    EntityObjects& objects = objectsOf(entity);
    std::vector<std::shared_ptr<ManagedObject>> result;
    selectRows(connection_, request, [&](int64_t rowId, const SqliteStatement& statement) {
        // A row already registered gives back its one object, so edits made through an earlier
        // result are not split over two copies. Its columns need no reading, because the write
        // above has brought row and object level.
        auto known = objects.registered.find(rowId);
        if (known != objects.registered.end()) {
            result.push_back(known->second.object);
            return;
        }
        auto object = entity.newObject();
        readAttributes(statement, entity, *object);
        setRowId(*object, rowId);
        result.push_back(remember(objects, std::move(object)).object);
    });
    return result;
}

size_t SaveContext::count(const EntityDescription& entity, const Predicate* predicate) {
    size_t count = 0;
    // Zero also stands for a failed write or a failed count.
    if (!write(false) || !countRows(connection_, entity, predicate, count)) return 0;
    return count;
}

bool SaveContext::deleteObject(const ManagedObject& object) {
    EntityObjects& objects = objectsOf(object.entity());
    // A row that was never written just leaves the pending list; no statement is needed.
    if (dropPendingInsert(objects.inserted, object)) return true;
    // The object may belong to another context, so the deletion is made on this save's copy of the
    // row.
    auto copy = existingObject(object);
    if (!copy) return false;
    // The mark makes a second deletion of the same row return false, as existingObject then finds
    // nothing.
    markDeleted(*copy);
    objects.deleted.push_back(copy);
    return true;
}

bool SaveContext::deleteAll(const EntityDescription& entity) {
    // Pending insertions must reach the table first, or they would be written after it was emptied
    // and survive.
    if (!write(false)) return false;
    const EntityTable& table = EntityTable::of(entity);
    SqliteStatement* last = connection_.statement(table.maxRowId);
    if (!last || last->step() != SqliteStatement::Step::Row) {
        if (last) last->reset();
        fail("Could not empty " + entity.name() + ": " + connection_.errorMessage());
        return false;
    }
    // Read before the deletion, which removes the rows it is taken from.
    int64_t lastRowId = last->columnInteger(0);
    last->reset();
    if (!run(connection_.statement(table.deleteAll), entity)) return false;
    EntityObjects& objects = objectsOf(entity);
    for (auto& [rowId, registered] : objects.registered) markDeleted(*registered.object);
    objects.registered.clear();
    changes_.truncated.emplace_back(&entity, lastRowId);
    return true;
}

std::shared_ptr<ManagedObject> SaveContext::existingObject(const ManagedObject& object) {
    const EntityDescription& entity = object.entity();
    EntityObjects& objects = objectsOf(entity);
    // Id 0 means not written yet, so such an object can only be recognised by its address, and
    // only if this context made it.
    if (object.rowId() == 0) {
        for (const auto& inserted : objects.inserted) {
            if (inserted.get() == &object) return inserted;
        }
        return nullptr;
    }
    if (!failure_.empty()) return nullptr;
    auto known = objects.registered.find(object.rowId());
    if (known != objects.registered.end())
        return known->second.object->isDeleted() ? nullptr : known->second.object;
    auto copy = entity.newObject();
    if (!selectRow(connection_, entity, object.rowId(), *copy)) return nullptr;
    setRowId(*copy, object.rowId());
    return remember(objects, std::move(copy)).object;
}
