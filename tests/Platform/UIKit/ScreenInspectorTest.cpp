/*
 * Drives whole screens through ScreenInspector the way a person would: reading the text on show,
 * tapping it, typing, and answering alerts. The fixture puts a navigation controller in a key
 * window, and the tests push screens, lay views over one another or show alerts before asking what
 * can be seen or touched. Outcomes are checked against the described text and against the
 * counters, logs and delegates that a tap should have reached. A refused action has to return
 * false and also leave those records unchanged.
 */
#include <gtest/gtest.h>

#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/UIActionSheet.h"
#include "Platform/UIKit/UIAlertView.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIGestureRecognizers.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UITabBarController.h"
#include "Platform/UIKit/UIWindow.h"
#include "UIKitTestSupport.h"

using namespace std::chrono_literals;

namespace {

// A window with a navigation controller whose first screen shows a greeting, a field and a
// "完成" bar button that counts its taps.
class ScreenInspectorTest : public UIKitTest {
protected:
    void SetUp() override {
        UIKitTest::SetUp();
        // This title serves twice: as the heading of the bar, and as the back button's text once
        // another screen is pushed with no provider set.
        home->setTitle("我的");
        // The handler captures the fixture itself, so it may run only while the fixture is alive.
        home->navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(
            "完成", UIBarButtonItemStyle::Plain, nullptr, [this](const auto&) { ++doneTaps; }));
        home->view()->addSubview(greeting);
        home->view()->addSubview(field);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        // The provider is set through a static call and so outlives the test that set it. Clearing
        // it here covers a test that stops before clearing it itself.
        UINavigationItem::setBackBarButtonItemProvider(nullptr);
        UIKitTest::TearDown();
    }

    // Members are built in the order they are declared: home takes the address of log, and nav
    // takes home as its root, so neither may move above what it uses.
    std::vector<std::string> log;
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>();
    std::shared_ptr<RecordingScreen> home = std::make_shared<RecordingScreen>("Home", &log);
    std::shared_ptr<UINavigationController> nav = std::make_shared<UINavigationController>(home);
    // The greeting covers y 100 to 120 and the field 140 to 170, so neither hides the other. Views
    // that tests add to home's view start at y 200 or further down and leave both uncovered.
    std::shared_ptr<TextView> greeting = std::make_shared<TextView>("你好", CGRectMake(10, 100, 100, 20));
    std::shared_ptr<TypingField> field =
        std::make_shared<TypingField>("请输入密码", CGRectMake(10, 140, 200, 30));
    int doneTaps = 0;
};

// Writes down delegate calls in the order they arrive, so one comparison checks order and index
// together. The last entry also asks SystemAlert for its top alert, which shows whether the alert
// had already gone when the delegate was told.
struct AlertLog : UIAlertViewDelegate {
    std::vector<std::string> calls;
    void alertViewClickedButtonAtIndex(UIAlertView& alert, long index) override {
        // The tag proves that the alert handed to the delegate is the one that was answered.
        calls.push_back("clicked " + std::to_string(alert.tag()) + " " + std::to_string(index));
    }
    void alertViewWillDismissWithButtonIndex(UIAlertView&, long index) override {
        calls.push_back("will dismiss " + std::to_string(index));
    }
    void alertViewDidDismissWithButtonIndex(UIAlertView&, long index) override {
        calls.push_back("did dismiss " + std::to_string(index) +
                        (SystemAlert::topAlert() ? " shown" : " gone"));
    }
};

}  // namespace

