#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "Categories/Network/KAVOEngine.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "support/EngineOutcome.h"
#include "demo-school/FakeSchoolServer.h"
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

// An operation called with a required argument left out, and the condition it must report: the
// first missing argument in the order the operation tests.
struct RequiredArgumentCase {
    const char* condition;
    std::function<KAVOEngine::Task(KAVOEngine&, EngineOutcome&)> call;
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

    // The call returns no task, logs the condition and fails once, with status 0, on a later turn.
    void expectRefusedWithoutSending(const RequiredArgumentCase& c) {
        SCOPED_TRACE(c.condition);
        size_t logged = logLines().size();
        EngineOutcome outcome;
        EXPECT_EQ(c.call(engine, outcome), nullptr);
        EXPECT_EQ(outcome.calls, 0) << "the failure must come on a later turn";
        ASSERT_TRUE(outcome.wait());
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_EQ(outcome.shape, "failure");
        EXPECT_EQ(outcome.httpStatus, 0);
        auto lines = logLines();
        ASSERT_EQ(lines.size(), logged + 1);
        EXPECT_EQ(lines.back(), std::string("Invalid parameter not satisfying: ") + c.condition);
    }

    FakeSchoolServer server;
    FakeServerBundle bundle{server};
    TestEngine engine;

private:
    std::mutex logMutex_;
    std::vector<std::string> logLines_;
};
