/*
 * Exercises the user-centre tab, the settings with sign-out, the guide pages and the sibling-app
 * list inside an installed app delegate. Most tests sign an account in first, then put a screen at
 * the root of the navigation stack, wait until it has appeared, and act on it by its visible text.
 * Results are read from the screen's row data, the described screen, the navigation stack, the
 * keychain and the account records. The waits matter, since screens appear and leave over several
 * turns of the run loop.
 */
#include <chrono>

#include "Controllers/GuidePage/GuidePageViewController.h"
#include "Controllers/Login/LoginViewController.h"
#include "Controllers/My/MyViewController.h"
#include "Controllers/MyAppStore/MyAppStoreViewController.h"
#include "Controllers/Settings/SettingsViewController.h"
#include "Platform/Components/CallRecorder.h"
#include "Platform/UIKit/ListActions.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/UIWindow.h"
#include "View-Models/MyTeachers/MyTeachersViewModel.h"
#include "Views/MyAppStoreCell.h"
#include "support/HomeFixture.h"

using namespace std::chrono_literals;

namespace {

using Sections = std::vector<std::vector<MyViewController::Row>>;

// Skips section 0, which holds the user's own row, and takes the title at index 1 of every other
// row. Section borders are lost in the flat list, so the tests check the number of sections
// separately.
std::vector<std::string> rowTitles(const Sections& sections) {
    std::vector<std::string> titles;
    for (size_t s = 1; s < sections.size(); ++s) {
        for (const auto& row : sections[s]) titles.push_back(row[1]);
    }
    return titles;
}

}  // namespace

// The "我" tab and the settings on a signed-in device, through the real services object,
// navigation stack and router.
class UserCentreTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        // Screens in these tests are made with this delegate's services, so their navigation lands
        // in its window.
        app = installDelegate(nullptr);
    }

    // Replaces the whole stack without animation and returns once the tab has appeared, when its
    // rows can be read. Callers keep the returned screen to see how its rows change later.
    std::shared_ptr<MyViewController> showMyTab() {
        auto screen = std::make_shared<MyViewController>(create<MyViewModel>(app->services));
        navigation()->setViewControllers({screen}, false);
        runUntil([&] { return screen->appearanceState() == UIViewController::AppearanceState::Appeared; });
        return screen;
    }

    UINavigationControllerPtr navigation() const {
        return app->navigationControllerStack->topNavigationController();
    }

    // Names the screen the user sees: a presented controller wins over the root. Needs a root in
    // the window. The result is empty when what is shown is not a navigation controller or holds
    // no screen.
    std::string topScreen() const {
        auto root = app->window->rootViewController();
        auto presented = root->presentedViewController();
        auto shown = std::dynamic_pointer_cast<UINavigationController>(presented ? presented : root);
        return shown && shown->topViewController() ? shown->topViewController()->className() : "";
    }

    std::shared_ptr<AppDelegate> app;
};

TEST_F(UserCentreTest, ABoundStudentSeesFiveSectionsWithTheirNameAndCode) {
    signIn({.type = 1, .schoolId = 12, .code = "S2016001"});
    // The sign-in details given above carry no student name, so it is written straight into the
    // account's row before the tab reads it.
    save([](Context& context) {
        AccountRecord::findFirstByAttribute("userId", kUserId, context)->studentName = "王小明";
    });
    auto my = showMyTab();
    ASSERT_EQ(my->dataArr.size(), 5u);
    // A row holds the title at index 1 and the detail at index 2; for the user's own row these are
    // the name and the student code.
    EXPECT_EQ(my->dataArr[0][0], (MyViewController::Row{"", "王小明", "学号：S2016001"}));
    EXPECT_EQ(rowTitles(my->dataArr),
              (std::vector<std::string>{"我的班级", "我的订阅", "我的老师", "我的同学", "我的收藏",
                                        "我的订单", "我的应用", "设置"}));
    std::string shown = ScreenInspector::describeScreen();
    EXPECT_NE(shown.find("label \"学号：S2016001\""), std::string::npos) << shown;
}

