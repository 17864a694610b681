/*
 * Turns an entity's attribute list into SQL and moves attribute values between objects and SQLite
 * statements. Attribute order is the contract throughout: makeTable numbers the parameters by it,
 * selectColumns lists the columns by it, and bindAttributes and readAttributes walk the same list
 * again. EntityTable::of caches the fixed statements per entity, while the select functions
 * compose their text on each call. Those functions leave their statement reset once it has been
 * stepped.
 */
#include "Platform/CoreData/EntityTable.h"

#include <map>
#include <mutex>

#include "Platform/CoreData/ManagedObject.h"
#include "Platform/Foundation/Log.h"

namespace {

// For an entity NoteRecord with attributes myId and count, the insert comes out as INSERT INTO
// "NoteRecord" ("myId", "count") VALUES (?1, ?2).
EntityTable makeTable(const EntityDescription& entity) {
    const std::string table = quotedIdentifier(entity.name());
    std::string columns;
    std::string definitions;
    std::string placeholders;
    std::string assignments;
    // SQLite numbers parameters from 1. After the loop the index is one past the last attribute,
    // which is the number the update gives to the row id: with two attributes, "Z_PK" = ?3.
    int index = 1;
    for (const AttributeDescription& a : entity.attributes()) {
        std::string column = quotedIdentifier(a.name);
        std::string separator = index == 1 ? "" : ", ";
        columns += separator + column;
        // The comma comes first even for the first attribute, because the key column precedes the
        // definitions in the create statement.
        definitions += ", " + column + " " + columnType(a.kind);
        placeholders += separator + "?" + std::to_string(index);
        assignments += separator + column + " = ?" + std::to_string(index);
        ++index;
    }
    EntityTable t;
    // AUTOINCREMENT is what stops SQLite from giving a deleted row's id to a later row. Code that
    // remembers objects by row id would otherwise take a new row for an old one.
    t.create = "CREATE TABLE IF NOT EXISTS " + table + " (\"Z_PK\" INTEGER PRIMARY KEY AUTOINCREMENT" +
               definitions + ")";
    t.insert = "INSERT INTO " + table + " (" + columns + ") VALUES (" + placeholders + ")";
    t.update = "UPDATE " + table + " SET " + assignments + " WHERE \"Z_PK\" = ?" + std::to_string(index);
    t.deleteRow = "DELETE FROM " + table + " WHERE \"Z_PK\" = ?1";
    t.deleteAll = "DELETE FROM " + table;
    // On an empty table max() still yields one row, holding NULL.
    t.maxRowId = "SELECT max(\"Z_PK\") FROM " + table;
    return t;
}

// The key is column 0, so the attributes start at column 1, where readAttributes expects them.
std::string selectColumns(const EntityDescription& entity) {
    std::string sql = "SELECT \"Z_PK\"";
    for (const AttributeDescription& a : entity.attributes()) sql += ", " + quotedIdentifier(a.name);
    return sql + " FROM " + quotedIdentifier(entity.name());
}

// The WHERE clause of a predicate with its parameters; false when it does not apply to the entity.
bool whereClause(const EntityDescription& entity, const Predicate* predicate, std::string& clause,
                 std::vector<AttributeValue>& parameters) {
    // Without a predicate the clause and the parameters stay empty, and the query covers the whole
    // table.
    if (!predicate) return true;
    std::string condition;
    // Placeholders have to count from 1, since the callers bind parameters[0] as number 1.
    if (!predicate->sqlCondition(entity, 1, condition, parameters)) {
        logLine("Fetch of " + entity.name() + " skipped: unsupported predicate \"" +
                predicate->predicateFormat() + "\"");
        return false;
    }
    clause = " WHERE " + condition;
    return true;
}

}  // namespace

std::string quotedIdentifier(const std::string& identifier) {
    return "\"" + identifier + "\"";
}