TEST_F(ScreenInspectorTest, DescribesTheVisibleScreenWithOverlaysAndTheAlertOnTop) {
    auto toast = std::make_shared<TextView>("网络连接失败", CGRectMake(100, 450, 120, 30));
    // The toast goes into the window rather than into home's view, so its line comes after the
    // screen's own text.
    window->addSubview(toast);
    auto hidden = std::make_shared<TextView>("看不见", CGRectMake(10, 200, 100, 20));
    hidden->setHidden(true);
    home->view()->addSubview(hidden);

    // The comparison is exact, so an extra line would fail it. Neither the hidden view nor the
    // typing field has a line here, and what belongs to the bar is indented by two spaces.
    EXPECT_EQ(ScreenInspector::describeScreen(),
              "navigation bar \"我的\"\n"
              "  bar button \"完成\"\n"
              "text \"你好\"\n"
              "text \"网络连接失败\"\n");

    // With no other titles, the cancel title is the only button. The alert's lines follow those of
    // the screen behind it, which is still described in full.
    auto alert =
        std::make_shared<UIAlertView>("提示", "您被迫下线！", nullptr, "知道了", std::vector<std::string>{});
    alert->show();
    EXPECT_EQ(ScreenInspector::describeScreen(),
              "navigation bar \"我的\"\n"
              "  bar button \"完成\"\n"
              "text \"你好\"\n"
              "text \"网络连接失败\"\n"
              "alert \"提示\"\n"
              "  message \"您被迫下线！\"\n"
              "  button \"知道了\"\n");
}

TEST_F(ScreenInspectorTest, PushedScreenShowsTheBackButtonAndGoesBack) {
    // The provider decides the back button for a pushed screen, so the text expected below is its
    // title and not that of the previous screen.
    UINavigationItem::setBackBarButtonItemProvider([](const UINavigationItem&) {
        return std::make_shared<UIBarButtonItem>("返回", UIBarButtonItemStyle::Plain, nullptr, nullptr);
    });
    auto detail = std::make_shared<RecordingScreen>("Detail", &log);
    detail->setTitle("详情");
    nav->pushViewController(detail, false);
    EXPECT_EQ(ScreenInspector::describeScreen(), "navigation bar \"详情\"\n  back button \"返回\"\n");

    // The call returns before the result is looked at; moving the run loop on by 350 ms gives the
    // pop time to finish, and only then is the top screen compared.
    EXPECT_TRUE(ScreenInspector::goBack());
    RunLoop::main().advance(350ms);
    EXPECT_EQ(nav->topViewController(), home);
    EXPECT_FALSE(ScreenInspector::goBack()) << "the root has no back button";

    // The same detail screen is pushed again, now without a provider, and the back button falls
    // back to home's title.
    UINavigationItem::setBackBarButtonItemProvider(nullptr);
    nav->pushViewController(detail, false);
    EXPECT_TRUE(ScreenInspector::screenDescription().contains("back button \"我的\""))
        << "the previous title";
}

TEST_F(ScreenInspectorTest, TapsReachOnlyWhatAPersonCouldTouch) {
    EXPECT_TRUE(ScreenInspector::tapText("完成"));
    EXPECT_EQ(doneTaps, 1);

    home->navigationItem()->rightBarButtonItem()->setEnabled(false);
    EXPECT_FALSE(ScreenInspector::tapText("完成"));
    home->navigationItem()->rightBarButtonItem()->setEnabled(true);

    // A clear overlay that takes touches covers the bar, as a loading overlay does.
    auto overlay = std::make_shared<UIView>(window->bounds());
    // Added to the window last, the overlay lies above the navigation controller and fills the
    // bounds. It draws nothing, yet it takes the touch; with interaction turned off, the touch
    // passes through to the button.
    window->addSubview(overlay);
    EXPECT_FALSE(ScreenInspector::tapText("完成"));
    overlay->setUserInteractionEnabled(false);
    EXPECT_TRUE(ScreenInspector::tapText("完成"));
    // Two taps got through, the first and the last. The disabled button and the covered one added
    // nothing to the count.
    EXPECT_EQ(doneTaps, 2);

    auto alert = std::make_shared<UIAlertView>("提示", "", nullptr, "确定", std::vector<std::string>{});
    alert->show();
    // Naming the view directly does not get round the alert, and typing is refused as well, so the
    // count stays at 2.
    EXPECT_FALSE(ScreenInspector::tap(ScreenInspector::findViewWithText("完成"))) << "an alert is in front";
    EXPECT_FALSE(ScreenInspector::typeInto("请输入密码", "x"));
    EXPECT_EQ(doneTaps, 2);

    EXPECT_EQ(ScreenInspector::findViewWithText("不存在"), nullptr);
    EXPECT_FALSE(ScreenInspector::tapText("不存在"));
}

