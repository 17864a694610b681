// The test list over N stored rows of the user, half in each generation: the first fill and one
// page served from the device, measured as the video list is; the bare statements beside it are
// the video list's (BM_SqliteFirstFillAndStoredPage), on a table of the same size.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchStore.h"
#include "Models/Records/CacheInfoRecord.h"
#include "Models/Records/ExamListRecord.h"
#include "Models/SessionKeychain.h"
#include "StoredPageBench.h"
#include "View-Models/Testing/TestingViewModel.h"

namespace {

constexpr const char* kStudent = "t1";

void seedExams(size_t count) {
    openStore();
    SessionKeychain::setUserId(kStudent);
    auto rows = cachedRows(count, kStudent);
    waitForSave([rows](Context& context) {
        ExamListRecord::truncateAll(context);
        CacheInfoRecord::truncateAll(context);
        auto record = CacheInfoRecord::createEntity(context);
        record->myId = kStudent;
        record->examLastTimeStamp = kPrevious;
        record->examCurrentTimeStamp = kCurrent;
        for (const Row& row : rows) {
            auto exam = ExamListRecord::createEntity(context);
            exam->myId = row.myId;
            exam->examId = std::to_string(row.numbers[kResourceIdNumber]);
            exam->examName = row.resourceName;
            exam->attribute = row.attribute;
            exam->classname = row.classname;
            exam->createTime = row.createTime;
            exam->endDate = row.createTime;
            exam->isRead = "0";
            exam->requestTimeStamp = row.requestTimeStamp;
        }
    });
}

void BM_ExamFirstFillAndStoredPage(benchmark::State& state) {
    seedExams(static_cast<size_t>(state.range(0)));
    firstFillAndStoredPage<TestingViewModel>(state);
}

}  // namespace

BENCHMARK(BM_ExamFirstFillAndStoredPage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
