#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "Categories/Network/KAVOEngine.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "support/EngineOutcome.h"
#include "support/FakeSchoolServer.h"
#include "support/ServiceChecks.h"

// The engine with its core opened, a fresh instance (and worker) per test.
class TestEngine : public KAVOEngine {
public:
    TestEngine() = default;

    using KAVOEngine::itemReply;
    using KAVOEngine::listReply;
    using KAVOEngine::postCourse;
    using KAVOEngine::postForm;
    using KAVOEngine::statusReply;
};

// Every service pointed at one fake school server, log lines captured, the main loop reset.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().reset();
        setLogSink([this](const std::string& line) {
            std::lock_guard lock(logMutex_);
            logLines_.push_back(line);
        });
    }
    void TearDown() override {
        setLogSink({});
        RunLoop::main().reset();
    }

    std::vector<std::string> logLines() {
        std::lock_guard lock(logMutex_);
        return logLines_;
    }

    FakeSchoolServer server;
    FakeServerBundle bundle{server};
    TestEngine engine;

private:
    std::mutex logMutex_;
    std::vector<std::string> logLines_;
};
