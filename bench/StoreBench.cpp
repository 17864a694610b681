// Inserting cached list rows in one background save and reading one generation back, through the
// store and through bare prepared SQLite statements doing the same work.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Models/Records/DataListRecord.h"
#include "Models/Records/StoreModel.h"
#include "Platform/CoreData/CoreDataStack.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Foundation/RunLoop.h"

namespace {

struct Row {
    std::string myId, attribute, classcode, classname, createTime, keyColor, keyWord, resourceExtension,
        resourceName, resourcePreviewUrl, resourceTypeName, resourceUrl, subject, requestTimeStamp;
    int64_t numbers[13];
};

// Half the rows are the read generation ("1000" of u1); the rest belong to another stamp or user.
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
        for (int n = 0; n < 13; ++n) r.numbers[n] = static_cast<int64_t>(i * 13 + n);
    }
    return rows;
}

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
    static std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "kavo-bench-XXXXXX").string();
        return std::filesystem::path(mkdtemp(pattern.data()));
    }();
    return folder;
}

void waitForSave(CoreDataStack::SaveBlock block) {
    bool done = false;
    CoreDataStack::saveWithBlock(std::move(block), [&](bool, const std::string&) { done = true; });
    RunLoop::main().runUntil([&] { return done; }, std::chrono::minutes(5));
}

void openStore() {
    if (CoreDataStack::isOpen()) return;
    FileLocations::setDataRoot(scratchFolder() / "store");
    CoreDataStack::setupCoreDataStackWithStoreNamed("Bench.sqlite", mergedModel());
}

void storeInsert(const std::vector<Row>& rows) {
    waitForSave([&](Context& context) {
        for (const Row& row : rows) fill(*DataListRecord::createEntity(context), row);
    });
}

