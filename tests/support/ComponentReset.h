#pragma once

#include <gtest/gtest.h>

#include "Platform/Foundation/RunLoop.h"

// Puts every third-party component back as a fresh process has it and empties the call record.
// The chat client's thread is joined first, so nothing it ran earlier is still running.
void resetComponents();

// Fresh components and an empty main loop around each test.
class ComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().reset();
        resetComponents();
    }
    void TearDown() override {
        resetComponents();
        RunLoop::main().reset();
    }
};
