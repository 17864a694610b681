#pragma once

// The first fill and one page served from the device of a cached study list, over N stored rows of
// the user (the benchmark's argument), half in each generation: timed through the list's view model
// and cache, and beside it as bare statements on the same rows of a table of the list's own columns.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "BareEntityTable.h"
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

// The same work as bare statements: the newest page and both generations read, a page re-stamped.
template <class Record>
void bareFirstFillAndStoredPage(benchmark::State& state, const StoredList<Record>& stored) {
    std::vector<std::shared_ptr<ManagedObject>> records;
    for (const Row& row : cachedRows(static_cast<size_t>(state.range(0)), stored.user)) {
        auto record = std::make_shared<Record>();
        stored.fill(*record, row);
        records.push_back(record);
    }
    BareEntityTable bare(Record::entityDescription(), scratchFolder() / "bare-list.sqlite");
    bare.insert(records);
    size_t served = 0;
    for (auto _ : state) {
        auto newest = bare.readNewest(stored.user, static_cast<int>(kPage));
        auto current = bare.readGeneration(kCurrent, stored.user);
        auto previous = bare.readGeneration(kPrevious, stored.user);
        bare.restamp(current.data(), current.data() + kPage, kCurrent);
        served = kPage;
        benchmark::DoNotOptimize(newest.data());
        benchmark::DoNotOptimize(previous.data());
    }
    state.counters["served"] = static_cast<double>(served);
}