void BM_StoreInsert(benchmark::State& state) {
    openStore();
    auto rows = makeRows(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        waitForSave([](Context& context) { DataListRecord::truncateAll(context); });
        state.ResumeTiming();
        storeInsert(rows);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_StoreReadGeneration(benchmark::State& state) {
    openStore();
    waitForSave([](Context& context) { DataListRecord::truncateAll(context); });
    storeInsert(makeRows(static_cast<size_t>(state.range(0))));
    for (auto _ : state) {
        auto generation = DataListRecord::findAllSortedBy(
            "createTime", false,
            Predicate::predicateWithFormat("requestTimeStamp = %@ AND myId = %@", "1000", "u1"));
        benchmark::DoNotOptimize(generation.data());
    }
}

// The same table, written and read with hand-made statements on a connection of its own.
class BareStore {
public:
    BareStore() {
        std::filesystem::path file = scratchFolder() / "bare.sqlite";
        sqlite3_open(file.c_str(), &db_);
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=NORMAL");
        exec(
            "CREATE TABLE IF NOT EXISTS DataList (Z_PK INTEGER PRIMARY KEY AUTOINCREMENT, myId TEXT, "
            "attribute TEXT, "
            "classcode TEXT, classname TEXT, createTime TEXT, keyColor TEXT, keyWord TEXT, resourceExtension "
            "TEXT, "
            "resourceName TEXT, resourcePreviewUrl TEXT, resourceTypeName TEXT, resourceUrl TEXT, subject "
            "TEXT, "
            "commentedCount INTEGER, downLoadCount INTEGER, hasPraised INTEGER, hasStored INTEGER, id "
            "INTEGER, "
            "isRead INTEGER, praisedCount INTEGER, resourceId INTEGER, resourceType INTEGER, schoolId "
            "INTEGER, "
            "sourceId INTEGER, storedCount INTEGER, viewCount INTEGER, requestTimeStamp TEXT)");
        std::string insert =
            "INSERT INTO DataList (myId, attribute, classcode, classname, createTime, keyColor, "
            "keyWord, resourceExtension, resourceName, resourcePreviewUrl, resourceTypeName, "
            "resourceUrl, subject, commentedCount, downLoadCount, hasPraised, hasStored, id, isRead, "
            "praisedCount, resourceId, resourceType, schoolId, sourceId, storedCount, viewCount, "
            "requestTimeStamp) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
        sqlite3_prepare_v2(db_, insert.c_str(), -1, &insert_, nullptr);
        sqlite3_prepare_v2(
            db_,
            "SELECT Z_PK, myId, attribute, classcode, classname, createTime, keyColor, keyWord, "
            "resourceExtension, resourceName, resourcePreviewUrl, resourceTypeName, resourceUrl, "
            "subject, commentedCount, downLoadCount, hasPraised, hasStored, id, isRead, praisedCount, "
            "resourceId, resourceType, schoolId, sourceId, storedCount, viewCount, requestTimeStamp "
            "FROM DataList WHERE requestTimeStamp = ?1 AND myId = ?2 ORDER BY createTime DESC, Z_PK",
            -1, &select_, nullptr);
    }
    ~BareStore() {
        sqlite3_finalize(insert_);
        sqlite3_finalize(select_);
        sqlite3_close(db_);
    }

    void clear() { exec("DELETE FROM DataList"); }

    void insert(const std::vector<Row>& rows) {
        exec("BEGIN IMMEDIATE");
        for (const Row& r : rows) {
            const std::string* texts[] = {
                &r.myId,         &r.attribute,          &r.classcode,        &r.classname,
                &r.createTime,   &r.keyColor,           &r.keyWord,          &r.resourceExtension,
                &r.resourceName, &r.resourcePreviewUrl, &r.resourceTypeName, &r.resourceUrl,
                &r.subject};
            int index = 1;
            for (const std::string* text : texts) {
                sqlite3_bind_text(insert_, index++, text->data(), static_cast<int>(text->size()),
                                  SQLITE_STATIC);
            }
            for (int64_t number : r.numbers) sqlite3_bind_int64(insert_, index++, number);
            sqlite3_bind_text(insert_, index, r.requestTimeStamp.data(),
                              static_cast<int>(r.requestTimeStamp.size()), SQLITE_STATIC);
            sqlite3_step(insert_);
            sqlite3_reset(insert_);
        }
        exec("COMMIT");
    }

    std::vector<Row> readGeneration(const char* stamp, const char* myId) {
        std::vector<Row> rows;
        sqlite3_bind_text(select_, 1, stamp, -1, SQLITE_STATIC);
        sqlite3_bind_text(select_, 2, myId, -1, SQLITE_STATIC);
        while (sqlite3_step(select_) == SQLITE_ROW) {
            Row& r = rows.emplace_back();
            std::string* texts[] = {
                &r.myId,         &r.attribute,          &r.classcode,        &r.classname,
                &r.createTime,   &r.keyColor,           &r.keyWord,          &r.resourceExtension,
                &r.resourceName, &r.resourcePreviewUrl, &r.resourceTypeName, &r.resourceUrl,
                &r.subject};
            int column = 1;
            for (std::string* text : texts) text->assign(columnText(column++));
            for (int64_t& number : r.numbers) number = sqlite3_column_int64(select_, column++);
            r.requestTimeStamp.assign(columnText(column));
        }
        sqlite3_reset(select_);
        return rows;
    }

private:
    void exec(const char* sql) { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    std::string_view columnText(int column) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(select_, column));
        return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(select_, column)))
                    : std::string_view();
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
};

void BM_SqliteInsert(benchmark::State& state) {
    BareStore bare;
    auto rows = makeRows(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        bare.clear();
        state.ResumeTiming();
        bare.insert(rows);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SqliteReadGeneration(benchmark::State& state) {
    BareStore bare;
    bare.clear();
    bare.insert(makeRows(static_cast<size_t>(state.range(0))));
    for (auto _ : state) {
        auto generation = bare.readGeneration("1000", "u1");
        benchmark::DoNotOptimize(generation.data());
    }
}

}  // namespace

BENCHMARK(BM_StoreInsert)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SqliteInsert)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StoreReadGeneration)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SqliteReadGeneration)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CoreDataStack::cleanUp();
    std::filesystem::remove_all(scratchFolder());
    return 0;
}