// Without a bound code the login name stands in for the student name, and the class, teachers,
// classmates and orders rows are gone: eight titles become four, and five sections become four.
TEST_F(UserCentreTest, AnAccountWithoutACodeSeesItsEmailNameAndFourSectionsUntilItBinds) {
    signIn({.type = 5, .schoolId = 0, .code = "GUEST"}, "xiao.ming@example.com");
    auto my = showMyTab();
    ASSERT_EQ(my->dataArr.size(), 4u);
    EXPECT_EQ(my->dataArr[0][0][1], "xiao.ming@example.com");
    EXPECT_EQ(rowTitles(my->dataArr), (std::vector<std::string>{"我的订阅", "我的收藏", "我的应用", "设置"}));
    auto header = my->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
    ASSERT_TRUE(header);
    // The detail label holds a single space; the notice about the missing code is a separate image
    // and label, checked below.
    EXPECT_EQ(header->detailTextLabel()->text(), " ");
    std::string shown = ScreenInspector::describeScreen();
    EXPECT_NE(shown.find("image \"tanhao\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("label \"未绑定学号\""), std::string::npos) << shown;

    ASSERT_TRUE(ScreenInspector::pickRowShowing("我的收藏"));
    // Two controllers means the tab plus the page pushed over it.
    runUntil([&] { return navigation()->viewControllers().size() == 2; });
    EXPECT_EQ(topScreen(), "MyCollectionViewController");

    // A binding made meanwhile shows when the tab appears again.
    save([](Context& context) {
        auto row = AccountRecord::findFirstByAttribute("userId", kUserId, context);
        row->type = 1;
        row->code = "S2016001";
        row->studentName = "王小明";
    });
    // Going back shows the same tab object again, so the step from four to five sections proves
    // that it reads the account anew on appearing. Changing the type, code and name was enough for
    // that.
    ASSERT_TRUE(ScreenInspector::goBack());
    runUntil([&] { return my->appearanceState() == UIViewController::AppearanceState::Appeared; });
    EXPECT_EQ(my->dataArr.size(), 5u);
    EXPECT_EQ(my->dataArr[0][0][2], "学号：S2016001");
}

TEST_F(UserCentreTest, TheTeachersOpenFromTheUserCentre) {
    signIn({.type = 1, .schoolId = 12, .code = "S2016001"});
    showMyTab();
    ASSERT_TRUE(ScreenInspector::pickRowShowing("我的老师"));
    runUntil([&] { return navigation()->viewControllers().size() == 2; });
    auto teachers = std::dynamic_pointer_cast<KAVOViewController>(navigation()->topViewController());
    ASSERT_TRUE(teachers);
    EXPECT_EQ(std::static_pointer_cast<MyTeachersViewModel>(teachers->viewModel())->resource, "1");
}

TEST_F(UserCentreTest, SignOutAsksFirstThenKeepsTheNameIdAndRowsButNoSecrets) {
    signIn({.type = 1, .schoolId = 12, .code = "S2016001"}, "13812345678");
    // Stored by hand so that its absence after the sign-out means something.
    SessionKeychain::setRongToken("rong-token");
    auto settings = std::make_shared<SettingsViewController>(create<SettingsViewModel>(app->services));
    navigation()->setViewControllers({settings}, false);
    runUntil([&] { return settings->appearanceState() == UIViewController::AppearanceState::Appeared; });
    std::string shown = ScreenInspector::describeScreen();
    // The match spans two lines of the description, so it also checks that the version stands
    // directly below its title at that indent.
    EXPECT_NE(shown.find("label \"关于卡沃课\"\n    label \"4.9\""), std::string::npos) << shown;

    ASSERT_TRUE(ScreenInspector::tapText("退出登录"));
    runUntil([] { return ScreenInspector::visibleAlert() != nullptr; });
    ASSERT_TRUE(ScreenInspector::answerAlert("取消"));
    // Until the alert has gone, as its dismissal animates.
    runUntil([&] {
        // Both conditions are needed: the alert must no longer be presented, and no awaited work
        // may remain, before the same row is tapped again.
        return !app->window->rootViewController()->presentedViewController() &&
               RunLoop::main().awaitedWorkCount() == 0;
    });
    // Cancelling must leave the session and the screen as they were.
    EXPECT_TRUE(SessionKeychain::accessToken());
    EXPECT_EQ(topScreen(), "SettingsViewController");

    ASSERT_TRUE(ScreenInspector::tapText("退出登录"));
    auto alert = ScreenInspector::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "退出");
    EXPECT_EQ(alert->message(), "是否确认退出当前账号？");
    ASSERT_TRUE(ScreenInspector::answerAlert("确定"));
    runUntil([&] { return topScreen() == "LoginViewController"; });

    // The login name, user id and account row outlive the sign-out, so the next sign-in can offer
    // the name; the two tokens and the password do not.
    EXPECT_EQ(SessionKeychain::rawLogin(), "13812345678");
    EXPECT_EQ(SessionKeychain::userId(), kUserId);
    EXPECT_EQ(AccountRecord::countOfEntities(), 1u);
    EXPECT_FALSE(SessionKeychain::accessToken());
    EXPECT_FALSE(SessionKeychain::rongToken());
    EXPECT_FALSE(SessionKeychain::password());
    // Only the presence of the chat logout among the recorded calls is checked, not its place in
    // the order.
    auto chat = CallRecorder::shared().labels();
    EXPECT_NE(std::find(chat.begin(), chat.end(), "Chat.logout"), chat.end());

    // The next launch opens the sign-in screen with the name offered.
    markGuideSeen();
    // A second delegate starts from what the sign-out left in storage, which is how the kept name
    // reaches the new screen.
    auto relaunched = launch();
    runUntil([&] { return relaunched->window && relaunched->window->rootViewController(); });
    auto root = std::dynamic_pointer_cast<UINavigationController>(relaunched->window->rootViewController());
    ASSERT_TRUE(root);
    auto login = std::dynamic_pointer_cast<LoginViewController>(root->topViewController());
    ASSERT_TRUE(login);
    // The text fields are read only after the view has loaded.
    runUntil([&] { return login->isViewLoaded(); });
    EXPECT_EQ(login->usernameText->text(), "13812345678");
    EXPECT_EQ(login->passwordText->text(), "");
}

