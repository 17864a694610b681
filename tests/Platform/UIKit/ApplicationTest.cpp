/*
 * Drives the shared UIApplication and a UIWebView through the events a device would send, then
 * checks what they recorded and what their delegates heard. Handlers given by a test take the
 * place of the outside world: opening a URL, ending the process, loading a page, running a script.
 * Answers that a device gives later wait on RunLoop::main(), so a test turns the loop with runOnce
 * or advance before it looks for them. The application is one shared object, and checks on its
 * whole lists count on those lists being empty when a test starts.
 */
#include <gtest/gtest.h>

#include "Platform/Foundation/FileIO.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/UIKit/InstalledAppSchemes.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIWebView.h"
#include "Platform/UIKit/UIWindow.h"
#include "UIKitTestSupport.h"
#include "demo-school/TemporaryDirectory.h"

using namespace std::chrono_literals;

class ApplicationTest : public UIKitTest {};

TEST_F(ApplicationTest, OpeningURLsIsRecordedAndAnsweredAsTestsSay) {
    auto& app = UIApplication::sharedApplication();
    EXPECT_TRUE(app.openURL("https://example.com/app.ipa"));
    EXPECT_FALSE(app.canOpenURL("no scheme"));

    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The handler's result becomes openURL's answer.
    app.setURLOpenHandler([](const std::string& url) { return url.rfind("tel:", 0) == 0; });
    EXPECT_FALSE(app.openURL("weixin://"));
    EXPECT_TRUE(app.openURL("tel:4008001234"));
    EXPECT_EQ(app.openedURLs(),
              (std::vector<std::string>{"https://example.com/app.ipa", "weixin://", "tel:4008001234"}));

    app.reset();
    EXPECT_TRUE(app.openedURLs().empty());
}

TEST_F(ApplicationTest, WithoutAHandlerTheSystemsSchemesAndTheAppsListedInTheDataDirectoryOpen) {
    TemporaryDirectory directory;
    // The data root is global, so the old one is kept here and put back at the end; otherwise
    // later code would look in the temporary directory.
    std::filesystem::path previousRoot = FileLocations::dataRoot();
    FileLocations::setDataRoot(directory.path());
    // Each URL has two expected answers, before and after the list of installed apps is written.
    // "kavostudent" is in no list and stays refused, and the last two rows have no scheme name to
    // look up.
    struct Case {
        const char* url;
        bool withoutList;
        bool listed;
    } cases[] = {
        {"https://example.com/app.ipa", true, true},
        {"tel://4008001234", true, true},
        {"mailto://kavo@example.com", true, true},
        {"weixin://", false, true},
        {"KavoTeacher://open", false, true},
        {"kavostudent://", false, false},
        {"no scheme", false, false},
        {"://", false, false},
    };
    auto& app = UIApplication::sharedApplication();
    // Taking a pointer to a member lets one loop check either column of the table. canOpenURL and
    // openURL must agree for each URL.
    auto answers = [&](bool Case::*expected) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.url);
            EXPECT_EQ(app.canOpenURL(c.url), c.*expected);
            EXPECT_EQ(app.openURL(c.url), c.*expected);
        }
    };

    // This pass has to come before the file is written. Running the second pass on the same
    // application also shows that an answer from the first is not kept.
    answers(&Case::withoutList);
    ASSERT_TRUE(writeFileAtomically(InstalledAppSchemes::file(),
                                    "# the phone's other apps\nweixin\n  kavoteacher://  \r\n\n"));
    answers(&Case::listed);

    FileLocations::setDataRoot(previousRoot);
}

TEST_F(ApplicationTest, ExitGoesThroughTheHookAfterAWindowFade) {
    auto& app = UIApplication::sharedApplication();
    int exitCode = -1;
    // Without this hook exit would be free to end the process, and the test run with it. The
    // starting value of -1 shows that the hook has not run yet.
    app.setExitHandler([&](int code) { exitCode = code; });
    auto window = std::make_shared<UIWindow>();
    window->makeKeyAndVisible();

    UIView::animateWithDuration(
        1.0,
        [&] {
            window->setAlpha(0);
            // The new y is the window's width, read before the frame changes, so the window
            // shrinks to nothing at (0, 320).
            window->setFrame(CGRectMake(0, window->bounds().size.width, 0, 0));
        },
        [&](bool) { app.exit(0); });
    // The animated values are in place as soon as animateWithDuration returns; only the completion
    // block waits for the duration.
    EXPECT_EQ(window->alpha(), 0);
    EXPECT_EQ(window->frame(), CGRectMake(0, 320, 0, 0));
    // The animation lasts 1.0 s, so after 999 ms the completion must still be pending, and one
    // more millisecond makes it run.
    RunLoop::main().advance(999ms);
    EXPECT_EQ(exitCode, -1);
    RunLoop::main().advance(1ms);
    EXPECT_EQ(exitCode, 0);
}

