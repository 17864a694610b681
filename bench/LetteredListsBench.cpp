// The lists filed by the first letters of names, sent names a school should not send: 300 campus
// names of 10,000 characters, 100,000 short campus names and 100,000 campus names of 64 characters
// that all read in context through the enrolment search and its picker, 100,000 short names through
// the teachers' sections. Beside them the same lists of as many
// plain Latin names, which need no transcription: what the lists cost without it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "Platform/Foundation/RunLoop.h"
#include "View-Models/ClassSignUp/AddressAreaChooseViewModel.h"
#include "View-Models/ClassSignUp/QueryTermsChooseViewModel.h"
#include "View-Models/MyTeachers/PeopleSections.h"

namespace {

// Common characters of names and campuses, polyphones among them (重, 长, 行, 乐).
const char* const kCharacters[] = {"安", "白", "滨", "重", "庆", "长", "宁", "行", "乐", "张",
                                   "李", "王", "刘", "陈", "杨", "黄", "赵", "周", "吴", "徐",
                                   "孙", "马", "朱", "胡", "郭", "何", "林", "罗", "高", "郑"};
constexpr size_t kCharacterCount = sizeof(kCharacters) / sizeof(kCharacters[0]);

// The `index`-th name of `length` characters: its digits in base kCharacterCount, lowest first, so
// that names differ in their first characters.
std::string chineseName(size_t index, size_t length) {
    std::string name;
    name.reserve(length * 3);
    for (size_t i = 0; i < length; ++i, index /= kCharacterCount)
        name += kCharacters[index % kCharacterCount];
    return name;
}

std::string latinName(size_t index) {
    return std::string(1, static_cast<char>('A' + index % 26)) + "campus" + std::to_string(index);
}

// The characters whose reading the next one changes, each with that next one: 重庆 reads Chong
// Qing, 重 alone Zhong.
const char* const kWords[] = {"重庆", "藏文", "沈阳", "秘鲁", "庆重", "文藏", "阳沈", "鲁秘"};
constexpr size_t kWordCount = sizeof(kWords) / sizeof(kWords[0]);

// The `index`-th name of `length` characters of those words, all of its characters read in context:
// its digits in base kWordCount, lowest first, so that names differ in their first words.
std::string nameOfWords(size_t index, size_t length) {
    std::string name;
    name.reserve(length * 3);
    for (size_t i = 0, rest = index; 2 * i < length; ++i, rest /= kWordCount)
        name += kWords[(rest + i) % kWordCount];
    return name;
}

std::vector<std::string> names(size_t count, size_t length, bool ofWords = false) {
    std::vector<std::string> made;
    made.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        made.push_back(length == 0 ? latinName(i)
                       : ofWords   ? nameOfWords(i, length)
                                   : chineseName(i, length));
    }
    return made;
}

// The campus list of a catalogue reply, sorted by the conditions screen (off the main loop, until
// it is there) and filed by its picker.
void campusList(benchmark::State& state, size_t count, size_t length, bool ofWords = false) {
    Value::Array areas;
    for (const std::string& name : names(count, length, ofWords))
        areas.push_back(Value::Dictionary{{"Code", "1"}, {"Name", name}});
    for (auto _ : state) {
        auto conditions = create<QueryTermsChooseViewModel>(nullptr);
        conditions->dataList.set(areas);
        bool sorted = false;
        conditions->whenCampusesSorted([&] { sorted = true; });
        RunLoop::main().runUntil([&] { return sorted; }, std::chrono::minutes(10));
        auto picker = create<AddressAreaChooseViewModel>(
            nullptr, Value::Array(conditions->campusArray.begin(), conditions->campusArray.end()));
        benchmark::DoNotOptimize(picker->sectionIndexTitles.size());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(count));
}

void peopleList(benchmark::State& state, size_t count, size_t length) {
    std::vector<std::string> people = names(count, length);
    for (auto _ : state) {
        auto grouped = peopleSections(
            people, [](const std::string& name) { return name; },
            [](const std::string& name) { return Value(name); });
        benchmark::DoNotOptimize(grouped.titles.size());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(count));
}

}  // namespace

// The hostile lists beside plain lists of as many names: (count, length of the hostile names).
BENCHMARK_CAPTURE(campusList, LongNames, 300, 10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(campusList, PlainNames, 300, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(campusList, ShortNames, 100000, 4)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(campusList, NamesOfWords, 100000, 64, true)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(campusList, ManyPlainNames, 100000, 0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(peopleList, TeachersOfShortNames, 100000, 4)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(peopleList, TeachersOfPlainNames, 100000, 0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
