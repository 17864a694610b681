// The test list over N stored rows of the user, half in each generation: the first fill and one
// page served from the device, measured as the video list is, beside bare statements on the same
// rows of a table of the test list's columns.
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

const StoredList<ExamListRecord> kTests{"t1", &CacheInfoRecord::examLastTimeStamp,
                                        &CacheInfoRecord::examCurrentTimeStamp, fillExam};

void BM_ExamFirstFillAndStoredPage(benchmark::State& state) {
    firstFillAndStoredPage<TestingViewModel>(state, kTests);
}

void BM_SqliteExamFirstFillAndStoredPage(benchmark::State& state) {
    bareFirstFillAndStoredPage(state, kTests);
}

}  // namespace

BENCHMARK(BM_ExamFirstFillAndStoredPage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SqliteExamFirstFillAndStoredPage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
