#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "Models/Records/StoreModel.h"
#include "Platform/CoreData/CoreDataStack.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UIKit/SystemAlert.h"
#include "support/ComponentReset.h"
#include "support/FakeSchoolServer.h"
#include "support/SchoolScript.h"
#include "support/TemporaryDirectory.h"

// A fresh device for each test: its own data root (user defaults, keychain, store), the app's
// store open, every service pointed at one fake school server, the components and the main loop
// as a new process has them, and the log captured.
class AccountFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().reset();
        resetComponents();
        FileLocations::setDataRoot(device.path());
        UserDefaults::standard().reset();
        CoreDataStack::setupCoreDataStackWithStoreNamed("KAVO49.sqlite", mergedModel());
        setLogSink([this](const std::string& line) {
            std::lock_guard lock(logMutex_);
            logLines_.push_back(line);
        });
    }

    void TearDown() override {
        CoreDataStack::cleanUp();
        RunLoop::main().reset();
        resetComponents();
        SystemAlert::removeAllShownAlerts();
        setLogSink({});
        UserDefaults::standard().reset();
    }

    std::vector<std::string> logLines() {
        std::lock_guard lock(logMutex_);
        return logLines_;
    }

    FakeSchoolServer server;
    FakeServerBundle bundle{server};
    TemporaryDirectory device;
    SchoolScript school{server};

private:
    std::mutex logMutex_;
    std::vector<std::string> logLines_;
};
