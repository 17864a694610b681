#pragma once

// The first fill and one page served from the device of a cached study list, timed through the
// list's view model and cache; the store must hold the user's rows in the generations kCurrent
// and kPrevious.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "BenchStore.h"
#include "Utils/KAVOListCache.h"
#include "Utils/KAVOViewModelServicesImpl.h"

template <class List>
void firstFillAndStoredPage(benchmark::State& state) {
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
