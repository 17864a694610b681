#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/SystemAlert.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIResponder.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UIWindow.h"
#include "support/PipedSession.h"

// A window on the real clock that a piped terminal session drives, with short quiet moments; the
// headless UIKit is put back before and after each test.
class TerminalScreenFixture : public ::testing::Test {
protected:
    void SetUp() override { resetUIKit(); }
    void TearDown() override {
        window->setHidden(true);
        resetUIKit();
    }
    static void resetUIKit() {
        // The keyboard goes down with the field that a test left editing.
        if (auto* editing = UIResponder::currentFirstResponder()) editing->resignFirstResponder();
        RunLoop::main().reset();
        UIScreen::mainScreen().reset();
        SystemAlert::removeAllShownAlerts();
        UIApplication::sharedApplication().reset();
    }

    // Runs the session over `script` piped in; the transcript it writes.
    std::string run(const std::string& script) {
        PipedVisit visit = runPipedSession(script, timing);
        status = visit.status;
        return visit.transcript;
    }

    TerminalSession::Timing timing{.quiet = std::chrono::milliseconds(30),
                                   .transition = std::chrono::milliseconds(450),
                                   .linger = std::chrono::milliseconds(1000),
                                   .settleLimit = std::chrono::milliseconds(3000),
                                   .waitLimit = std::chrono::milliseconds(300)};
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>();
    int status = -1;
};

// What the transcript shows after the echo of `command`, up to the next command.
inline std::string shownAfterEcho(const std::string& transcript, const std::string& command) {
    auto start = transcript.find("> " + command + "\n");
    if (start == std::string::npos) return "";
    start += command.size() + 3;
    auto end = transcript.find("\n> ", start);
    return transcript.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
}