// TIMESTAMP gives the column numeric affinity in SQLite, so the integer nanoseconds that
// bindAttributes stores for a date remain integers.
const char* columnType(AttributeKind kind) {
    switch (kind) {
        case AttributeKind::Text:
            return "TEXT";
        case AttributeKind::Integer:
            return "INTEGER";
        case AttributeKind::Double:
            return "REAL";
        case AttributeKind::Date:
            return "TIMESTAMP";
    }
    return "";
}

// The cache is keyed by address, so a description must stay in place for the life of the program.
// Map nodes do not move on later insertions, which keeps the returned reference valid after the
// lock is released.
const EntityTable& EntityTable::of(const EntityDescription& entity) {
    static std::mutex mutex;
    static std::map<const EntityDescription*, EntityTable> tables;
    std::lock_guard lock(mutex);
    auto it = tables.find(&entity);
    if (it == tables.end()) it = tables.emplace(&entity, makeTable(entity)).first;
    return it->second;
}

// Binds parameters 1 to n only; for an update the caller still has to bind the row id as n + 1.
// The const_cast is there because the address functions take a mutable object; the members are
// only read here.
void bindAttributes(SqliteStatement& statement, const EntityDescription& entity,
                    const ManagedObject& object) {
    auto& mutableObject = const_cast<ManagedObject&>(object);
    int index = 1;
    for (const AttributeDescription& a : entity.attributes()) {
        void* p = a.address(mutableObject);
        switch (a.kind) {
            case AttributeKind::Text:
                statement.bindText(index, *static_cast<std::string*>(p));
                break;
            case AttributeKind::Integer:
                statement.bindInteger(index, *static_cast<int64_t*>(p));
                break;
            case AttributeKind::Double:
                statement.bindDouble(index, *static_cast<double*>(p));
                break;
            case AttributeKind::Date: {
                const auto& date = *static_cast<std::optional<Clock::TimePoint>*>(p);
                // An absent date goes in as NULL rather than 0, because 0 nanoseconds is itself a
                // date, the epoch.
                if (date) {
                    statement.bindInteger(index, nanosecondsSinceEpoch(*date));
                } else {
                    statement.bindNull(index);
                }
                break;
            }
        }
        ++index;
    }
}

// The statement must be positioned on a row and have the column layout of selectColumns, with the
// key in column 0.
void readAttributes(const SqliteStatement& statement, const EntityDescription& entity,
                    ManagedObject& object) {
    int column = 1;
    for (const AttributeDescription& a : entity.attributes()) {
        void* p = a.address(object);
        switch (a.kind) {
            case AttributeKind::Text:
                *static_cast<std::string*>(p) = statement.columnText(column);
                break;
            case AttributeKind::Integer:
                *static_cast<int64_t*>(p) = statement.columnInteger(column);
                break;
            case AttributeKind::Double:
                *static_cast<double*>(p) = statement.columnDouble(column);
                break;
            case AttributeKind::Date: {
                auto& date = *static_cast<std::optional<Clock::TimePoint>*>(p);
                // NULL has to be tested before the integer is read: SQLite converts NULL to 0,
                // which would turn an absent date into the epoch.
                if (statement.columnIsNull(column)) {
                    date.reset();
                } else {
                    date = dateFromNanoseconds(statement.columnInteger(column));
                }
                break;
            }
        }
        ++column;
    }
}

