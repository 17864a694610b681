#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "Controllers/BaseClass/KAVONavigationController.h"
#include "Models/Records/StoreModel.h"
#include "Platform/CoreData/CoreDataStack.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UIKit/SystemAlert.h"
#include "Platform/UIKit/UIWindow.h"
#include "Utils/KAVOHudUtils.h"
#include "View-Models/BaseClass/KAVOViewModel.h"
#include "support/ComponentReset.h"
#include "demo-school/FakeSchoolServer.h"
#include "demo-school/SchoolScript.h"
#include "demo-school/TemporaryDirectory.h"

// How long a test waits on the main loop for a sign-in or a screen before it fails.
inline constexpr auto kRunTimeout = std::chrono::seconds(15);

// A fresh device for each test: its own data root (user defaults, keychain, store), the app's
// store open, every service pointed at one fake school server, the components, the overlay and
// the main loop as a new process has them, a key window for messages, and the log captured.
class AccountFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().reset();
        resetComponents();
        FileLocations::setDataRoot(device.path());
        UserDefaults::standard().reset();
        CoreDataStack::setupCoreDataStackWithStoreNamed("KAVO49.sqlite", mergedModel());
        KAVOHudUtils::shareInstance().reset();
        window = std::make_shared<UIWindow>();
        window->makeKeyAndVisible();
        setLogSink([this](const std::string& line) {
            std::lock_guard lock(logMutex_);
            logLines_.push_back(line);
        });
    }

    void TearDown() override {
        CoreDataStack::cleanUp();
        KAVOHudUtils::shareInstance().reset();
        window->setHidden(true);
        RunLoop::main().reset();
        resetComponents();
        SystemAlert::removeAllShownAlerts();
        setLogSink({});
        UserDefaults::standard().reset();
    }

    // Makes the screen of a new `Model` the key window's root, in a navigation controller, and
    // returns it once it has appeared.
    template <class Screen, class Model>
    std::shared_ptr<Screen> show(const KAVOViewModelServicesPtr& services) {
        auto screen = std::make_shared<Screen>(create<Model>(services));
        window->setRootViewController(std::make_shared<KAVONavigationController>(screen));
        RunLoop::main().runUntil(
            [&] { return screen->appearanceState() == UIViewController::AppearanceState::Appeared; });
        return screen;
    }

    // The message the overlay shows now; empty when none.
    static std::string shownMessage() {
        auto hud = KAVOHudUtils::shareInstance().msgHUD;
        return hud ? hud->detailsLabelText : "";
    }

    std::vector<std::string> logLines() {
        std::lock_guard lock(logMutex_);
        return logLines_;
    }

    FakeSchoolServer server;
    FakeServerBundle bundle{server};
    TemporaryDirectory device;
    SchoolScript school{server};
    std::shared_ptr<UIWindow> window;

private:
    std::mutex logMutex_;
    std::vector<std::string> logLines_;
};
