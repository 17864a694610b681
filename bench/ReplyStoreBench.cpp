// One long reply of the resource list stored by its cache on an empty store (every row new, so
// every row inserted into the current generation and written before the clock stops), beside
// bare SQLite inserting the same rows with a prepared statement in one transaction.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "BenchStore.h"
#include "Models/Items/DataListModel.h"
#include "Models/Records/CacheInfoRecord.h"
#include "Models/SessionKeychain.h"
#include "View-Models/Data/ResourceListCache.h"

namespace {

constexpr const char* kReader = "r1";

// The item model a reply row of `row` becomes.
ObjectPtr modelOf(const Row& row) {
    Value::Dictionary values{{"myId", row.myId},
                             {"attribute", row.attribute},
                             {"classcode", row.classcode},
                             {"classname", row.classname},
                             {"createTime", row.createTime},
                             {"keyColor", row.keyColor},
                             {"keyWord", row.keyWord},
                             {"resourceExtension", row.resourceExtension},
                             {"resourceName", row.resourceName},
                             {"resourcePreviewUrl", row.resourcePreviewUrl},
                             {"resourceTypeName", row.resourceTypeName},
                             {"resourceUrl", row.resourceUrl},
                             {"subject", row.subject}};
    // The names pair with row.numbers by position: commentedCount takes numbers[0], resourceId
    // numbers[7] and viewCount numbers[12]. The order and the count of 13 must therefore change
    // together with the loop below and with the rows' own numbering.
    const char* numbers[] = {"commentedCount", "downLoadCount", "hasPraised", "hasStored",    "id",
                             "isRead",         "praisedCount",  "resourceId", "resourceType", "schoolId",
                             "sourceId",       "storedCount",   "viewCount"};
    for (int n = 0; n < 13; ++n) values[numbers[n]] = row.numbers[n];
    return JsonModel::modelWithDictionary<DataListModel>(Value(std::move(values)));
}

// The models are built once, before the loop, so mapping rows to items is never on the clock. What
// is timed is answer() together with the wait for its rows to be written.
void BM_CacheStoreReply(benchmark::State& state) {
    size_t count = static_cast<size_t>(state.range(0));
    openStore();
    SessionKeychain::setUserId(kReader);
    KAVOListCache::Rows models;
    for (const Row& row : cachedRows(count, kReader)) models.push_back(modelOf(row));
    size_t shown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Both tables are emptied off the clock. Otherwise the second run would meet the rows and
        // generation stamps of the first, and its rows would no longer all be new.
        waitForSave([](Context& context) {
            DataListRecord::truncateAll(context);
            CacheInfoRecord::truncateAll(context);
        });
        // A new cache for each run carries over no stamps from the run before. The request for
        // page "1" is also prepared off the clock, because answer() needs the value sendPage()
        // returned.
        KAVOListCache cache(resourceListCacheRoles(), kReader);
        std::optional<std::string> page = "1";
        cache.reloadGenerationsIfRefreshing(page);
        auto sent = cache.sendPage(page);
        state.ResumeTiming();

        auto rows = cache.answer(sent, {}, models, true, [] {});
        // This empty save is waited for so that the clock stops only after the rows handed over by
        // answer() are written.
        waitForSave([](Context&) {});
        shown = rows.size();
    }
    // Each run starts by truncating, so this counts the rows of the last run alone.
    state.counters["stored"] = static_cast<double>(DataListRecord::countOfEntities());
    state.counters["shown"] = static_cast<double>(shown);
}

void BM_SqliteInsertReply(benchmark::State& state) {
    size_t count = static_cast<size_t>(state.range(0));
    BareStore bare;
    auto rows = cachedRows(count, kReader);
    for (auto _ : state) {
        state.PauseTiming();
        bare.clear();
        state.ResumeTiming();

        bare.insert(rows);
    }
}

}  // namespace

// Wall time is reported, because CPU time of this thread would leave out what is spent waiting for
// a save.
BENCHMARK(BM_CacheStoreReply)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SqliteInsertReply)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