// A full query reads, for example, SELECT "Z_PK", "count" FROM "NoteRecord" ORDER BY "count" DESC,
// "Z_PK" LIMIT 10. Rows are handed over as they are stepped, so a later step can still fail; a
// caller that gets false must discard what it has collected.
bool selectRows(SqliteConnection& connection, const FetchRequest& request,
                const std::function<void(int64_t rowId, const SqliteStatement& statement)>& row) {
    const EntityDescription& entity = *request.entity;
    std::string where;
    std::vector<AttributeValue> parameters;
    if (!whereClause(entity, request.predicate, where, parameters)) return false;
    std::string order = " ORDER BY \"Z_PK\"";
    if (!request.sortKey.empty()) {
        // A column name cannot be a bound parameter, so the key is checked against the attributes
        // before it enters the text. SQLite may also read an unknown double-quoted name as a
        // string literal and then sort by a constant without an error.
        if (!entity.indexOfAttribute(request.sortKey)) {
            logLine("Fetch of " + entity.name() + " skipped: no attribute " + request.sortKey +
                    " to sort by");
            return false;
        }
        // The row id breaks ties, ascending in both directions, so equal keys come back in the
        // same order each time.
        order = " ORDER BY " + quotedIdentifier(request.sortKey) + (request.ascending ? " ASC" : " DESC") +
                ", \"Z_PK\"";
    }
    // A limit of 0 means no limit.
    std::string limit = request.limit ? " LIMIT " + std::to_string(request.limit) : "";
    SqliteStatement* statement = connection.statement(selectColumns(entity) + where + order + limit);
    if (!statement) {
        logLine("Fetch of " + entity.name() + " failed: " + connection.errorMessage());
        return false;
    }
    for (size_t i = 0; i < parameters.size(); ++i) statement->bind(static_cast<int>(i + 1), parameters[i]);
    SqliteStatement::Step step;
    while ((step = statement->step()) == SqliteStatement::Step::Row)
        row(statement->columnInteger(0), *statement);
    bool ok = step == SqliteStatement::Step::Done;
    if (!ok) logLine("Fetch of " + entity.name() + " failed: " + connection.errorMessage());
    // A SELECT that has not been reset can keep its read transaction open on the connection.
    statement->reset();
    return ok;
}

// Does not set the object's row id; that is left to the caller. When false is returned the
// attributes have not been touched, and a failed step looks the same as a missing row.
bool selectRow(SqliteConnection& connection, const EntityDescription& entity, int64_t rowId,
               ManagedObject& object) {
    SqliteStatement* statement = connection.statement(selectColumns(entity) + " WHERE \"Z_PK\" = ?1");
    if (!statement) return false;
    statement->bindInteger(1, rowId);
    bool found = statement->step() == SqliteStatement::Step::Row;
    if (found) readAttributes(*statement, entity, object);
    statement->reset();
    return found;
}

// Writes the count only on success. count(*) yields one row even for an empty table, so anything
// but a row here is a failure, not a zero.
bool countRows(SqliteConnection& connection, const EntityDescription& entity, const Predicate* predicate,
               size_t& count) {
    std::string where;
    std::vector<AttributeValue> parameters;
    if (!whereClause(entity, predicate, where, parameters)) return false;
    SqliteStatement* statement =
        connection.statement("SELECT count(*) FROM " + quotedIdentifier(entity.name()) + where);
    if (!statement) return false;
    for (size_t i = 0; i < parameters.size(); ++i) statement->bind(static_cast<int>(i + 1), parameters[i]);
    bool ok = statement->step() == SqliteStatement::Step::Row;
    if (ok) count = static_cast<size_t>(statement->columnInteger(0));
    statement->reset();
    return ok;
}

// Absent values are settled first, as SQLite puts NULL before everything in ascending order:
// absent against a date gives -1, two absent values give 0. Otherwise both sides must hold the
// same type, since std::get throws on a mismatch.
int compareAttributeValues(const AttributeValue& a, const AttributeValue& b) {
    bool aAbsent = std::holds_alternative<std::monostate>(a);
    bool bAbsent = std::holds_alternative<std::monostate>(b);
    if (aAbsent || bAbsent) return aAbsent == bAbsent ? 0 : (aAbsent ? -1 : 1);
    if (auto x = std::get_if<std::string>(&a)) {
        int c = x->compare(std::get<std::string>(b));
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    if (auto x = std::get_if<int64_t>(&a)) {
        int64_t y = std::get<int64_t>(b);
        return *x < y ? -1 : (*x > y ? 1 : 0);
    }
    if (auto x = std::get_if<double>(&a)) {
        double y = std::get<double>(b);
        return *x < y ? -1 : (*x > y ? 1 : 0);
    }
    auto x = std::get<Clock::TimePoint>(a);
    auto y = std::get<Clock::TimePoint>(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}
