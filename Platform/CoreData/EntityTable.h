#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Platform/CoreData/Context.h"
#include "Platform/CoreData/SqliteConnection.h"

// The table that keeps an entity's rows and the statements on it. The key column "Z_PK" is never
// reused, so a row id names one row for the life of the store.
struct EntityTable {
    std::string create;
    std::string insert;     // parameters 1..n: the attributes in order
    std::string update;     // the same, then the row id
    std::string deleteRow;  // parameter 1: the row id
    std::string deleteAll;
    std::string maxRowId;

    static const EntityTable& of(const EntityDescription& entity);
};

// A table or column name as SQL names it.
std::string quotedIdentifier(const std::string& identifier);

// Declared column types by attribute kind, as the table is created and checked.
const char* columnType(AttributeKind kind);

void bindAttributes(SqliteStatement& statement, const EntityDescription& entity, const ManagedObject& object);
// Reads the attributes from columns 1..n of the current row.
void readAttributes(const SqliteStatement& statement, const EntityDescription& entity, ManagedObject& object);

// Runs the request and calls `row` with each row id and the statement positioned on the row.
// Returns false, and logs why, when the request names what the entity lacks or the query fails.
bool selectRows(SqliteConnection& connection, const FetchRequest& request,
                const std::function<void(int64_t rowId, const SqliteStatement& statement)>& row);
// Reads the row `rowId` into `object`; false when there is no such row.
bool selectRow(SqliteConnection& connection, const EntityDescription& entity, int64_t rowId,
               ManagedObject& object);
bool countRows(SqliteConnection& connection, const EntityDescription& entity, const Predicate* predicate,
               size_t& count);

// Orders two values of one attribute as the store sorts them: no value first, then by value.
int compareAttributeValues(const AttributeValue& a, const AttributeValue& b);
