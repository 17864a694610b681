#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Platform/AlertHUD/AlertHUD.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/SystemAlert.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIImage.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UIWindow.h"
#include "support/ComponentReset.h"

// Widgets on a manual clock over the app's own bundle, with a key window of the screen's size.
// Everything process-wide that widgets touch is put back after each test.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousBundle_ = Bundle::main().bundlePath();
        Bundle::main().load(std::filesystem::path(KAVO_SOURCE_DIR) / "Resources");
        Clock::useManual(Clock::TimePoint(std::chrono::hours(24 * 365 * 50)));
        RunLoop::main().reset();
        UIScreen::mainScreen().reset();
        window = std::make_shared<UIWindow>();
        window->makeKeyAndVisible();
    }

    void TearDown() override {
        window->setHidden(true);
        window.reset();
        SystemAlert::removeAllShownAlerts();
        AlertHUD::reset();
        UIApplication::sharedApplication().reset();
        UIImage::clearRegisteredImages();
        resetComponents();
        RunLoop::main().reset();
        Clock::useSystem();
        Bundle::main().load(previousBundle_);
    }

    static void advance(std::chrono::milliseconds duration) { RunLoop::main().advance(duration); }
    // The name of a shown image; empty for none.
    static std::string imageName(const UIImagePtr& image) { return image ? image->name() : ""; }

    std::shared_ptr<UIWindow> window;

private:
    std::filesystem::path previousBundle_;
};