TEST_F(ScreenInspectorTest, PicturesAreFoundByTheirNamesAndAClearButtonOverATextTakesItsTap) {
    std::vector<std::string> tapped;
    // The name is captured by value because the returned handler runs long after this call has
    // ended; only the list is shared by reference.
    auto record = [&](const std::string& what) {
        return [&tapped, what](const auto&) { tapped.push_back(what); };
    };
    home->navigationItem()->setLeftBarButtonItem(std::make_shared<UIBarButtonItem>(
        UIImage::imageNamed("share"), UIBarButtonItemStyle::Plain, nullptr, record("share")));
    auto avatar = std::make_shared<UIImageView>(UIImage::imageNamed("touxiang"));
    avatar->setFrame(CGRectMake(10, 200, 60, 60));
    // An image view in UIKit ignores touches by default, so without this the recogniser would not
    // get the tap.
    avatar->setUserInteractionEnabled(true);
    avatar->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>(record("touxiang")));
    // A block of text with an invisible control laid over it, and one under a tinted panel.
    auto block = std::make_shared<TextView>("高一数学提高班", CGRectMake(10, 300, 200, 40));
    // The cover spans y 290 to 350 and so encloses the block at 300 to 340. It has no background,
    // so the text stays readable while the control takes the tap.
    auto cover = std::make_shared<UIControl>(CGRectMake(0, 290, 320, 60));
    cover->addTarget(nullptr, record("block"), UIControlEventTouchUpInside);
    auto covered = std::make_shared<TextView>("已结课", CGRectMake(10, 400, 200, 40));
    auto panel = std::make_shared<UIControl>(CGRectMake(0, 390, 320, 60));
    // The half-opaque background is what sets this panel apart from the cover above: a tap aimed
    // at the text beneath it is refused instead of going to the panel.
    panel->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
    panel->addTarget(nullptr, record("panel"), UIControlEventTouchUpInside);
    // Later subviews lie in front, so each control has to come after the text it covers.
    for (const auto& view : std::vector<std::shared_ptr<UIView>>{avatar, block, cover, covered, panel})
        home->view()->addSubview(view);

    for (const char* text : {"share", "touxiang", "高一数学提高班"})
        EXPECT_TRUE(ScreenInspector::tapText(text)) << text;
    EXPECT_FALSE(ScreenInspector::tapText("已结课")) << "a person cannot see the text under the panel";
    EXPECT_EQ(tapped, (std::vector<std::string>{"share", "touxiang", "block"}));
}

TEST_F(ScreenInspectorTest, ATapOnWhatADisabledControlShowsIsRefused) {
    int taps = 0;
    auto count = [&](const auto&) { ++taps; };
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setTitle("登录", UIControlStateNormal);
    button->setFrame(CGRectMake(10, 200, 100, 40));
    button->addTarget(nullptr, count, UIControlEventTouchUpInside);
    // A control that shows its text through a view of its own.
    auto card = std::make_shared<UIView>(CGRectMake(0, 260, 320, 60));
    // The frame is relative to the card, which puts the control at y 270 in home's view, clear of
    // the button that ends at 240.
    auto control = std::make_shared<UIControl>(CGRectMake(10, 10, 100, 40));
    control->addSubview(std::make_shared<TextView>("开始", CGRectMake(0, 0, 100, 40)));
    control->addTarget(nullptr, count, UIControlEventTouchUpInside);
    card->addSubview(control);
    home->view()->addSubview(button);
    home->view()->addSubview(card);

    for (const char* text : {"登录", "开始"}) {
        SCOPED_TRACE(text);
        // Both controls are switched together, so the two passes run the same steps whichever text
        // is being tapped.
        button->setEnabled(false);
        control->setEnabled(false);
        EXPECT_FALSE(ScreenInspector::tapText(text));
        EXPECT_EQ(taps, 0);
        button->setEnabled(true);
        control->setEnabled(true);
        EXPECT_TRUE(ScreenInspector::tapText(text));
        EXPECT_EQ(taps, 1);
        // Both controls share one counter, so it goes back to zero for the next text.
        taps = 0;
    }

    // Where a tap recogniser above the control takes the tap, the tap does something.
    int cardTaps = 0;
    // The recogniser sits on the card, the disabled control's parent. The tap counts as done
    // because something answered it, although the control itself did not.
    card->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([&](const auto&) { ++cardTaps; }));
    control->setEnabled(false);
    EXPECT_TRUE(ScreenInspector::tapText("开始"));
    EXPECT_EQ(cardTaps, 1);
}

