/*
 * Launches the app and checks what the launch does: the order of its calls to outside services,
 * the screen the window shows first, and how later system events such as a push token or a
 * termination are handled. A test puts stored settings, a session or files in place, calls
 * launch(), and then reads the effects back from shared objects such as CallRecorder,
 * UIApplication and ChatClient. Since launch() acts on whatever it finds, that state has to be set
 * beforehand. The choice of first screen is driven by a table of guide and session states run
 * through one parameterized test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Controllers/GuidePage/GuidePageViewController.h"
#include "Models/SessionKeychain.h"
#include "Platform/Components/CallRecorder.h"
#include "Platform/CoreData/CoreDataStack.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Location/LocationManager.h"
#include "Platform/UIKit/UIScreen.h"
#include "Utils/Chat/RongIMDataSource.h"
#include "Views/GraffitiBoard/ImageManger.h"
#include "support/ComponentReset.h"
#include "support/ShellFixture.h"
#include "support/TextLists.h"

namespace {

class LaunchTest : public ShellFixture {};

// The chat data source registers itself once per process, when it is first made, so whether
// those calls fall into a launch depends on the tests that ran before.
Texts launchCalls() {
    // Filters its own copy, so the recorder keeps the full log for the argument lookups that
    // follow.
    Texts labels = CallRecorder::shared().labels();
    std::erase_if(labels, [](const std::string& label) {
        return label == "Chat.setGroupInfoDataSource" || label == "Chat.setGroupMemberInfoDataSource" ||
               label == "Chat.setReceiveMessageDelegate";
    });
    return labels;
}

TEST_F(LaunchTest, StartsEveryServiceInOrderThenShowsTheFirstScreen) {
    // With the guide marked as seen and no session stored, the window shows the sign-in screen
    // directly, which is what the last expected entry relies on.
    markGuideSeen();
    // Made once per process, whichever test comes first; its own registrations are tested with it.
    RongIMDataSource::shareInstance();
    // Clearing comes after shareInstance() and right before launch(), so the exact comparison
    // below starts with the launch's own calls.
    CallRecorder::shared().clear();
    auto app = launch();

    // Order and repeats both count in the comparison, so a service call added to, moved in or
    // dropped from the launch path needs the same change here.
    Texts expected = {
        "Chat.setLocalNotificationPoster",
        "HotPatch.startWithAppKey",
        "Audio.setCategory",
        "Audio.setActive",
        "Audio.beginReceivingRemoteControlEvents",
        "Sharing.registerApp",
        "Sharing.connectWeChat",
        "Sharing.connectQQ",
        "Sharing.setupWeChat",
        "WeChat.registerApp",
        "Sharing.setupQQ",
        "QQ.registerApp",
        "Analytics.startWithAppKey",
        "Analytics.setAppVersion",
        "Chat.initWithAppKey",
        "Chat.registerMessageType",
        "Chat.registerMessageType",
        "Chat.registerMessageType",
        "Chat.setRelayURL",
        "Chat.setConnectionStatusDelegate",
        "Chat.setGlobalConversationPortraitSize",
        "Chat.setUserInfoDataSource",
        "Location.setDelegate",
        "Location.setDesiredAccuracy",
        "Location.setDistanceFilter",
        "Location.requestAlwaysAuthorization",
        "Location.setAllowsBackgroundLocationUpdates",
        "Location.startUpdatingLocation",
        "Chat.loadLocationMessageType",
        "Chat.recordLaunchOptions",
        "Chat.addMessageObserver",
        // The window shows the sign-in screen.
        "Analytics.beginLogPageView",
    };
    EXPECT_EQ(launchCalls(), expected);

    auto& recorder = CallRecorder::shared();
    // The labels above carry no arguments, so the three equal registerMessageType entries are told
    // apart here by their object names, collected in call order.
    Texts messageTypes;
    for (const auto& call : recorder.calls("Chat")) {
        if (call.name == "registerMessageType") messageTypes.push_back(call.arguments["objectName"].string());
    }
    EXPECT_EQ(messageTypes, (Texts{"KM:commentMsg", "UT:Recommend", "KM:SysUpdateMsg"}));
    Value analytics = recorder.lastArguments("Analytics.startWithAppKey");
    EXPECT_EQ(analytics["channelId"].string(), "InternalServer");
    EXPECT_EQ(analytics["reportPolicy"].integer(), 1);
    EXPECT_EQ(recorder.lastArguments("Analytics.setAppVersion")["version"].string(), "4.9");
    EXPECT_EQ(recorder.lastArguments("Analytics.beginLogPageView")["pageName"].string(),
              "LoginViewController");
    EXPECT_EQ(recorder.lastArguments("Location.setDistanceFilter")["metres"].number(), 100);

    EXPECT_TRUE(CoreDataStack::isOpen());
    EXPECT_EQ(CoreDataStack::storePath().filename(), "KAVO49.sqlite");
    auto& application = UIApplication::sharedApplication();
    // ASSERT rather than EXPECT, because the next line indexes element 0 and must not run on an
    // empty list.
    ASSERT_EQ(application.registeredNotificationSettings().size(), 1u);
    EXPECT_EQ(application.registeredNotificationSettings()[0].types, 7u);
    EXPECT_EQ(application.statusBarStyle(), UIStatusBarStyle::LightContent);
    // Stops the test on a null window before the lines below dereference it.
    ASSERT_TRUE(app->window);
    EXPECT_TRUE(app->window->isKeyWindow());
    EXPECT_EQ(app->navigationControllerStack->navigationControllers().size(), 1u);
    // With no guide in the way, the window's root is the same object as the controller on top of
    // the navigation stack.
    EXPECT_EQ(app->window->rootViewController(), app->navigationControllerStack->topNavigationController());

    // The device confirms the notification settings; the app then asks for a push token.
    runUntil([&] { return application.remoteNotificationRegistrations() == 1; });
}

// Runs three launches in one test. A 320 by 568 screen at scale 2 gives 46 by 46 portraits, and
// 414 by 736 at scale 3 gives 56 by 56. The last case repeats the first screen with location off,
// so a difference between those two comes from the location setting alone.
TEST_F(LaunchTest, TakesLargerChatPortraitsOnTheLargestScreenAndNoLocationWhenItIsOff) {
    struct Case {
        const char* name;
        CGSize screen;
        CGFloat scale;
        bool locationServices;
        ChatPortraitSize portrait;
    };
    const std::vector<Case> cases = {
        {"a 4-inch phone with location", {320, 568}, 2, true, {46, 46}},
        {"the largest phone", {414, 736}, 3, true, {56, 56}},
        {"location services off", {320, 568}, 2, false, {46, 46}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case expects no Location calls although the earlier ones made some, so the log
        // has to start afresh for each case. The screen and location settings follow the reset and
        // precede launch(), which depends on them.
        resetComponents();
        UIScreen::mainScreen().setSize(c.screen);
        UIScreen::mainScreen().setScale(c.scale);
        LocationManager::setLocationServicesEnabled(c.locationServices);
        auto app = launch();
        EXPECT_EQ(ChatClient::shared().globalConversationPortraitSize(), c.portrait);
        // With location off the manager is not created at all, and so not even a setDelegate call
        // may show up in the log.
        EXPECT_EQ(app->locationManager != nullptr, c.locationServices);
        EXPECT_EQ(CallRecorder::shared().calls("Location").empty(), !c.locationServices);
        EXPECT_TRUE(ChatClient::shared().isMessageTypeRegistered("KM:SysUpdateMsg"));
    }
}

// One stored state before the launch and the result it should lead to. The userId "none" is a
// marker: no session is stored and the three flags after it go unused. In firstScreen stands the
// screen on the navigation stack, which is not the visible one when guide is true.
struct FirstScreenCase {
    const char* name;
    bool guideSeen;
    std::string userId;
    bool accountRow;
    bool accessToken;
    bool rawLogin;
    bool guide;
    std::string firstScreen;
};

// GoogleTest finds this overload through the namespace of FirstScreenCase and prints the case name
// in place of the struct's raw bytes.
void PrintTo(const FirstScreenCase& c, std::ostream* os) {
    *os << c.name;
}

// TEST_P needs a Test base, which comes through ShellFixture, and the parameter interface. Using
// TestWithParam here would bring in a second Test base.
class FirstScreenTest : public ShellFixture, public ::testing::WithParamInterface<FirstScreenCase> {};

// The guide and the session are decided separately. The session picks the screen on the navigation
// stack, and the guide only changes what the window shows. In NewBundleVersionWithSession, for
// example, the window's root is the guide while HomePageViewController is already stacked behind
// it.
TEST_P(FirstScreenTest, FollowsTheGuideVersionAndTheStoredSession) {
    const auto& c = GetParam();
    if (c.guideSeen) markGuideSeen();
    if (c.userId != "none") storeSession(c.userId, c.accountRow, c.accessToken, c.rawLogin);

    auto app = launch();

    // This also holds for the cases that skip markGuideSeen(), so the launch itself has to store
    // the bundle version.
    EXPECT_EQ(UserDefaults::standard().stringForKey("kavoVersion"),
              Bundle::main().stringForInfoDictionaryKey("CFBundleVersion"));
    auto root = app->window->rootViewController();
    auto stacked = app->navigationControllerStack->topNavigationController();
    EXPECT_EQ(screenClasses(stacked), Texts{c.firstScreen});
    if (c.guide) {
        // The first screen waits unseen on the stack.
        EXPECT_EQ(root->className(), "GuidePageViewController");
        // The app refers to its view model weakly, so lock() gives an object only while something
        // else still owns it after the launch.
        EXPECT_EQ(app->viewModel.lock()->className(), "GuidePageViewModel");
        EXPECT_EQ(app->viewModel.lock()->params()["enablePushButton"].string(), "1");
        return;
    }
    // Without the guide, the window shows the stacked controller itself.
    EXPECT_EQ(root, stacked);
    if (c.firstScreen == "HomePageViewController") {
        EXPECT_EQ(app->viewModel.lock()->className(), "HomePageViewModel");
        // The home page receives the bare text "1" as its parameters, whereas the guide receives a
        // dictionary.
        EXPECT_EQ(app->viewModel.lock()->params(), Value("1"));
    }
}

// FullSession is the baseline. NoLoginName, NoAccountRow and NoAccessToken each take one part away
// from it and end at the sign-in screen, so the home page needs all three parts together. The
// names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Launches, FirstScreenTest,
    ::testing::Values(
        FirstScreenCase{"FirstLaunch", false, "none", false, false, false, true, "LoginViewController"},
        FirstScreenCase{"NewBundleVersionWithSession", false, "u1", true, true, true, true,
                        "HomePageViewController"},
        FirstScreenCase{"FullSession", true, "u1", true, true, true, false, "HomePageViewController"},
        FirstScreenCase{"NoSession", true, "none", false, false, false, false, "LoginViewController"},
        FirstScreenCase{"NoLoginName", true, "u1", true, true, false, false, "LoginViewController"},
        FirstScreenCase{"NoAccountRow", true, "u1", false, true, true, false, "LoginViewController"},
        FirstScreenCase{"NoAccessToken", true, "u1", true, false, true, false, "LoginViewController"},
        FirstScreenCase{"EmptyUserId", true, "", true, true, true, false, "LoginViewController"}),
    [](const auto& info) { return std::string(info.param.name); });

// Starts with neither a seen guide nor a session. After the tap, the stack must hold exactly one
// navigation controller, and it must be the window's root, so nothing is left stacked beneath the
// sign-in screen.
TEST_F(LaunchTest, TheGuideLeadsToANewSignInScreen) {
    auto app = launch();
    // The cast gives null if the window shows anything but the guide, and the assertion then stops
    // the test before the tap.
    auto guide = std::dynamic_pointer_cast<GuidePageViewController>(app->window->rootViewController());
    ASSERT_TRUE(guide);
    guide->enterButton()->tap();
    auto root = app->window->rootViewController();
    EXPECT_EQ(screenClasses(root), Texts{"LoginViewController"});
    EXPECT_EQ(
        app->navigationControllerStack->navigationControllers(),
        std::vector<UINavigationControllerPtr>{std::dynamic_pointer_cast<UINavigationController>(root)});
}

// Each byte becomes two lower-case digits with nothing between them. The first byte, 0x0a, shows
// that a leading zero is kept: "0a", not "a".
TEST_F(LaunchTest, HandsTheDeviceTokenOverAsBareHexDigits) {
    auto app = launch();
    UIApplication::sharedApplication().simulateDeviceToken({0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f, 0x60, 0xff});
    EXPECT_EQ(ChatClient::shared().deviceToken(), "0a1b2c3d4e5f60ff");
}

// The sounds are compared as a list, so their order matters as well as their values. The chat
// client must be handed the notification that arrived, not merely some notification.
TEST_F(LaunchTest, ALocalNotificationVibratesThenSounds) {
    auto app = launch();
    auto notification = std::make_shared<UILocalNotification>();
    UIApplication::sharedApplication().simulateLocalNotification(notification);
    EXPECT_EQ(UIApplication::sharedApplication().playedSystemSounds(), (std::vector<unsigned>{4095, 1007}));
    EXPECT_EQ(
        CallRecorder::shared().lastArguments("Chat.recordLocalNotificationEvent")["notification"].object(),
        notification);
}

TEST_F(LaunchTest, TheDrawingBoardsLeftSnapshotsAreRemoved) {
    const std::filesystem::path folder = ImageManger::cachesFolder();
    std::filesystem::create_directories(folder);
    // Each temporary stream closes at the end of its statement, so the files are complete on disk
    // before the launch. The third name shows that the removal is not limited to purely numeric
    // names.
    for (const char* name : {"0.png", "1.png", "C0FFEE-0.png"}) std::ofstream(folder / name) << "snapshot";
    auto app = launch();
    // is_empty() throws if the path does not exist, so the folder itself has to survive the
    // clean-up.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// The app object stays in scope, so the store is closed by the termination event and not by the
// delegate being destroyed.
TEST_F(LaunchTest, TerminationClosesTheStore) {
    auto app = launch();
    UIApplication::sharedApplication().simulateTerminate();
    EXPECT_FALSE(CoreDataStack::isOpen());
}

}  // namespace
