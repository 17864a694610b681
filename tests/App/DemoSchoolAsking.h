// The demo school seeded on a free port, with the app's bundle pointing at it, asked as the app
// asks: through an engine of the app's own. The demo school tests share it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

#include "Categories/Network/KAVOEngine.h"
#include "Platform/Foundation/RunLoop.h"
#include "demo-school/DemoSchool.h"

// A fresh engine of the app's own, so that each test has its own worker.
class DemoEngine : public KAVOEngine {};

inline const char* const kCode = "S2016101";
inline const char* const kSchool = "1";
inline const char* const kUser = "30001";
inline const char* const kSince = "1970-01-01 08:00:00.000";
// A stamped list gives what was published before its stamp.
inline const char* const kLater = "2099-01-01 08:00:00.000";

// What a call's reply carried: the result code, the payload and, for a list, the count it gave.
struct EngineAnswer {
    int resultCode = 0;
    Value payload;
    int count = 0;
};
using Done = std::function<void(EngineAnswer)>;

inline KAVOEngine::ListSuccess listDone(Done done) {
    return [done](int, int code, const Value&, int count, const Value& payload) { done({code, payload, count}); };
}
inline KAVOEngine::ItemSuccess itemDone(Done done) {
    return [done](int, int code, const Value&, const Value& payload) { done({code, payload}); };
}
// A failed call leaves its answer empty.
inline KAVOEngine::Failure ignored() {
    return [](int, const HttpError&) {};
}

class DemoSchoolAsking : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().reset();
        DemoSchool::seed(server);
    }
    void TearDown() override { RunLoop::main().reset(); }

    std::optional<EngineAnswer> ask(const std::function<void(KAVOEngine&, Done)>& call) {
        std::optional<EngineAnswer> answer;
        call(engine, [&](EngineAnswer a) { answer = a; });
        RunLoop::main().runUntil([&] { return answer.has_value(); }, std::chrono::seconds(30));
        return answer;
    }

    FakeSchoolServer server;
    FakeServerBundle bundle{server};
    DemoEngine engine;
};