TEST_F(ScreenInspectorTest, TypesIntoAFieldFoundByItsPlaceholder) {
    // The lookup goes by placeholder and leaves the field as first responder. The next call takes
    // the view itself and appends, so "abc" and "d" make "abcd".
    EXPECT_TRUE(ScreenInspector::typeInto("请输入密码", "abc"));
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(ScreenInspector::typeText(field, "d"));
    EXPECT_EQ(field->text, "abcd");
    EXPECT_FALSE(ScreenInspector::typeInto("没有", "x"));
    EXPECT_FALSE(ScreenInspector::typeText(greeting, "x")) << "a view that takes no text";

    // A hidden field is not found for typing, and its text keeps its earlier value.
    field->setHidden(true);
    EXPECT_FALSE(ScreenInspector::typeInto("请输入密码", "e"));
    EXPECT_EQ(field->text, "abcd");
}

TEST_F(ScreenInspectorTest, AlertsAreFoundAndAnsweredByButtonTitle) {
    auto delegate = std::make_shared<AlertLog>();
    auto alert = std::make_shared<UIAlertView>("版本更新", "修复问题", delegate, "取消",
                                               std::vector<std::string>{"更新"});
    alert->setTag(19880219);
    // In an alert the cancel title has index 0 and the others follow, so "更新" is button 1 in the
    // delegate's entries below.
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    EXPECT_EQ(alert->firstOtherButtonIndex(), 1);
    EXPECT_EQ(ScreenInspector::visibleAlert(), nullptr);
    alert->show();
    ASSERT_EQ(ScreenInspector::visibleAlert(), alert);
    EXPECT_EQ(ScreenInspector::visibleAlert()->buttonTitles(), (std::vector<std::string>{"取消", "更新"}));

    // An unknown title is refused and leaves the alert up, so the next answer can still succeed.
    EXPECT_FALSE(ScreenInspector::answerAlert("确定"));
    EXPECT_TRUE(ScreenInspector::answerAlert("更新"));
    // The run loop is not advanced here: all three calls have arrived by the time answerAlert
    // returns.
    EXPECT_EQ(delegate->calls,
              (std::vector<std::string>{"clicked 19880219 1", "will dismiss 1", "did dismiss 1 gone"}));
    EXPECT_EQ(ScreenInspector::visibleAlert(), nullptr);
    EXPECT_FALSE(ScreenInspector::answerAlert("更新"));
}

