/*
 * Checks how the app asks a server for a newer build at launch and what it does with the answer:
 * ignore it, offer an update that can be declined, or force one. The tests script the reply,
 * launch, wait for the alert, then tap a button and follow the opened address, the fade and the
 * exit. The manual clock and the exit handler from SetUp let the delay before the exit be stepped
 * through without ending the test process. Which replies count as an offer is tested by passing
 * payloads straight to offerUpdate().
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/SystemAlert.h"
#include "support/ShellFixture.h"

namespace {

using namespace std::chrono_literals;

const char* const kVersionPath = "/imserver/appversion/getversion.do";
const char* const kUpdateURL = "http://127.0.0.1/kavo/student.ipa";

// Build 50 is one above the bundle's own 49, so the entry is offered as it stands. An updateType
// of 1 forces the update, and 2 lets the user decline.
Value newerVersion(int updateType) {
    return Value::Dictionary{{"status", 1},
                             {"buildCode", 50},
                             {"url", kUpdateURL},
                             {"updateType", updateType},
                             {"description", "修复了一些问题"}};
}

class VersionCheckTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Time becomes manual before a test launches, so the steps of 999 ms and 1 ms below are
        // exact.
        Clock::useManual(Clock::now());
        // The handler captures this fixture, so it must not be called once the fixture is gone.
        UIApplication::sharedApplication().setExitHandler([this](int code) { exitCode = code; });
        markGuideSeen();
    }

    // Launches against a server that offers `newest`, and waits for the alert.
    std::shared_ptr<AppDelegate> launchOffering(const Value& newest) {
        // The reply has to be scripted before launch(), which sends the request. The version entry
        // sits in a list under "data".
        server.reply(kVersionPath, ScriptedReply::json(Value::Dictionary{
                                       {"status", 1}, {"message", ""}, {"data", Value::Array{newest}}}));
        auto app = launch();
        runUntil([] { return SystemAlert::topAlert() != nullptr; });
        return app;
    }

    // Empty until the app asks to exit, which keeps "no exit" apart from an exit with code 0.
    std::optional<int> exitCode;
};

TEST_F(VersionCheckTest, AsksForTheStudentAppOnTheFirstOperatingSystem) {
    auto app = launchOffering(newerVersion(1));
    // The alert has already appeared by now, so the request has been answered. The assertion also
    // guards the index on the next line.
    ASSERT_EQ(server.requestCount(), 1u);
    auto request = server.requests()[0];
    EXPECT_EQ(request.path, kVersionPath);
    EXPECT_EQ(request.field("appCode"), "kavo_student");
    EXPECT_EQ(request.field("osType"), "1");
}

TEST_F(VersionCheckTest, AForcedUpdateOffersOnlyToUpdateThenFadesOutAndExits) {
    auto app = launchOffering(newerVersion(1));
    auto alert = SystemAlert::topAlert();
    EXPECT_EQ(alert->title(), "版本更新");
    EXPECT_EQ(alert->message(), "修复了一些问题");
    EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{"更新"});
    EXPECT_EQ(alert->tag(), 19881231);
    EXPECT_EQ(app->updateURL, kUpdateURL);

    ASSERT_TRUE(alert->tapButtonWithTitle("更新"));
    EXPECT_EQ(UIApplication::sharedApplication().openedURLs(), std::vector<std::string>{kUpdateURL});
    EXPECT_EQ(app->window->alpha(), 0);
    EXPECT_EQ(app->window->frame(), CGRectMake(0, 320, 0, 0));
    // The exit is due exactly one second after the tap: nothing at 999 ms, then code 0 one
    // millisecond later.
    RunLoop::main().advance(999ms);
    EXPECT_FALSE(exitCode.has_value());
    RunLoop::main().advance(1ms);
    EXPECT_EQ(exitCode, 0);
}

TEST_F(VersionCheckTest, AnOptionalUpdateCanBeDeclinedOrTaken) {
    struct Case {
        const char* button;
        bool updates;
    };
    for (const Case& c : {Case{"取消", false}, Case{"更新", true}}) {
        SCOPED_TRACE(c.button);
        // Both buttons are tried in one test, so the alert, the application state and the exit
        // code of the first pass are cleared before the second. The exit handler is installed
        // again after reset().
        SystemAlert::removeAllShownAlerts();
        UIApplication::sharedApplication().reset();
        UIApplication::sharedApplication().setExitHandler([this](int code) { exitCode = code; });
        exitCode.reset();
        auto app = launchOffering(newerVersion(2));
        auto alert = SystemAlert::topAlert();
        EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"取消", "更新"}));
        EXPECT_EQ(alert->tag(), 19880219);

        ASSERT_TRUE(alert->tapButtonWithTitle(c.button));
        EXPECT_FALSE(alert->isVisible());
        // Moves to the moment at which a forced update exits, so a declined one is shown not to
        // exit late.
        RunLoop::main().advance(1s);
        EXPECT_EQ(UIApplication::sharedApplication().openedURLs().size(), c.updates ? 1u : 0u);
        EXPECT_EQ(exitCode.has_value(), c.updates);
        EXPECT_EQ(app->window->alpha(), c.updates ? 0 : 1);
    }
}

// Only the first list element counts, and it must be a dictionary with a status and a build above
// 49. A build code of "50" as text is offered, while 49 is not, since an equal build is not newer.
// A text in first place hides the valid entry behind it.
TEST_F(VersionCheckTest, OnlyANewerBuildInAWellFormedReplyIsOffered) {
    struct Case {
        const char* name;
        Value payload;
        bool offered;
    };
    // Changes a single key of an entry that would be offered, so a refusal can come only from that
    // key.
    auto with = [](const char* key, Value value) {
        Value newest = newerVersion(2);
        newest.set(key, std::move(value));
        return Value(Value::Array{newest});
    };
    Value withoutStatus = newerVersion(2);
    withoutStatus.remove("status");
    const std::vector<Case> cases = {
        {"a newer build", Value::Array{newerVersion(2)}, true},
        {"a newer build as text", with("buildCode", "50"), true},
        {"the bundle's own build", with("buildCode", 49), false},
        {"an older build", with("buildCode", 48), false},
        {"a withdrawn version", with("status", 0), false},
        {"no status", Value::Array{withoutStatus}, false},
        {"no build code", with("buildCode", Value()), false},
        {"no payload", Value(), false},
        {"a dictionary payload", newerVersion(2), false},
        {"an empty list", Value::Array{}, false},
        {"a text first", Value::Array{"50", newerVersion(2)}, false},
        {"a list first", Value::Array{Value(Value::Array{newerVersion(2)})}, false},
    };
    auto app = launch();
    for (const auto& c : cases) {
        // One launch serves all the cases, so an alert left from the case before would otherwise
        // pass for a new offer.
        SystemAlert::removeAllShownAlerts();
        app->offerUpdate(c.payload);
        EXPECT_EQ(SystemAlert::topAlert() != nullptr, c.offered) << c.name;
    }
}

}  // namespace