TEST_F(ApplicationTest, LifecycleAndNotificationRegistrationReachTheDelegate) {
    // Logs the callbacks in order, and also takes part: launching asks for notification settings,
    // and their confirmation asks for remote notifications.
    struct Delegate : UIApplicationDelegate {
        std::vector<std::string> calls;
        bool applicationDidFinishLaunchingWithOptions(UIApplication& app, const Value& options) override {
            calls.push_back("launch " + options["from"].string());
            app.registerUserNotificationSettings(
                {UIUserNotificationTypeBadge | UIUserNotificationTypeSound | UIUserNotificationTypeAlert});
            return true;
        }
        void applicationDidRegisterUserNotificationSettings(
            UIApplication& app, const UIUserNotificationSettings& settings) override {
            calls.push_back("settings " + std::to_string(settings.types));
            app.registerForRemoteNotifications();
        }
        void applicationDidBecomeActive(UIApplication&) override { calls.push_back("active"); }
        void applicationWillResignActive(UIApplication&) override { calls.push_back("resign"); }
        void applicationDidEnterBackground(UIApplication& app) override {
            calls.push_back("background");
            app.setApplicationIconBadgeNumber(0);
        }
        void applicationDidRegisterForRemoteNotificationsWithDeviceToken(
            UIApplication&, const std::vector<uint8_t>& token) override {
            calls.push_back("token " + std::to_string(token.size()));
        }
    };
    auto& app = UIApplication::sharedApplication();
    auto delegate = std::make_shared<Delegate>();
    EXPECT_TRUE(app.launch(delegate, Value::Dictionary{{"from", "push"}}));
    EXPECT_EQ(app.applicationState(), UIApplicationState::Active);
    // No "settings" entry yet: the confirmation is queued during launch and needs a turn of the
    // run loop, so "active" comes first.
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"launch push", "active"}));
    EXPECT_EQ(app.remoteNotificationRegistrations(), 0) << "the device confirms the settings later";

    RunLoop::main().runOnce();
    // 7 is badge 1, sound 2 and alert 4 combined, the three types asked for at launch.
    EXPECT_EQ(delegate->calls.back(), "settings 7");
    EXPECT_EQ(app.remoteNotificationRegistrations(), 1);
    app.simulateDeviceToken({1, 2, 3});
    EXPECT_EQ(delegate->calls.back(), "token 3");

    // The badge is set to 4 so that the 0 found below can only come from the delegate's background
    // callback.
    app.setApplicationIconBadgeNumber(4);
    app.simulateEnterBackground();
    EXPECT_EQ(app.applicationState(), UIApplicationState::Background);
    EXPECT_EQ(app.applicationIconBadgeNumber(), 0);
    app.simulateEnterForeground();
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"launch push", "active", "settings 7", "token 3",
                                                         "resign", "background", "active"}));

    AudioServicesPlaySystemSound(4095);
    AudioServicesPlaySystemSound(1007);
    EXPECT_EQ(app.playedSystemSounds(), (std::vector<unsigned>{4095, 1007}));
}

TEST_F(ApplicationTest, WebViewRecordsLoadsScriptsAndPlacesCalls) {
    struct Delegate : UIWebViewDelegate {
        std::vector<std::string> calls;
        bool webViewShouldStartLoadWithRequest(UIWebView&, const URLRequest& request,
                                               UIWebViewNavigationType type) override {
            calls.push_back("should " + request.url +
                            (type == UIWebViewNavigationType::LinkClicked ? " link" : ""));
            // Refusing a load ends it there: the log shows the "should" entry for the bridge URL
            // with no "start" after it.
            return request.scheme() != "bridge";
        }
        void webViewDidStartLoad(UIWebView&) override { calls.push_back("start"); }
        void webViewDidFinishLoad(UIWebView&) override { calls.push_back("finish"); }
        void webViewDidFailLoadWithError(UIWebView&, const std::string& error) override {
            calls.push_back("fail " + error);
        }
    };
    auto web = std::make_shared<UIWebView>(CGRectMake(0, 0, 320, 568));
    auto delegate = std::make_shared<Delegate>();
    web->setDelegate(delegate);
    // An empty result means the page loaded; any other text is the error handed to the delegate,
    // as in "fail no network".
    web->setLoadHandler(
        [](const URLRequest& r) { return r.url.find("offline") != std::string::npos ? "no network" : ""; });
    web->setScriptHandler([](const std::string& script) { return script == "document.title" ? "关于" : ""; });

    web->loadRequest(URLRequest("file:///bundle/about.html"));
    EXPECT_TRUE(web->isLoading());
    RunLoop::main().runOnce();
    // Both loads are requested before the loop turns. The delegate is asked about each, but only
    // the second starts, so the offline address causes no failure here.
    web->loadRequest(URLRequest("https://offline.example.com/"));
    web->loadRequest(URLRequest("https://example.com/"));
    RunLoop::main().runOnce();
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"should file:///bundle/about.html", "start",
                                                         "finish", "should https://offline.example.com/",
                                                         "should https://example.com/", "start", "finish"}))
        << "a newer load replaces one not yet started";

    delegate->calls.clear();
    web->simulatePageNavigation(URLRequest("bridge://message"), UIWebViewNavigationType::LinkClicked);
    web->loadRequest(URLRequest("https://offline.example.com/"));
    RunLoop::main().runOnce();
    EXPECT_EQ(delegate->calls,
              (std::vector<std::string>{"should bridge://message link", "should https://offline.example.com/",
                                        "start", "fail no network"}));

    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "关于");
    EXPECT_EQ(web->evaluatedScripts(), (std::vector<std::string>{"document.title"}));

    // A "tel:" address is handed to the application instead of being loaded, so the web view is
    // not left loading. It needs no delegate for this.
    auto phone = std::make_shared<UIWebView>(CGRectZero);
    phone->loadRequest(URLRequest("tel:4008001234"));
    EXPECT_EQ(UIApplication::sharedApplication().openedURLs(), (std::vector<std::string>{"tel:4008001234"}));
    EXPECT_FALSE(phone->isLoading());
}