TEST_F(UserCentreTest, TheGuideTurnsItsPageHalfWayAndClosesOverTheSettings) {
    signIn({.type = 1, .schoolId = 12, .code = "S2016001"});
    auto settings = std::make_shared<SettingsViewController>(create<SettingsViewModel>(app->services));
    navigation()->setViewControllers({settings}, false);
    runUntil([&] { return settings->appearanceState() == UIViewController::AppearanceState::Appeared; });
    ASSERT_TRUE(ScreenInspector::pickRowShowing("欢迎页"));
    // The guide is presented over the settings, so topScreen reports the top of the presented
    // stack.
    runUntil([&] { return topScreen() == "GuidePageViewController"; });
    auto presented = std::dynamic_pointer_cast<UINavigationController>(
        app->window->rootViewController()->presentedViewController());
    ASSERT_TRUE(presented);
    auto guide = std::dynamic_pointer_cast<GuidePageViewController>(presented->topViewController());
    ASSERT_TRUE(guide);
    EXPECT_EQ(guide->viewModel()->title.get(), "欢迎页");

    auto pager = guide->introView->guideScrollView();
    CGFloat width = pager->frame().size.width;
    // The page turns at exactly half the width. With a width of 320, an offset of 159 still counts
    // as page 0 and 160 as page 1.
    pager->setContentOffset({width / 2 - 1, 0});
    EXPECT_EQ(guide->introView->imagePageControl->currentPage(), 0);
    pager->setContentOffset({width / 2, 0});
    EXPECT_EQ(guide->introView->imagePageControl->currentPage(), 1);
    EXPECT_EQ(guide->introView->imagePageControl->pageImage()->name(), "page2");
    EXPECT_EQ(guide->introView->imagePageControl->currentPageImage()->name(), "page1");
    // The button is 46 wide and starts 76 from the right edge, which leaves a margin of 30, the
    // same as its distance from the top.
    EXPECT_EQ(guide->introView->passButton->frame(), CGRectMake(width - 76, 30, 46, 46));

    ASSERT_TRUE(ScreenInspector::tapText("t.png"));
    runUntil([&] { return topScreen() == "SettingsViewController"; });
    EXPECT_FALSE(app->window->rootViewController()->presentedViewController());
}

TEST_F(UserCentreTest, TheSiblingAppOpensWhenInstalledAndItsStorePageOtherwise) {
    for (bool installed : {true, false}) {
        // Clears the URLs recorded in the first round; the exact comparisons below would otherwise
        // see both rounds.
        UIApplication::sharedApplication().reset();
        // With the app installed every URL opens; without it only https links do, so the app's own
        // URL is refused and the store link works. The flag is captured by value because the
        // handler stays registered after this round's variable is gone.
        UIApplication::sharedApplication().setURLOpenHandler(
            [installed](const std::string& url) { return installed || url.starts_with("https:"); });
        // Made after the handler is set, as the install flag depends on its answer.
        auto store = create<MyAppStoreViewModel>(app->services);
        auto screen = std::make_shared<MyAppStoreViewController>(store);
        navigation()->setViewControllers({screen}, false);
        runUntil([&] { return screen->appearanceState() == UIViewController::AppearanceState::Appeared; });
        const Value& entry = store->dataList[0][0];
        EXPECT_EQ(entry["install"].integer(), installed ? 1 : 0);
        EXPECT_EQ(entry["appSize"].string(), "");
        // The app's own URL is queried exactly once in each round.
        EXPECT_EQ(UIApplication::sharedApplication().queriedURLs(),
                  std::vector<std::string>{entry["agreement"].string()});
        std::string shown = ScreenInspector::describeScreen();
        EXPECT_NE(shown.find(installed ? "input_app.png" : "install.png"), std::string::npos) << shown;
        ASSERT_TRUE(ScreenInspector::pickRowShowing(entry["appName"].string()));
        std::string target = installed ? entry["agreement"].string() : entry["downloadURL"].string();
        EXPECT_EQ(UIApplication::sharedApplication().openedURLs(), std::vector<std::string>{target});
        // The row's own button does the same.
        auto cell = std::dynamic_pointer_cast<MyAppStoreCell>(
            screen->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
        ASSERT_TRUE(cell);
        cell->installButton->sendActionsForControlEvents(UIControlEventTouchUpInside);
        // The same target appears twice, once from the row and once from its button.
        EXPECT_EQ(UIApplication::sharedApplication().openedURLs(),
                  (std::vector<std::string>{target, target}));
    }
}
