#pragma once

// A list's table as the app's store lays it out (the entity's own columns), on a bare SQLite
// connection with hand-made prepared statements: the least any cache of that list has to do, to
// compare the cache against on the same rows.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "Platform/CoreData/EntityDescription.h"
#include "Platform/CoreData/ManagedObject.h"

// One row read back: its row id and each attribute's value in the entity's order.
struct BareRow {
    int64_t pk = 0;
    std::vector<AttributeValue> values;
};

class BareEntityTable {
public:
    BareEntityTable(const EntityDescription& entity, const std::filesystem::path& file);
    ~BareEntityTable();
    BareEntityTable(const BareEntityTable&) = delete;
    BareEntityTable& operator=(const BareEntityTable&) = delete;

    // Every object in one transaction.
    void insert(const std::vector<std::shared_ptr<ManagedObject>>& objects);
    // The user's `limit` newest rows of any generation.
    std::vector<BareRow> readNewest(const char* myId, int limit);
    // The rows of one generation of a user, newest first.
    std::vector<BareRow> readGeneration(const char* stamp, const char* myId);
    // Gives `rows` the generation `stamp`, in one transaction.
    void restamp(const BareRow* first, const BareRow* last, const char* stamp);

private:
    void exec(const std::string& sql);
    sqlite3_stmt* prepare(const std::string& sql);
    std::vector<BareRow> readRows(sqlite3_stmt* statement);

    const EntityDescription& entity_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* selectNewest_ = nullptr;
    sqlite3_stmt* selectGeneration_ = nullptr;
    sqlite3_stmt* restamp_ = nullptr;
};
