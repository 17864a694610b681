#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <sys/resource.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "Categories/Network/KAVOEngine.h"
#include "Categories/Network/ReplyEnvelope.h"
#include "Categories/Network/Sign.h"
#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Http/FormEncoding.h"
#include "demo-school/FakeSchoolServer.h"

// What the engine adds to a request: signing, the transfer driven by the main loop, JSON decoding
// and the envelope. Both cases post the same signed body to the same fake server.

namespace {

constexpr char classListPath[] = "/imserver/class/getmyclass.do";

Value classListReply() {
    Value rows = Value::Array{Value::Dictionary{{"code", "C1"}, {"name", "一班"}, {"printAddress", "北京"}},
                              Value::Dictionary{{"code", "C2"}, {"name", "二班"}, {"printAddress", "上海"}}};
    return Value::Dictionary{{"status", 1}, {"message", "ok"}, {"DataCount", 2}, {"data", rows}};
}

struct Setup {
    Setup() : bundle(server) { server.reply(classListPath, ScriptedReply::json(classListReply())); }

    FakeSchoolServer server;
    FakeServerBundle bundle;
};

Setup& setup() {
    static Setup shared;
    return shared;
}

// CPU time of the whole process (client and fake server threads), in microseconds.
double processCpuMicroseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto micros = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_usec);
    };
    return micros(usage.ru_utime) + micros(usage.ru_stime);
}

// Process CPU per round trip. The server's share is the same in both cases, so the difference is
// the engine's own work, however busy the machine is.
void reportProcessCpu(benchmark::State& state, double startMicroseconds) {
    state.counters["process_cpu_us"] =
        (processCpuMicroseconds() - startMicroseconds) / static_cast<double>(state.iterations());
}

void engineRoundTrip(benchmark::State& state) {
    Setup& s = setup();
    KAVOEngine& engine = KAVOEngine::shareManager();
    double cpuStart = processCpuMicroseconds();
    for (auto _ : state) {
        int resultCode = -1;
        bool done = false;
        engine.gainClassListFilterByStudentCode(
            "S01", "0", "asc",
            [&](int, int code, const Value&, const Value&) {
                resultCode = code;
                done = true;
            },
            [&](int, const HttpError&) { done = true; });
        RunLoop::main().runUntil([&] { return done; });
        if (resultCode != 1) state.SkipWithError("the engine call failed");
    }
    reportProcessCpu(state, cpuStart);
    s.server.clearRequests();
}

size_t discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

void bareCurlPost(benchmark::State& state) {
    Setup& s = setup();
    std::string url = s.server.url(classListPath);
    std::string body = formURLEncodedBody(
        Sign::creatParametersSignDictionary({{"studentCode", "S01"}, {"status", "0"}, {"order", "asc"}}));
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
    headers = curl_slist_append(headers, "Expect:");
    double cpuStart = processCpuMicroseconds();
    for (auto _ : state) {
        CURL* curl = curl_easy_init();
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &discard);
        CURLcode result = curl_easy_perform(curl);
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_cleanup(curl);
        if (result != CURLE_OK || status != 200) state.SkipWithError("the curl POST failed");
    }
    reportProcessCpu(state, cpuStart);
    curl_slist_free_all(headers);
    s.server.clearRequests();
}

// The main loop's share alone: a request curl refuses at once (the scheme is not HTTP), which
// still takes a turn of the loop to be answered.
void refusedAtOnce(benchmark::State& state) {
    HttpSessionManager client;
    for (auto _ : state) {
        bool done = false;
        client.POST(
            "file:///refused", {}, [&](int, const Value&) { done = true; },
            [&](int, const HttpError&) { done = true; });
        RunLoop::main().runUntil([&] { return done; });
    }
}

// The engine's own work on either side of the transfer.
void signingAndForm(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(formURLEncodedBody(Sign::creatParametersSignDictionary(
            {{"studentCode", "S01"}, {"status", "0"}, {"order", "asc"}})));
    }
}

void replyDecoding(benchmark::State& state) {
    std::string body = toJsonString(classListReply());
    for (auto _ : state) {
        auto reply = parseJson(body);
        benchmark::DoNotOptimize(readEnvelope(reply.value_or(Value()), imEnvelope));
    }
}

// A course list reply of resource rows, at least `megabytes` long.
std::string rowListReply(int64_t megabytes) {
    const size_t length = static_cast<size_t>(megabytes) * 1000 * 1000;
    std::string body = R"({"State":1,"Error":"","DataCount":0,"Data":[)";
    for (int id = 1; body.size() < length; ++id) {
        if (id > 1) body += ',';
        body +=
            R"({"ID":)" + std::to_string(id) + R"(,"FileName":"第)" + std::to_string(id % 40) +
            R"(讲 二次函数.pdf","Subject":"数学","FileType":2,"FileSize":)" +
            std::to_string(id * 37 % 900000) +
            R"(,"CreateTime":"2015-03-01 10:00:00","IsRead":0,"Score":97.5,"Remark":null,"ClassCode":"C1"})";
    }
    return body + "]}";
}

// The decoder's share of a big reply, beside the JSON library reading the same bytes into its own
// tree alone; the ratio stays the same from 1 MB to 10 MB when decoding is linear.
void rowListDecoding(benchmark::State& state) {
    std::string body = rowListReply(state.range(0));
    for (auto _ : state) {
        auto reply = parseJson(body);
        if (!reply) state.SkipWithError("the reply did not decode");
        benchmark::DoNotOptimize(reply);
    }
    state.SetBytesProcessed(static_cast<int64_t>(body.size()) * state.iterations());
}

void rowListJsonLibraryAlone(benchmark::State& state) {
    std::string body = rowListReply(state.range(0));
    for (auto _ : state) {
        auto reply = nlohmann::json::parse(body);
        benchmark::DoNotOptimize(reply);
    }
    state.SetBytesProcessed(static_cast<int64_t>(body.size()) * state.iterations());
}

// On a busy machine the fastest repetition shows the cost best; the median shows the typical one.
double fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

}  // namespace

BENCHMARK(bareCurlPost)->Unit(benchmark::kMicrosecond)->UseRealTime()->ComputeStatistics("min", fastest);
BENCHMARK(engineRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime()->ComputeStatistics("min", fastest);
BENCHMARK(signingAndForm)->Unit(benchmark::kMicrosecond);
BENCHMARK(replyDecoding)->Unit(benchmark::kMicrosecond);
BENCHMARK(rowListDecoding)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(rowListJsonLibraryAlone)
    ->Arg(1)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", fastest);
BENCHMARK(refusedAtOnce)->Unit(benchmark::kMicrosecond)->UseRealTime()->ComputeStatistics("min", fastest);

BENCHMARK_MAIN();
