// Inserting cached list rows in one background save and reading one generation back, through the
// store and through bare prepared SQLite statements doing the same work.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchStore.h"

namespace {

// The rows are made once and inserted again in every run, each time into a table emptied with the
// clock stopped. The truncation is waited for, so none of it runs into the timed insert.
void BM_StoreInsert(benchmark::State& state) {
    openStore();
    auto rows = makeRows(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        waitForSave([](Context& context) { DataListRecord::truncateAll(context); });
        state.ResumeTiming();
        storeInsert(rows);
    }
    // The rate is rows per second over all runs: 5 runs of 1000 rows count as 5000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Seeding happens once, before the loop, since reading leaves the rows as they are and every run
// can read the same generation.
void BM_StoreReadGeneration(benchmark::State& state) {
    openStore();
    waitForSave([](Context& context) { DataListRecord::truncateAll(context); });
    storeInsert(makeRows(static_cast<size_t>(state.range(0))));
    for (auto _ : state) {
        // The stamp and user must be ones that makeRows gives its rows. With others the query
        // would match nothing and the benchmark would time an empty result.
        auto generation = DataListRecord::findAllSortedBy(
            "createTime", false,
            Predicate::predicateWithFormat("requestTimeStamp = %@ AND myId = %@", "1000", "u1"));
        benchmark::DoNotOptimize(generation.data());
    }
}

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
    // Clearing first leaves only this run's rows in the table, so the 1000-row case does not read
    // rows of a larger one.
    bare.clear();
    bare.insert(makeRows(static_cast<size_t>(state.range(0))));
    for (auto _ : state) {
        auto generation = bare.readGeneration("1000", "u1");
        benchmark::DoNotOptimize(generation.data());
    }
}

}  // namespace

// The same three sizes are used for the store and for bare SQLite, so their times can be compared
// size by size.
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
    return runBenchmarks(argc, argv);
}
