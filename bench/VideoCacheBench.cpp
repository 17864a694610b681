// The video list over N stored rows of the user, half in each generation: the first fill and one
// page served from the device (ten rows mapped to items and re-stamped, the re-stamps written),
// through the list's view model and cache, beside bare prepared SQLite statements doing the same
// reads and ten re-stamps on the same rows of a table of the video list's columns.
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

const StoredList<MovieListRecord> kVideos{kViewer, &CacheInfoRecord::videoLastTimeStamp,
                                          &CacheInfoRecord::videoCurrentTimeStamp, fillVideo};

void BM_VideoFirstFillAndStoredPage(benchmark::State& state) {
    firstFillAndStoredPage<MovieViewModel>(state, kVideos);
}

void BM_SqliteVideoFirstFillAndStoredPage(benchmark::State& state) {
    bareFirstFillAndStoredPage(state, kVideos);
}

}  // namespace

BENCHMARK(BM_VideoFirstFillAndStoredPage)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SqliteVideoFirstFillAndStoredPage)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
