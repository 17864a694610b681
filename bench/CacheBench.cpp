// One refresh of the resource list over N stored rows of the user, half in each generation: the
// first fill, both generations read, and every stored page served (mapped to items and re-stamped,
// the re-stamps written), through the list's view model and cache, beside bare prepared SQLite
// statements doing the same reads and re-stamps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BenchStore.h"
#include "Models/Records/CacheInfoRecord.h"
#include "Models/SessionKeychain.h"
#include "Utils/KAVOViewModelServicesImpl.h"
#include "View-Models/Data/DataViewModel.h"

namespace {

constexpr const char* kUser = "u1";

void seedStore(size_t count) {
    openStore();
    SessionKeychain::setUserId(kUser);
    waitForSave([](Context& context) {
        DataListRecord::truncateAll(context);
        CacheInfoRecord::truncateAll(context);
        auto record = CacheInfoRecord::createEntity(context);
        record->myId = kUser;
        record->dataLastTimeStamp = kPrevious;
        record->dataCurrentTimeStamp = kCurrent;
    });
    storeInsert(cachedRows(count, kUser));
}

// Puts every row back in the generation it was seeded in.
void resetStoreGenerations(size_t count) {
    waitForSave([count](Context& context) {
        for (const auto& row : DataListRecord::findAll(context))
            row->requestTimeStamp = generationOf(row->resourceId, count);
    });
}

void BM_CacheRefresh(benchmark::State& state) {
    size_t count = static_cast<size_t>(state.range(0));
    seedStore(count);
    auto services = std::make_shared<KAVOViewModelServicesImpl>();
    size_t served = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetStoreGenerations(count);
        auto list = create<DataViewModel>(services);
        state.ResumeTiming();

        list->loadLocalData();
        KAVOListCache& cache = *list->listCache;
        // The stamp the rows were seeded with, so that every run re-stamps the same way.
        cache.currentTimeStamp = cache.requestTimeStamp = kCurrent;
        cache.reloadGenerationsIfRefreshing("1");
        std::optional<std::string> page = "1";
        KAVOListCache::Rows shown;
        while (cache.currentGenerationSize() + cache.lastGenerationSize() > 0)
            shown = cache.storedPage(std::move(shown), page);
        waitForSave([](Context&) {});
        served = shown.size();
        benchmark::DoNotOptimize(shown.data());
    }
    state.counters["served"] = static_cast<double>(served);
}

void BM_SqliteRefresh(benchmark::State& state) {
    size_t count = static_cast<size_t>(state.range(0));
    BareStore bare;
    bare.clear();
    bare.insert(cachedRows(count, kUser));
    std::string reset = "UPDATE DataList SET requestTimeStamp = CASE WHEN resourceId > " +
                        std::to_string(count / 2) + " THEN 'C' ELSE 'L' END";
    size_t served = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bare.exec(reset.c_str());
        state.ResumeTiming();

        auto newest = bare.readNewest(kUser, static_cast<int>(kPage));
        auto current = bare.readGeneration(kCurrent, kUser);
        auto previous = bare.readGeneration(kPrevious, kUser);
        served = 0;
        for (const auto* generation : {&current, &previous}) {
            for (size_t start = 0; start < generation->size(); start += kPage) {
                size_t end = std::min(start + kPage, generation->size());
                bare.restamp(generation->data() + start, generation->data() + end, kCurrent);
                served += end - start;
            }
        }
        benchmark::DoNotOptimize(newest.data());
    }
    state.counters["served"] = static_cast<double>(served);
}

}  // namespace

BENCHMARK(BM_CacheRefresh)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SqliteRefresh)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
