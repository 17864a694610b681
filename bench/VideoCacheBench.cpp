// The video list over N stored rows of the user, half in each generation: the first fill and one
// page served from the device (ten rows mapped to items and re-stamped, the re-stamps written),
// through the list's view model and cache, beside bare prepared SQLite statements doing the same
// reads and ten re-stamps on a table of the same size.
#include <benchmark/benchmark.h>

#include <string>

#include "Models/Records/MovieListRecord.h"
#include "StoredPageBench.h"
#include "View-Models/Movie/MovieViewModel.h"

namespace {

constexpr const char* kViewer = "v1";

void fillVideo(MovieListRecord& video, const Row& row) {
    video.myId = row.myId;
    video.videoId = "V" + std::to_string(row.numbers[kResourceIdNumber]);
    video.videoName = row.resourceName;
    video.classname = row.classname;
    video.createTime = row.createTime;
    video.imageUrl = row.resourceUrl;
    video.ccId = "cc";
    video.requestTimeStamp = row.requestTimeStamp;
}

void BM_VideoFirstFillAndStoredPage(benchmark::State& state) {
    firstFillAndStoredPage<MovieViewModel>(
        state, StoredList<MovieListRecord>{kViewer, &CacheInfoRecord::videoLastTimeStamp,
                                           &CacheInfoRecord::videoCurrentTimeStamp, fillVideo});
}

void BM_SqliteFirstFillAndStoredPage(benchmark::State& state) {
    size_t count = static_cast<size_t>(state.range(0));
    BareStore bare;
    bare.clear();
    bare.insert(cachedRows(count, kViewer));
    size_t served = 0;
    for (auto _ : state) {
        auto newest = bare.readNewest(kViewer, static_cast<int>(kPage));
        auto current = bare.readGeneration(kCurrent, kViewer);
        auto previous = bare.readGeneration(kPrevious, kViewer);
        bare.restamp(current.data(), current.data() + kPage, kCurrent);
        served = kPage;
        benchmark::DoNotOptimize(newest.data());
        benchmark::DoNotOptimize(previous.data());
    }
    state.counters["served"] = static_cast<double>(served);
}

}  // namespace

BENCHMARK(BM_VideoFirstFillAndStoredPage)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SqliteFirstFillAndStoredPage)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
