// The test list over N stored rows of the user, half in each generation: the first fill and one
// page served from the device, measured as the video list is; the bare statements beside it are
// the video list's (BM_SqliteFirstFillAndStoredPage), on a table of the same size.
#include <benchmark/benchmark.h>

#include <string>

#include "Models/Records/ExamListRecord.h"
#include "StoredPageBench.h"
#include "View-Models/Testing/TestingViewModel.h"

namespace {

void fillExam(ExamListRecord& exam, const Row& row) {
    exam.myId = row.myId;
    exam.examId = std::to_string(row.numbers[kResourceIdNumber]);
    exam.examName = row.resourceName;
    exam.attribute = row.attribute;
    exam.classname = row.classname;
    exam.createTime = row.createTime;
    exam.endDate = row.createTime;
    exam.isRead = "0";
    exam.requestTimeStamp = row.requestTimeStamp;
}

void BM_ExamFirstFillAndStoredPage(benchmark::State& state) {
    firstFillAndStoredPage<TestingViewModel>(
        state, StoredList<ExamListRecord>{"t1", &CacheInfoRecord::examLastTimeStamp,
                                          &CacheInfoRecord::examCurrentTimeStamp, fillExam});
}

}  // namespace

BENCHMARK(BM_ExamFirstFillAndStoredPage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
