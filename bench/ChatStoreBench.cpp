// Opening a conversations file of many tiny conversations, beside parsing the same file alone,
// which is the least any reading of it has to do.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/Chat/ChatConversationStore.h"
#include "Platform/Chat/ChatBuiltInContents.h"
#include "Platform/Chat/ChatConversationsFileReader.h"
#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/RegularFileRead.h"
#include "demo-school/TemporaryDirectory.h"

namespace {

// Ignores the first argument and decodes any bytes as a text message.
ChatMessageContentPtr decodeText(const std::string&, const std::string& bytes) {
    auto content = std::make_shared<ChatTextMessage>();
    content->decode(bytes);
    return content;
}

// `count` conversations without messages, the newest last, as the store writes them.
std::filesystem::path writeConversations(const TemporaryDirectory& directory, int64_t count) {
    std::filesystem::path file = directory.path() / "conversations.json";
    std::ofstream out(file, std::ios::binary);
    out << R"({"conversations":[)";
    // The comma goes before every entry but the first, so a count of 0 still gives a valid empty
    // array and 2 gives targets c1 and c2 with one comma between them.
    for (int64_t i = 1; i <= count; ++i)
        out << (i > 1 ? "," : "") << R"({"type":1,"targetId":"c)" << i << R"(","messages":[]})";
    out << R"(],"relayCursor":3})";
    // The stream's destructor flushes and closes the file on return, before the caller can open
    // it.
    return file;
}

// The file is written once, outside the timing. Each iteration opens it with a new store, whose
// construction and destruction are timed too.
void BM_OpenTinyConversations(benchmark::State& state) {
    TemporaryDirectory directory;
    std::filesystem::path file = writeConversations(directory, state.range(0));
    for (auto _ : state) {
        ChatConversationStore store;
        store.open(file, decodeText);
        benchmark::DoNotOptimize(store.relayCursor());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ParseTinyConversationsOnly(benchmark::State& state) {
    TemporaryDirectory directory;
    // Reading happens before the loop, so the iterations time parsing from memory without any file
    // access.
    std::string text = readRegularFile(writeConversations(directory, state.range(0)),
                                       ChatConversationsFileReader::largestFile)
                           .value_or("");
    for (auto _ : state) benchmark::DoNotOptimize(parseJson(text));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// Both cases take the same count, which keeps their times and items per second directly
// comparable.
BENCHMARK(BM_OpenTinyConversations)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseTinyConversationsOnly)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
