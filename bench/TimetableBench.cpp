// Grouping a catalogue search's classes into the timetable, beside a bare loop that only parses
// the dates of the same classes, which is the least any grouping has to do.
#include <benchmark/benchmark.h>

#include <string>

#include "Categories/DateUtil.h"
#include "View-Models/ClassSignUp/ClassTimetable.h"

namespace {

const char* const kNames[] = {"高一数学", "高一英语", "高一物理", "高一化学", "高一语文", "高一政治"};

// Days cycle through 5 to 11 September 2016, a Monday to a Sunday, and hours through 8 to 19, so
// each weekday gets classes. For i = 13 the day is 5 + 6 = 11 and the hour 8 + 1 = 9, which gives
// "2016-09-11 09:30:00". The latest start is 19:30, so every class begins before its end at 21:00.
Value::Array makeClasses(size_t count) {
    Value::Array classes;
    classes.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        int day = 5 + static_cast<int>(i % 7);
        int hour = 8 + static_cast<int>(i % 12);
        // Days and hours below 10 are padded to two digits to fit the "yyyy-MM-dd HH:mm:ss"
        // pattern the dates are parsed with below.
        std::string date = "2016-09-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + " ";
        std::string clock = (hour < 10 ? "0" : "") + std::to_string(hour) + ":30:00";
        classes.push_back(Value::Dictionary{{"ClassCode", "C" + std::to_string(i)},
                                            {"ClassName", kNames[i % 6]},
                                            {"BeginDate", date + clock},
                                            {"EndDate", date + "21:00:00"},
                                            {"PeriodId", static_cast<int64_t>(i % 3 + 1)},
                                            {"Period", "第" + std::to_string(i % 3 + 1) + "期"}});
    }
    return classes;
}

void BM_GroupByWeekday(benchmark::State& state) {
    Value::Array classes = makeClasses(static_cast<size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ClassTimetable::group(classes, false));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ParseDatesOnly(benchmark::State& state) {
    Value::Array classes = makeClasses(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        // The formatter is made inside the loop, so each run pays for it once and then shares it
        // over all its parses.
        DateFormatter formatter = dateFormatter("yyyy-MM-dd HH:mm:ss");
        size_t parsed = 0;
        for (const Value& offered : classes) {
            // Each date that parses adds 1, so 10000 classes give at most 20000. Handing the sum
            // to DoNotOptimize keeps the compiler from dropping the parsing.
            parsed += formatter.dateFromString(offered["BeginDate"].string()).has_value();
            parsed += formatter.dateFromString(offered["EndDate"].string()).has_value();
        }
        benchmark::DoNotOptimize(parsed);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_GroupByWeekday)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseDatesOnly)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
