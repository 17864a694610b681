#pragma once

// The first fill and one page served from the device of a cached study list, timed through the
// list's view model and cache, over N stored rows of the user (the benchmark's argument), half in
// each generation.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "BenchStore.h"
#include "Models/Records/CacheInfoRecord.h"
#include "Models/SessionKeychain.h"
#include "Utils/KAVOListCache.h"
#include "Utils/KAVOViewModelServicesImpl.h"

// How one list keeps its rows: as `Record` rows that `fill` makes of bench rows, with its two
// generation stamps in the members `last` and `current` of the user's CacheInfoRecord.
template <class Record>
struct StoredList {
    const char* user;
    std::string CacheInfoRecord::*last;
    std::string CacheInfoRecord::*current;
    void (*fill)(Record& record, const Row& row);
};

// Makes the user's rows the only ones of the list, in the generations kPrevious and kCurrent.
template <class Record>
void seedStoredList(const StoredList<Record>& list, size_t count) {
    openStore();
    SessionKeychain::setUserId(list.user);
    auto rows = cachedRows(count, list.user);
    waitForSave([&list, &rows](Context& context) {
        Record::truncateAll(context);
        CacheInfoRecord::truncateAll(context);
        auto record = CacheInfoRecord::createEntity(context);
        record->myId = list.user;
        (*record).*list.last = kPrevious;
        (*record).*list.current = kCurrent;
        for (const Row& row : rows) list.fill(*Record::createEntity(context), row);
    });
}

template <class List, class Record>
void firstFillAndStoredPage(benchmark::State& state, const StoredList<Record>& stored) {
    seedStoredList(stored, static_cast<size_t>(state.range(0)));
    auto services = std::make_shared<KAVOViewModelServicesImpl>();
    size_t served = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto list = create<List>(services);
        state.ResumeTiming();

        list->loadLocalData();
        KAVOListCache& cache = *list->listCache;
        // The seeded stamp: every run re-stamps the same ten rows into the generation they hold.
        cache.currentTimeStamp = cache.requestTimeStamp = kCurrent;
        cache.reloadGenerationsIfRefreshing("1");
        std::optional<std::string> page = "2";
        auto shown = cache.storedPage({}, page);
        waitForSave([](Context&) {});
        served = shown.size();
        benchmark::DoNotOptimize(shown.data());
    }
    state.counters["served"] = static_cast<double>(served);
}
