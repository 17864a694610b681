#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "demo-school/FakeSchoolServer.h"
#include "demo-school/SchoolScript.h"
#include "demo-school/TemporaryDirectory.h"

// A fresh device for the app shell: its own data root (user defaults, keychain, store), a bundle
// whose services point at a fake school server, components and the application as a new process
// has them, and the main loop reset. Log lines are kept. Everything is put back at the end.
class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A delegate installed as the application's, with a visible window, the services object and
    // the navigation stack, showing `firstScreen` in a navigation controller; nothing is launched.
    std::shared_ptr<AppDelegate> installDelegate(const std::shared_ptr<UIViewController>& firstScreen);
    // Launches the application with a new delegate, as the phone does.
    std::shared_ptr<AppDelegate> launch();

    // Stores a session as the sign-in leaves it, with the account row of `userId`.
    void storeSession(const std::string& userId, bool withAccountRow, bool withAccessToken,
                      bool withRawLogin);
    // Marks the guide as seen for this bundle version.
    void markGuideSeen();

    void runUntil(const std::function<bool()>& condition);
    // Signs `student` in through the sign-in form, as a person would, and runs the loop until the
    // home screen has replaced what `app`'s window showed and the account is theirs.
    void signInThroughTheForm(const AppDelegate& app, const SchoolStudent& student);

    TemporaryDirectory directory;
    FakeSchoolServer server;
    std::unique_ptr<FakeServerBundle> bundle;
    std::vector<std::string> logLines;
};

// The class names of a navigation controller's screens, bottom first.
std::vector<std::string> screenClasses(const std::shared_ptr<UIViewController>& navigationController);
