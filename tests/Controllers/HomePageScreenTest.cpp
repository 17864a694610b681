/*
 * Launches the app with a stored session against a scripted school server and checks whether the
 * background sign-in leaves the home screen up or replaces it with the sign-in screen. signIn()
 * stores the session, a test may then spoil the password or break the service, and launch() starts
 * the renewal, which waitForTheSignIn() follows through the home model's command. Results are read
 * from the screens under the window, the keychain and the requests the server recorded. Further
 * tests cover a home screen made without a launch, which has no such command, and the bar items of
 * the tabs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Categories/Network/Sign.h"
#include "Controllers/HomePage/HomePageViewController.h"
#include "Controllers/Login/LoginViewController.h"
#include "Platform/Security/Keychain.h"
#include "support/HomeFixture.h"
#include "demo-school/SchoolScript.h"
#include "support/TextLists.h"

namespace {

// Launches of a device whose stored session is renewed in the background.
class HomePageScreenTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        markGuideSeen();
        // The account has to exist on the server before any launch, so that a refusal comes from
        // the password a test has stored and not from an unknown student.
        school.enrol(student);
    }

    // Null when the window's root is no navigation controller, when that is empty, or when its
    // first screen is of another class, as it is once the sign-in screen has taken over.
    std::shared_ptr<HomePageViewController> home() const {
        auto navigation =
            std::dynamic_pointer_cast<UINavigationController>(app->window->rootViewController());
        if (!navigation || navigation->viewControllers().empty()) return nullptr;
        return std::dynamic_pointer_cast<HomePageViewController>(navigation->viewControllers().front());
    }

    static bool hasOverlay(const std::shared_ptr<UIViewController>& screen) {
        return screen->view()->viewWithTag(KAVOHudUtils::kLoadingTag) != nullptr;
    }

    // Call it while the home screen is still up, since the command belongs to that screen's model.
    // It waits until the command reports that it is no longer running, then runs one more turn so
    // that work following the result is done before the caller checks.
    void waitForTheSignIn() {
        auto screen = home();
        ASSERT_TRUE(screen);
        ASSERT_TRUE(screen->viewModel()->autoLoginCommand);
        bool done = false;
        screen->viewModel()->autoLoginCommand->executing().subscribeNext(
            [&](bool running) { done = !running; });
        runUntil([&] { return done; });
        RunLoop::main().runOnce();
    }

    SchoolScript school{server};
    SchoolStudent student = SchoolScript::signedInStudent();
    std::shared_ptr<AppDelegate> app;
};

// A refused password costs one request and shows the server's message. A missing or undecryptable
// one leads to the same screen with no request and no message. In all three cases the password is
// removed, while the token, login name and user id stay.
TEST_F(HomePageScreenTest, RefusedOrUnreadableStoredCredentialsLeadToTheSignInScreen) {
    struct Case {
        const char* name;
        std::function<void()> storePassword;
        std::string message;
        size_t signInRequests;
    };
    const std::vector<Case> cases = {
        {"changed elsewhere", [] { EXPECT_TRUE(SessionKeychain::setPassword("an old password")); },
         SchoolScript::wrongPasswordMessage, 1},
        {"no stored password", [] { SessionKeychain::deletePassword(); }, "", 0},
        {"a password that does not decrypt",
         [] { EXPECT_TRUE(Keychain::setPassword("bm06NDNvO22ctUDjysEe", "KAVOStudentSession", "Password")); }, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        KAVOHudUtils::shareInstance().reset();
        // signIn() comes first because it stores a whole valid session; c.storePassword then
        // changes only the password in it.
        signIn({}, student.loginName, student.password);
        c.storePassword();

        app = launch();
        runUntil(
            [&] { return screenClasses(app->window->rootViewController()) == Texts{"LoginViewController"}; });
        RunLoop::main().runOnce();

        EXPECT_EQ(shownMessage(), c.message);
        auto navigation =
            std::dynamic_pointer_cast<UINavigationController>(app->window->rootViewController());
        auto screen = std::dynamic_pointer_cast<LoginViewController>(navigation->viewControllers().front());
        ASSERT_TRUE(screen);
        // Shown once: the message is gone from the sign-in screen.
        EXPECT_EQ(screen->viewModel()->loginMessage, "");
        EXPECT_FALSE(hasOverlay(screen));
        EXPECT_EQ(SessionKeychain::password(), std::nullopt);
        EXPECT_EQ(SessionKeychain::accessToken(), "at-20001-secret");
        EXPECT_EQ(SessionKeychain::rawLogin(), student.loginName);
        EXPECT_EQ(SessionKeychain::userId(), kUserId);
        size_t checks = 0;
        // Each comparison adds 0 or 1, so checks counts the sign-in requests of this case, the
        // list having been cleared at its start.
        for (const auto& request : server.requests()) checks += request.operation() == "CheckLoginV3App";
        EXPECT_EQ(checks, c.signInRequests);
        // Empties the account table so that the next case's signIn() does not meet this one's
        // record.
        save([](Context& context) { AccountRecord::truncateAll(context); });
    }
}

// No answer is not a refusal: the home screen stays, no message is shown, and the stored password
// must still decrypt to the student's own.
TEST_F(HomePageScreenTest, WithoutAnAnswerTheHomeScreenStaysAndTheOverlayGoes) {
    signIn({}, student.loginName, student.password);
    school.breakService(SchoolScript::accountPath);

    app = launch();
    ASSERT_TRUE(home());
    // Read before the run loop gets another turn, while the sign-in is still under way.
    EXPECT_TRUE(hasOverlay(home()));
    waitForTheSignIn();

    EXPECT_EQ(screenClasses(app->window->rootViewController()), Texts{"HomePageViewController"});
    EXPECT_FALSE(hasOverlay(home()));
    EXPECT_EQ(shownMessage(), "");
    EXPECT_EQ(Sign::AES256Decrypt(SessionKeychain::password().value_or("")), student.password);
}

TEST_F(HomePageScreenTest, ASignInThatSucceedsKeepsTheHomeScreen) {
    signIn({}, student.loginName, student.password);
    app = launch();
    waitForTheSignIn();
    EXPECT_EQ(screenClasses(app->window->rootViewController()), Texts{"HomePageViewController"});
    EXPECT_FALSE(hasOverlay(home()));
    // The home screen also stays when no answer comes, so the log line is what proves that the
    // sign-in succeeded.
    EXPECT_NE(std::find(logLines.begin(), logLines.end(), "login success"), logLines.end());
}

// The model is built directly after signIn(), without a launch, so it has no command to run. Its
// three tab models must exist all the same, and no sign-in request may reach the server.
TEST_F(HomePageScreenTest, AHomeScreenMadeAfterASignInNeverSignsInAgain) {
    signIn({}, student.loginName, student.password);
    auto services = std::make_shared<KAVOViewModelServicesImpl>();
    auto model = create<HomePageViewModel>(services);
    EXPECT_EQ(model->autoLoginCommand, nullptr);
    ASSERT_TRUE(model->studyViewModel && model->calendarViewModel && model->myViewModel);
    auto delegate = installDelegate(std::make_shared<HomePageViewController>(model));
    RunLoop::main().runOnce();
    auto navigation =
        std::dynamic_pointer_cast<UINavigationController>(delegate->window->rootViewController());
    EXPECT_FALSE(hasOverlay(navigation->viewControllers().front()));
    for (const auto& request : server.requests()) EXPECT_NE(request.operation(), "CheckLoginV3App");
}

TEST_F(HomePageScreenTest, TheBarItemsFollowTheSelectedTab) {
    signIn({}, student.loginName, student.password);
    app = launch();
    waitForTheSignIn();
    auto screen = home();
    const auto& item = screen->navigationItem();
    struct Step {
        size_t tab;
        std::string title;
        UIBarButtonItemPtr left;
        std::shared_ptr<UIView> rightView;
    };
    auto calendar = screen->calendarViewController;
    auto plus = screen->studyViewController->flatPlainButton;
    ASSERT_TRUE(plus);
    EXPECT_EQ(item->title(), "学习");
    EXPECT_EQ(item->rightBarButtonItem()->customView(), plus);
    // Tab 2 has no items, so both sides must be cleared after the calendar's. The return to tab 0
    // then has to put the plus button back, which the checks above saw only in its initial state.
    const std::vector<Step> steps = {
        {1, "课表", calendar->leftBarButtonItem, calendar->rightBarButtonItem->customView()},
        {2, "我", nullptr, nullptr},
        {0, "学习", nullptr, plus},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.title);
        screen->selectTabByUser(step.tab);
        EXPECT_EQ(screen->selectedIndex(), step.tab);
        EXPECT_EQ(item->title(), step.title);
        EXPECT_EQ(item->leftBarButtonItem(), step.left);
        auto right = item->rightBarButtonItem();
        // A missing right item counts as a null view, which is what tab 2 expects.
        EXPECT_EQ(right ? right->customView() : nullptr, step.rightView);
    }
    const auto& tabs = screen->tabBar()->items();
    // Fatal, because the lines below index up to tabs[2].
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_EQ(tabs[1]->title(), "课表");
    EXPECT_EQ(tabs[1]->image()->name(), "StudyKeBiao");
    EXPECT_EQ(tabs[1]->selectedImage()->name(), "calendar_sel");
    EXPECT_EQ(tabs[2]->selectedImage()->name(), "Mine");
}

}  // namespace