TEST_F(ScreenInspectorTest, TheLastShownAlertIsOnTopAndTheOneBelowReturns) {
    struct SheetLog : UIActionSheetDelegate {
        // Starts at a number that is no button's index, so an untouched value cannot pass for a
        // click.
        long clicked = -2;
        void actionSheetClickedButtonAtIndex(UIActionSheet&, long index) override { clicked = index; }
    };
    auto sheetDelegate = std::make_shared<SheetLog>();
    // A sheet orders its buttons differently from an alert: the destructive one first, then the
    // others, the cancel button last. With two others that makes cancel 3, and "QQ" is 2.
    auto sheet = std::make_shared<UIActionSheet>("分享", sheetDelegate, "取消", "删除",
                                                 std::vector<std::string>{"微信", "QQ"});
    EXPECT_EQ(sheet->buttonTitles(), (std::vector<std::string>{"删除", "微信", "QQ", "取消"}));
    EXPECT_EQ(sheet->cancelButtonIndex(), 3);
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    sheet->showInView(home->view());

    auto alert = std::make_shared<UIAlertView>("", "Token已过期，请重新登录", nullptr, "确定",
                                               std::vector<std::string>{});
    alert->show();
    EXPECT_FALSE(sheet->tapButtonAtIndex(1)) << "only the top one takes taps";
    EXPECT_TRUE(ScreenInspector::screenDescription().contains("message \"Token已过期，请重新登录\""));
    EXPECT_FALSE(ScreenInspector::screenDescription().contains("action sheet"));

    EXPECT_TRUE(ScreenInspector::tapText("确定"));
    // Once the alert is answered, the sheet beneath it is the visible one again and takes taps.
    EXPECT_EQ(ScreenInspector::visibleAlert(), sheet);
    EXPECT_TRUE(ScreenInspector::tapText("QQ"));
    EXPECT_EQ(sheetDelegate->clicked, 2);
}

TEST_F(ScreenInspectorTest, TabBarShowsItsItemsAndTakesTaps) {
    auto first = std::make_shared<RecordingScreen>("First", &log);
    auto second = std::make_shared<RecordingScreen>("Second", &log);
    // This screen is given no tab item of its own, so its title becomes the tab's text; the second
    // screen brings an item with a title and a badge.
    first->setTitle("学习");
    second->setTabBarItem(std::make_shared<UITabBarItem>("我的", UIImage::imageNamed("tab_me"), nullptr));
    second->tabBarItem()->setBadgeValue("3");
    auto tabs = std::make_shared<UITabBarController>();
    tabs->setViewControllers({first, second});
    tabs->navigationItem()->setTitle("课程");
    // Replaces home as the root, so its greeting and bar button leave the description, and "我的"
    // can now only mean the second tab.
    nav->setViewControllers({tabs});

    EXPECT_EQ(ScreenInspector::describeScreen(),
              "navigation bar \"课程\"\n"
              "tab bar\n"
              "  tab \"学习\" selected\n"
              "  tab \"我的\" badge \"3\"\n");
    EXPECT_TRUE(ScreenInspector::tapText("我的"));
    EXPECT_EQ(tabs->selectedViewController(), second);
    EXPECT_TRUE(ScreenInspector::screenDescription().contains("tab \"我的\" badge \"3\" selected"));
}

TEST_F(ScreenInspectorTest, APushedScreenCanHideTheTabBarOfItsTab) {
    auto tabRoot = std::make_shared<RecordingScreen>("TabRoot", &log);
    tabRoot->setTitle("资料");
    // The nesting is the reverse of the test above: here the navigation controller sits inside a
    // tab, so a push happens beneath the tab bar.
    auto inner = std::make_shared<UINavigationController>(tabRoot);
    auto tabs = std::make_shared<UITabBarController>();
    tabs->setViewControllers({inner});
    window->setRootViewController(tabs);
    EXPECT_TRUE(ScreenInspector::screenDescription().contains("tab bar"));

    auto detail = std::make_shared<RecordingScreen>("Detail", &log);
    // The wish belongs to the pushed screen and is set before the push. Popping that screen brings
    // the bar back without any further call.
    detail->setHidesBottomBarWhenPushed(true);
    inner->pushViewController(detail, false);
    EXPECT_FALSE(ScreenInspector::screenDescription().contains("tab bar"));
    inner->popViewControllerAnimated(false);
    EXPECT_TRUE(ScreenInspector::screenDescription().contains("tab bar"));
}
