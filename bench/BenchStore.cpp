/*
 * Supplies benchmarks with generated rows and two stores to put them in: the app's Core Data stack
 * and a bare SQLite table. makeRows and cachedRows compute rows purely from their arguments, so
 * every run works on the same data. storeInsert sends them through the stack, BareStore through
 * its own prepared statements. Both stores keep their files in one scratch folder, which
 * runBenchmarks deletes at the end.
 */
#include "BenchStore.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <ctime>

#include "Models/Records/StoreModel.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Foundation/RunLoop.h"

namespace {

// readRows relies on this order: Z_PK is column 0, the texts are 1 to 13, the integers 14 to 26
// and requestTimeStamp is 27. A column moved here must move there too.
constexpr const char* kColumns =
    "Z_PK, myId, attribute, classcode, classname, createTime, keyColor, keyWord, resourceExtension, "
    "resourceName, resourcePreviewUrl, resourceTypeName, resourceUrl, subject, commentedCount, "
    "downLoadCount, hasPraised, hasStored, id, isRead, praisedCount, resourceId, resourceType, schoolId, "
    "sourceId, storedCount, viewCount, requestTimeStamp";

}  // namespace

// Of every four rows, the first two belong to u1 with stamp 1000, the third to u1 with stamp 2000
// and the fourth to u2 with stamp 1000. A query for u1 and 1000 therefore matches about half the
// rows.
std::vector<Row> makeRows(size_t count) {
    std::vector<Row> rows(count);
    for (size_t i = 0; i < count; ++i) {
        Row& r = rows[i];
        r.myId = i % 4 == 3 ? "u2" : "u1";
        r.requestTimeStamp = i % 4 == 2 ? "2000" : "1000";
        r.attribute = "class";
        r.classcode = "BJ" + std::to_string(i % 50);
        r.classname = "初二数学提高班";
        char time[32];
        // Row 100 gets 2016-05-17 04:40:40. Days stop at 28, so the date exists in every month.
        // The pattern repeats after 840 rows, so larger sets contain equal times and depend on
        // Z_PK for their order.
        snprintf(time, sizeof time, "2016-%02zu-%02zu %02zu:%02zu:%02zu", i % 12 + 1, i % 28 + 1, i % 24,
                 i % 60, (i * 7) % 60);
        r.createTime = time;
        r.keyColor = std::to_string(i % 6);
        r.keyWord = "数";
        r.resourceExtension = "pdf";
        r.resourceName = "第" + std::to_string(i) + "讲 讲义";
        r.resourcePreviewUrl = "http://127.0.0.1/resource/previewUrl/" + std::to_string(i);
        r.resourceTypeName = "讲义";
        r.resourceUrl = "http://127.0.0.1/files/" + std::to_string(i) + ".pdf";
        r.subject = "数学";
        // Gives each row its own run of 13 numbers: row 2 holds 26 to 38. No number occurs twice
        // in the set.
        for (int n = 0; n < 13; ++n) r.numbers[n] = static_cast<int64_t>(i * 13 + n);
    }
    return rows;
}

// The indexes into numbers follow the integer columns of kColumns, so both stores hold the same
// value under the same name. The row's pk is not copied.
void fill(DataListRecord& record, const Row& r) {
    record.myId = r.myId;
    record.attribute = r.attribute;
    record.classcode = r.classcode;
    record.classname = r.classname;
    record.createTime = r.createTime;
    record.keyColor = r.keyColor;
    record.keyWord = r.keyWord;
    record.resourceExtension = r.resourceExtension;
    record.resourceName = r.resourceName;
    record.resourcePreviewUrl = r.resourcePreviewUrl;
    record.resourceTypeName = r.resourceTypeName;
    record.resourceUrl = r.resourceUrl;
    record.subject = r.subject;
    record.commentedCount = r.numbers[0];
    record.downLoadCount = r.numbers[1];
    record.hasPraised = r.numbers[2];
    record.hasStored = r.numbers[3];
    record.id = r.numbers[4];
    record.isRead = r.numbers[5];
    record.praisedCount = r.numbers[6];
    record.resourceId = r.numbers[7];
    record.resourceType = r.numbers[8];
    record.schoolId = r.numbers[9];
    record.sourceId = r.numbers[10];
    record.storedCount = r.numbers[11];
    record.viewCount = r.numbers[12];
    record.requestTimeStamp = r.requestTimeStamp;
}

std::filesystem::path scratchFolder() {
    // A static local is initialised once, so the first call creates the folder and later calls
    // return the same path.
    static std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "kavo-bench-XXXXXX").string();
        // mkdtemp replaces the X characters in place, which is why the pattern is a writable
        // string.
        return std::filesystem::path(mkdtemp(pattern.data()));
    }();
    return folder;
}

int runBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The stack is cleaned up before the folder that holds its data root is removed.
    CoreDataStack::cleanUp();
    std::filesystem::remove_all(scratchFolder());
    return 0;
}

void openStore() {
    // Later calls stop here, so the data root is not moved while a store is open.
    if (CoreDataStack::isOpen()) return;
    FileLocations::setDataRoot(scratchFolder() / "store");
    CoreDataStack::setupCoreDataStackWithStoreNamed("Bench.sqlite", mergedModel());
}

// Makes the asynchronous save blocking: it runs the main loop until the completion sets done, for
// five minutes at most. done is set whatever result the save reports.
void waitForSave(CoreDataStack::SaveBlock block) {
    bool done = false;
    CoreDataStack::saveWithBlock(std::move(block), [&](bool, const std::string&) { done = true; });
    RunLoop::main().runUntil([&] { return done; }, std::chrono::minutes(5));
}

void storeInsert(const std::vector<Row>& rows) {
    // All rows share one save, as they share one transaction in BareStore::insert.
    waitForSave([&](Context& context) {
        for (const Row& row : rows) fill(*DataListRecord::createEntity(context), row);
    });
}

// The table is created only if it does not exist and the file name is fixed, so a second BareStore
// in the same run finds the rows of the first. Call clear() to start from an empty table.
BareStore::BareStore() {
    std::filesystem::path file = scratchFolder() / "bare.sqlite";
    sqlite3_open(file.c_str(), &db_);
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=NORMAL");
    exec(
        "CREATE TABLE IF NOT EXISTS DataList (Z_PK INTEGER PRIMARY KEY AUTOINCREMENT, myId TEXT, "
        "attribute TEXT, classcode TEXT, classname TEXT, createTime TEXT, keyColor TEXT, keyWord TEXT, "
        "resourceExtension TEXT, resourceName TEXT, resourcePreviewUrl TEXT, resourceTypeName TEXT, "
        "resourceUrl TEXT, subject TEXT, commentedCount INTEGER, downLoadCount INTEGER, hasPraised "
        "INTEGER, hasStored INTEGER, id INTEGER, isRead INTEGER, praisedCount INTEGER, resourceId "
        "INTEGER, resourceType INTEGER, schoolId INTEGER, sourceId INTEGER, storedCount INTEGER, "
        "viewCount INTEGER, requestTimeStamp TEXT)");
    // Lists the columns of kColumns without Z_PK, which SQLite assigns. insert binds by position
    // in this order.
    sqlite3_prepare_v2(db_,
                       "INSERT INTO DataList (myId, attribute, classcode, classname, createTime, keyColor, "
                       "keyWord, resourceExtension, resourceName, resourcePreviewUrl, resourceTypeName, "
                       "resourceUrl, subject, commentedCount, downLoadCount, hasPraised, hasStored, id, "
                       "isRead, praisedCount, resourceId, resourceType, schoolId, sourceId, storedCount, "
                       "viewCount, requestTimeStamp) VALUES "
                       "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &insert_, nullptr);
    std::string select = std::string("SELECT ") + kColumns + " FROM DataList WHERE ";
    // Here the stamp is ?1 and the user ?2; in the next query the user is ?1 and the limit ?2.
    sqlite3_prepare_v2(
        db_, (select + "requestTimeStamp = ?1 AND myId = ?2 ORDER BY createTime DESC, Z_PK").c_str(), -1,
        &selectGeneration_, nullptr);
    sqlite3_prepare_v2(db_, (select + "myId = ?1 ORDER BY createTime DESC, Z_PK LIMIT ?2").c_str(), -1,
                       &selectNewest_, nullptr);
    sqlite3_prepare_v2(db_, "UPDATE DataList SET requestTimeStamp = ?1 WHERE Z_PK = ?2", -1, &restamp_,
                       nullptr);
}

BareStore::~BareStore() {
    // Statements go before the connection, which would not close while any of them is left.
    for (sqlite3_stmt* statement : {insert_, selectGeneration_, selectNewest_, restamp_})
        sqlite3_finalize(statement);
    sqlite3_close(db_);
}

void BareStore::exec(const char* sql) {
    sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

void BareStore::clear() {
    // AUTOINCREMENT does not reuse keys: if the highest key so far was 100, the next row inserted
    // gets 101.
    exec("DELETE FROM DataList");
}

// One transaction covers all rows, so SQLite commits once and not per row.
void BareStore::insert(const std::vector<Row>& rows) {
    exec("BEGIN IMMEDIATE");
    for (const Row& r : rows) {
        const std::string* texts[] = {
            &r.myId,         &r.attribute,          &r.classcode,        &r.classname,
            &r.createTime,   &r.keyColor,           &r.keyWord,          &r.resourceExtension,
            &r.resourceName, &r.resourcePreviewUrl, &r.resourceTypeName, &r.resourceUrl,
            &r.subject};
        // Parameters count from 1: the texts take 1 to 13, the integers 14 to 26, and index then
        // stands at 27 for the stamp. The texts are bound without a copy, which works because rows
        // outlives each step.
        int index = 1;
        for (const std::string* text : texts)
            sqlite3_bind_text(insert_, index++, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
        for (int64_t number : r.numbers) sqlite3_bind_int64(insert_, index++, number);
        sqlite3_bind_text(insert_, index, r.requestTimeStamp.data(),
                          static_cast<int>(r.requestTimeStamp.size()), SQLITE_STATIC);
        sqlite3_step(insert_);
        sqlite3_reset(insert_);
    }
    exec("COMMIT");
}

std::vector<Row> BareStore::readGeneration(const char* stamp, const char* myId) {
    sqlite3_bind_text(selectGeneration_, 1, stamp, -1, SQLITE_STATIC);
    sqlite3_bind_text(selectGeneration_, 2, myId, -1, SQLITE_STATIC);
    return readRows(selectGeneration_);
}

std::vector<Row> BareStore::readNewest(const char* myId, int limit) {
    sqlite3_bind_text(selectNewest_, 1, myId, -1, SQLITE_STATIC);
    sqlite3_bind_int(selectNewest_, 2, limit);
    return readRows(selectNewest_);
}

// Finds rows by pk, so they must come from a read; makeRows does not set pk. The rows in memory
// keep their old stamp.
void BareStore::restamp(const Row* first, const Row* last, const char* stamp) {
    exec("BEGIN IMMEDIATE");
    for (const Row* row = first; row != last; ++row) {
        sqlite3_bind_text(restamp_, 1, stamp, -1, SQLITE_STATIC);
        sqlite3_bind_int64(restamp_, 2, row->pk);
        sqlite3_step(restamp_);
        sqlite3_reset(restamp_);
    }
    exec("COMMIT");
}

std::vector<Row> BareStore::readRows(sqlite3_stmt* statement) {
    std::vector<Row> rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // The reference holds only until the next emplace_back may move the rows, so it is used
        // within this pass alone.
        Row& r = rows.emplace_back();
        r.pk = sqlite3_column_int64(statement, 0);
        // Same order as the texts in insert and in kColumns.
        std::string* texts[] = {
            &r.myId,         &r.attribute,          &r.classcode,        &r.classname,
            &r.createTime,   &r.keyColor,           &r.keyWord,          &r.resourceExtension,
            &r.resourceName, &r.resourcePreviewUrl, &r.resourceTypeName, &r.resourceUrl,
            &r.subject};
        int column = 1;
        for (std::string* text : texts) text->assign(columnText(statement, column++));
        for (int64_t& number : r.numbers) number = sqlite3_column_int64(statement, column++);
        r.requestTimeStamp.assign(columnText(statement, column));
    }
    // Ends the read, so that the statement can be bound again.
    sqlite3_reset(statement);
    return rows;
}

// A NULL column becomes an empty view. The view points into SQLite's memory, which the next step
// or reset invalidates, so readRows copies it at once. The text is fetched before its length
// because the fetch may convert the value and change its size.
std::string_view BareStore::columnText(sqlite3_stmt* statement, int column) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string_view();
}

// Expects ids from 1 to count and gives the upper half the current stamp. With count 10, ids 6 to
// 10 are current and 1 to 5 previous; with count 5, 5 / 2 is 2, so 3 to 5 are current.
const char* generationOf(int64_t id, size_t count) {
    return static_cast<size_t>(id) > count / 2 ? kCurrent : kPrevious;
}

// Returns rows newest first, all for one user: with count 4 the ids run 4, 3, 2, 1. This replaces
// the mix of users, stamps and times from makeRows and leaves the other fields alone.
std::vector<Row> cachedRows(size_t count, const char* myId) {
    std::vector<Row> rows = makeRows(count);
    for (size_t i = 0; i < count; ++i) {
        Row& row = rows[i];
        int64_t id = static_cast<int64_t>(count - i);
        row.myId = myId;
        row.numbers[kResourceIdNumber] = id;
        row.requestTimeStamp = generationOf(id, count);
        // Each id is one minute later than the one before, so times are unique and sorting by
        // createTime descending gives the ids in descending order.
        std::time_t when = 1451606400 + id * 60;
        std::tm parts;
        // UTC keeps the text independent of the machine's time zone.
        gmtime_r(&when, &parts);
        char text[32];
        // Fixed-width fields from year to second make text order equal time order, which the ORDER
        // BY on a TEXT column needs.
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
        row.createTime = text;
    }
    return rows;
}
