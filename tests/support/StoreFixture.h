#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Platform/CoreData/CoreDataStack.h"
#include "demo-school/TemporaryDirectory.h"

// A fresh data root with a bundle named "KAVO", the main loop reset, and helpers to open the store
// and to wait for background saves. The store is closed and the loop reset at the end.
class StoreFixture : public ::testing::Test {
protected:
    static constexpr const char* kStoreName = "Test.sqlite";

    void SetUp() override;
    void TearDown() override;

    void openStore(const CoreDataStack::Model& model);
    // The folder the store file lies in.
    std::filesystem::path storeFolder() const;

    struct SaveResult {
        bool completed = false;
        bool success = false;
        std::string error;
    };
    // Runs a background save and the main loop until its completion has run.
    SaveResult save(CoreDataStack::SaveBlock block);

    // Log lines written while the fixture is alive.
    std::vector<std::string> logLines;

    TemporaryDirectory directory;
};
