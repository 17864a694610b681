#pragma once

#include <gtest/gtest.h>

#include <chrono>

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/RunLoop.h"

// An empty main loop on a manual clock, both put back after each test. Time moves only through
// RunLoop::main().advance.
class ManualClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().reset();
        Clock::useManual(Clock::TimePoint(std::chrono::hours(24 * 365 * 50)));
    }
    void TearDown() override {
        RunLoop::main().reset();
        Clock::useSystem();
    }
};
