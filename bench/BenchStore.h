#pragma once

// Resource-list rows for the store benchmarks: the app's store set up in a scratch folder, and the
// same table on a bare SQLite connection with hand-made prepared statements, to compare against.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Models/Records/DataListRecord.h"
#include "Platform/CoreData/CoreDataStack.h"

struct Row {
    // The row id, as read back from the bare table.
    int64_t pk = 0;
    std::string myId, attribute, classcode, classname, createTime, keyColor, keyWord, resourceExtension,
        resourceName, resourcePreviewUrl, resourceTypeName, resourceUrl, subject, requestTimeStamp;
    // commentedCount, downLoadCount, hasPraised, hasStored, id, isRead, praisedCount, resourceId,
    // resourceType, schoolId, sourceId, storedCount, viewCount.
    int64_t numbers[13];
};
constexpr int kResourceIdNumber = 7;

// Half the rows are the generation "1000" of "u1"; the rest belong to another stamp or user.
std::vector<Row> makeRows(size_t count);

// The two generations of a cached list: the newer half of the rows is kCurrent, the rest kPrevious.
inline constexpr const char* kCurrent = "C";
inline constexpr const char* kPrevious = "L";
// The rows of one page of a list.
inline constexpr size_t kPage = 10;
const char* generationOf(int64_t id, size_t count);
// Rows of `myId` with item ids `count` (newest) down to 1, a minute apart, in their generations.
std::vector<Row> cachedRows(size_t count, const char* myId);
void fill(DataListRecord& record, const Row& row);

// A folder for this run, removed when runBenchmarks() ends.
std::filesystem::path scratchFolder();
// Runs the benchmarks the command line asks for, then closes the store and removes the folder.
int runBenchmarks(int argc, char** argv);

// The app's store in the scratch folder, opened once.
void openStore();
// Runs a background save and the main loop until it has completed.
void waitForSave(CoreDataStack::SaveBlock block);
// Every row written in one background save.
void storeInsert(const std::vector<Row>& rows);

// The same table, written and read with hand-made statements on a connection of its own.
class BareStore {
public:
    BareStore();
    ~BareStore();
    BareStore(const BareStore&) = delete;
    BareStore& operator=(const BareStore&) = delete;

    void clear();
    // Every row in one transaction.
    void insert(const std::vector<Row>& rows);
    // The rows of one generation of a user, newest first.
    std::vector<Row> readGeneration(const char* stamp, const char* myId);
    // The user's `limit` newest rows of any generation.
    std::vector<Row> readNewest(const char* myId, int limit);
    // Gives `rows` the generation `stamp`, in one transaction.
    void restamp(const Row* first, const Row* last, const char* stamp);
    void exec(const char* sql);

private:
    std::vector<Row> readRows(sqlite3_stmt* statement);
    static std::string_view columnText(sqlite3_stmt* statement, int column);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* selectGeneration_ = nullptr;
    sqlite3_stmt* selectNewest_ = nullptr;
    sqlite3_stmt* restamp_ = nullptr;
};
