#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <vector>

#include "Categories/Network/KAVOEngine.h"
#include "Categories/Network/Sign.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Http/FormEncoding.h"
#include "support/FakeSchoolServer.h"

// What the engine adds to a request: signing, the worker thread, JSON decoding, the envelope and
// the hop to the main loop. Both cases post the same signed body to the same fake server.

namespace {

constexpr char classListPath[] = "/imserver/class/getmyclass.do";

struct Setup {
    Setup() : bundle(server) {
        Value rows =
            Value::Array{Value::Dictionary{{"code", "C1"}, {"name", "一班"}, {"printAddress", "北京"}},
                         Value::Dictionary{{"code", "C2"}, {"name", "二班"}, {"printAddress", "上海"}}};
        server.reply(classListPath, ScriptedReply::json(Value::Dictionary{
                                        {"status", 1}, {"message", "ok"}, {"DataCount", 2}, {"data", rows}}));
    }

    FakeSchoolServer server;
    FakeServerBundle bundle;
};

Setup& setup() {
    static Setup shared;
    return shared;
}

void engineRoundTrip(benchmark::State& state) {
    Setup& s = setup();
    KAVOEngine& engine = KAVOEngine::shareManager();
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
    curl_slist_free_all(headers);
    s.server.clearRequests();
}

}  // namespace

// On a busy machine the fastest repetition shows the cost best; the median shows the typical one.
double fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

BENCHMARK(bareCurlPost)->Unit(benchmark::kMicrosecond)->UseRealTime()->ComputeStatistics("min", fastest);
BENCHMARK(engineRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime()->ComputeStatistics("min", fastest);

BENCHMARK_MAIN();
