/*
 * Pipes scripts of commands into a terminal session that drives a small practice app, and checks
 * the transcript and exit status that come back. The app is a tab bar whose first tab holds the
 * practice screen in a navigation controller; it is built anew for each test, and several tests
 * lay more views over it. A test joins its commands into one script, runs it, then looks up what
 * was printed after the echo of a command. Steps of one script share the app's state, so their
 * order matters. The delays in the practice screen are chosen against the fixture's timing values
 * and should be changed together with them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/PopMenu/PopMenu.h"
#include "Platform/Terminal/PrintedLine.h"
#include "Platform/UIKit/PopupPresenter.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/SystemAlert.h"
#include "Platform/UIKit/UIAlertView.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UISwitch.h"
#include "Platform/UIKit/UITabBarController.h"
#include "Platform/UIKit/UITableView.h"
#include "Platform/UIKit/UITableViewCell.h"
#include "Platform/UIKit/UITextField.h"
#include "Platform/UIKit/UIWindow.h"
#include "TerminalScreenFixture.h"
#include "support/PipedSession.h"

using namespace std::chrono_literals;

namespace {

// Heads each screen the session prints, so it must match the session's output to the letter. The
// tests count it to learn how many screens a command caused and search for it to cut the
// transcript into screens.
const char* const kRule = "---- screen ----\n";

// What the commands act on: a search whose answer arrives a moment later, a save that shows a
// message for a while, a name field, a secure password field, a list of three rows, a button
// that opens a second screen and one that is disabled.
class PracticeScreen : public UIViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    // Places everything at fixed frames. The titles and placeholders given here are the names the
    // scripts use, and most taps report back through the one result label, so a later tap
    // overwrites what an earlier one wrote.
    void viewDidLoad() override {
        result->setFrame(CGRectMake(10, 70, 300, 20));
        view()->addSubview(result);
        // The 150 ms are longer than the fixture's quiet moment of 30 ms. A session that printed
        // at the first quiet moment would show the screen without the answer and then need a
        // second one, which the tests count as wrong.
        addButton("查询", CGRectMake(10, 100, 60, 30),
                  [this] { dispatchAfter(150ms, [this] { result->setText("找到 3 条"); }); });
        addButton("保存", CGRectMake(80, 100, 60, 30), [this] {
            auto message = std::make_shared<UILabel>(CGRectMake(100, 400, 120, 30));
            message->setText("已保存");
            view()->addSubview(message);
            // The 700 ms lie between the fixture's transition of 450 ms and its linger of 1000 ms.
            // The tests rely on this length for one screen with the message and a next one without
            // it. The closure holds the label until it is taken down.
            dispatchAfter(700ms, [message] { message->removeFromSuperview(); });
        });
        addButton("下一页", CGRectMake(150, 100, 80, 30), [this] {
            auto second = std::make_shared<UIViewController>();
            second->setTitle("第二页");
            navigationController()->pushViewController(second, true);
        });
        addButton("交卷", CGRectMake(10, 170, 60, 25), [this] {
            // A pop-up fading out while the next screen comes in: it ends first and changes nothing.
            dispatchAfter(100ms, [] {});
            auto second = std::make_shared<UIViewController>();
            second->setTitle("第二页");
            navigationController()->pushViewController(second, true);
        });
        // The action would write a text that appears nowhere else, so its absence from a
        // transcript proves that the disabled button did not fire.
        addButton("提交", CGRectMake(240, 100, 60, 30), [this] {
            result->setText("已提交");
        })->setEnabled(false);
        field->setFrame(CGRectMake(10, 140, 140, 30));
        field->setPlaceholder("请输入姓名");
        view()->addSubview(field);
        password->setFrame(CGRectMake(160, 140, 140, 30));
        password->setPlaceholder("请输入密码");
        password->setSecureTextEntry(true);
        view()->addSubview(password);
        table->setFrame(CGRectMake(0, 200, 320, 200));
        // The table takes the screen under its data source and delegate types, which the cast back
        // to the full class provides. It works because the view loads after make_shared has
        // finished; shared_from_this has no owner to share while a constructor runs.
        auto self = std::dynamic_pointer_cast<PracticeScreen>(shared_from_this());
        table->setDataSource(self);
        table->setDelegate(self);
        view()->addSubview(table);
    }

    // Must agree with the three texts in the cell method below, which indexes them without a
    // bounds check. The refusal of "row 7" rests on this count too.
    int tableViewNumberOfRowsInSection(UITableView&, int) override { return 3; }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView&,
                                                                    const NSIndexPath& at) override {
        auto cell = std::make_shared<UITableViewCell>();
        cell->textLabel()->setText(std::vector<std::string>{"甲", "乙", "丙"}[static_cast<size_t>(at.row)]);
        return cell;
    }
    // Writes the index counted from zero: "row 1" picks 乙 and gives "选中 1", while "row 丙" picks
    // the last row and gives "选中 2".
    void tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& at) override {
        result->setText("选中 " + std::to_string(at.row));
    }

private:
    // Wraps the plain action in a handler that ignores the sender, and adds the button to the
    // view. The button is returned so that a caller can change it further, as the disabled one
    // does.
    std::shared_ptr<UIButton> addButton(const std::string& title, CGRect frame,
                                        std::function<void()> action) {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setTitle(title, UIControlStateNormal);
        button->setFrame(frame);
        button->addTarget(
            shared_from_this(), [action](const auto&) { action(); }, UIControlEventTouchUpInside);
        view()->addSubview(button);
        return button;
    }

    std::shared_ptr<UILabel> result = std::make_shared<UILabel>();
    std::shared_ptr<UITextField> field = std::make_shared<UITextField>();
    std::shared_ptr<UITextField> password = std::make_shared<UITextField>();
    std::shared_ptr<UITableView> table = std::make_shared<UITableView>();
};

// The practice screen in a navigation controller under the tab "练习", beside a tab "设置",
// on the real clock: the session waits as a person's terminal would, with short quiet moments.
class TerminalSessionTest : public TerminalScreenFixture {
protected:
    // The base set-up comes first because it resets the shared UIKit state; run after the window
    // is made key and visible, it would act on the app just built.
    void SetUp() override {
        TerminalScreenFixture::SetUp();
        auto practice = std::make_shared<PracticeScreen>();
        practice->setTitle("练习");
        auto settings = std::make_shared<UIViewController>();
        settings->setTitle("设置");
        auto label = std::make_shared<UILabel>(CGRectMake(10, 80, 100, 20));
        label->setText("设置页");
        settings->view()->addSubview(label);
        // The order is relied on: tests take the navigation controller from the front of this
        // list, and expect index 0 while the practice tab is selected and 1 after a switch. The
        // settings screen has no navigation controller around it.
        tabs->setViewControllers({std::make_shared<UINavigationController>(practice), settings});
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
    }

    std::shared_ptr<UITabBarController> tabs = std::make_shared<UITabBarController>();
};

// Counts the heading lines, moving one character past each hit so that the same one is not found
// again. A text without a heading gives 0, as a refusal does.
size_t screensIn(const std::string& text) {
    size_t count = 0;
    for (auto at = text.find(kRule); at != std::string::npos; at = text.find(kRule, at + 1)) ++count;
    return count;
}

}  // namespace

// Runs all steps as one visit, so each starts from the screen the one before it left: "back" needs
// the push by "tap 下一页", and "show" still finds the settings tab selected. The commands must
// differ from one another, because shownAfterEcho returns what follows the first matching echo.
TEST_F(TerminalSessionTest, EachCommandShowsTheScreenOnceTheAppHasSettled) {
    struct Step {
        const char* command;
        const char* shows;
    } steps[] = {
        // The answer comes a moment after the tap and is what the screen then shows.
        {"tap 查询", "label \"找到 3 条\""},
        {"type 请输入姓名 小明", "\"小明\""},
        {"row 1", "label \"选中 1\""},
        {"row 丙", "label \"选中 2\""},
        {"tap 下一页", "navigation bar \"第二页\""},
        {"back", "navigation bar \"练习\""},
        {"tab 设置", "label \"设置页\""},
        {"show", "tab \"设置\" selected"},
    };
    std::string script;
    for (const Step& step : steps) script += step.command + std::string("\n");
    script.pop_back();  // a last line without its newline still counts

    std::string transcript = run(script);

    EXPECT_EQ(status, 0) << transcript;
    // The visit opens with a screen before any command is read, so the first heading stands at the
    // very start.
    EXPECT_EQ(transcript.find(kRule), 0u) << transcript;
    EXPECT_NE(transcript.find("button \"查询\""), std::string::npos) << transcript;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        std::string shown = shownAfterEcho(transcript, step.command);
        EXPECT_NE(shown.find(step.shows), std::string::npos) << transcript;
        // Transitions and quick answers end before the screen shows: one screen per change.
        EXPECT_EQ(screensIn(shown), 1u) << transcript;
    }
}

// The tap starts an empty 100 ms timer and then an animated push. A session that took the end of
// that timer for the end of the change would print the screen halfway through the push, or print
// two screens.
TEST_F(TerminalSessionTest, AScreenOnItsWayInIsNotShownWhenAnEarlierTimerChangedNothing) {
    std::string shown = shownAfterEcho(run("tap 交卷\n"), "tap 交卷");

    EXPECT_EQ(screensIn(shown), 1u) << shown;
    EXPECT_NE(shown.find("navigation bar \"第二页\""), std::string::npos) << shown;
    EXPECT_EQ(shown.find("button \"查询\""), std::string::npos) << "the screen left is gone: " << shown;
    EXPECT_EQ(status, 0);
}

TEST_F(TerminalSessionTest, AMessageThatStaysUpAWhileShowsBeforeItGoes) {
    std::string shown = shownAfterEcho(run("tap 保存\n"), "tap 保存");

    // One assertion on the second heading covers both. Were the first missing, first + 1 would
    // wrap round to 0, the search would start over from the beginning and again find nothing.
    auto first = shown.find(kRule), second = shown.find(kRule, first + 1);
    ASSERT_NE(second, std::string::npos) << shown;
    EXPECT_NE(shown.substr(first, second - first).find("label \"已保存\""), std::string::npos) << shown;
    EXPECT_EQ(shown.substr(second).find("已保存"), std::string::npos) << shown;
    EXPECT_EQ(status, 0);
}

// Puts one refusal after another in a single script and ends with a tap that works, which shows
// that a refusal does not end the visit. The exit status is still 1, although the last command
// succeeded.
TEST_F(TerminalSessionTest, WhatCannotBeDoneIsSaidAndTheVisitGoesOn) {
    struct Case {
        const char* command;
        const char* complaint;
        // How the line is echoed, when not as it was given.
        const char* echoed = nullptr;
    } cases[] = {
        {"tap 不存在", "! nothing that shows \"不存在\" takes a tap\n"},
        {"tap 提交", "! \"提交\" is disabled\n"},
        // A field not on the screen may be the password's: its text is echoed as dots.
        {"type 请输入年龄 12", "! no field \"请输入年龄\" takes typing\n", "type 请输入年龄 ●●"},
        {"row 7", "! the list has no row 7\n"},
        {"row 戊", "! no row shows \"戊\"\n"},
        {"alert 确定", "! no alert is shown\n"},
        {"tab 课表", "! no tab \"课表\"\n"},
        {"back", "! no back button\n"},
        {"wait 永远", "! \"永远\" did not show\n"},
        {"draw 10,20 30;40", "! \"30;40\" is no point; write x,y\n"},
        {"jump", "! unknown command \"jump\"; \"help\" lists the commands\n"},
    };
    std::string script;
    for (const Case& c : cases) script += c.command + std::string("\n");
    script += "tap 查询\n";

    std::string transcript = run(script);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Position 0 means that the complaint follows the echo directly, with no screen printed
        // between them. A missing echo fails as well, since shownAfterEcho then returns an empty
        // text in which the complaint is not found.
        EXPECT_EQ(shownAfterEcho(transcript, c.echoed ? c.echoed : c.command).find(c.complaint), 0u) << transcript;
    }
    EXPECT_NE(shownAfterEcho(transcript, "tap 查询").find("找到 3 条"), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("已提交"), std::string::npos) << "the disabled button did nothing";
    EXPECT_EQ(status, 1);
}

// The same command is given twice. The first tap lands on the backdrop, which closes the menu and
// is reported as a refusal; the second reaches the tab. The lookup below finds the first echo, so
// it reads the refusal.
TEST_F(TerminalSessionTest, ATabUnderAMenusBackdropIsTappedWhereTheFingerLandsAsATapOfItsTitleIs) {
    auto menu = std::make_shared<UIView>(CGRectMake(0, 0, 200, 150));
    menu->setBackgroundColor(UIColor::whiteColor());
    std::shared_ptr<PopupPresenter> popup;
    // The closure captures the variable by reference because it is made before show has returned
    // the popup that it must hide.
    popup = PopupPresenter::show(tabs->view(), menu, [&] { popup->hide(); });

    std::string transcript = run("tab 设置\ntab 设置\n");

    EXPECT_EQ(shownAfterEcho(transcript, "tab 设置")
                  .find("! \"设置\" lies behind the backdrop of the panel in front; the tap landed on the backdrop"),
              0u)
        << transcript;
    // The switch can only come from the second command, while the status of 1 below still tells of
    // the first.
    EXPECT_EQ(tabs->selectedIndex(), 1u) << "the second tab, with the menu gone, switched\n" << transcript;
    EXPECT_EQ(status, 1);
}

// `back` is a tap on the back button: a cover over it is named, rather than the button said to be
// missing.
TEST_F(TerminalSessionTest, BackUnderACoverNamesTheCover) {
    auto navigation = std::dynamic_pointer_cast<UINavigationController>(tabs->viewControllers().front());
    auto second = std::make_shared<UIViewController>();
    second->setTitle("第二页");
    // Pushed without animation, so the second screen and its back button are in place before the
    // session starts.
    navigation->pushViewController(second, false);
    // Lies across the top 100 points of the window, above the tab bar controller's views, and so
    // over the back button.
    auto cover = std::make_shared<UIView>(CGRectMake(0, 0, 320, 100));
    cover->setBackgroundColor(UIColor::whiteColor());
    cover->setAccessibilityLabel("通知");
    window->addSubview(cover);

    std::string transcript = run("back\n");

    EXPECT_EQ(shownAfterEcho(transcript, "back").find("! the back button \"练习\" is covered by"), 0u)
        << transcript;
    // The tap must not reach the button through the cover: the second screen is still on top.
    EXPECT_EQ(navigation->topViewController(), second);
}

// A pop-up menu over a second screen lies on clear ground that a tap closes it by: a tap beside
// the menu, on what shows behind it or on the back button, lands there and is told so; a tap of
// one of its items chooses it.
TEST_F(TerminalSessionTest, APopUpMenuClosesAtATapBesideItAndTheTerminalSaysWhereTheTapLanded) {
    struct Case {
        const char* command;
        // The refusal told; none when the tap did what it named.
        const char* told;
        int chosen;
    } cases[] = {
        {"back", "! the back button \"练习\" lies behind the backdrop of the panel in front; the tap landed on the backdrop\n", 0},
        {"tap 刷新", "! \"刷新\" lies behind the backdrop of the panel in front; the tap landed on the backdrop\n", 0},
        {"tap 我的同学", nullptr, 1},
    };
    auto navigation = std::dynamic_pointer_cast<UINavigationController>(tabs->viewControllers().front());
    auto second = std::make_shared<UIViewController>();
    second->setTitle("第二页");
    // Counts taps that reach the button behind the menu. It has to stay 0 in all three cases,
    // including the one that names this button, because the backdrop takes that tap.
    int refreshed = 0;
    auto refresh = UIButton::buttonWithType(UIButtonType::Custom);
    refresh->setTitle("刷新", UIControlStateNormal);
    refresh->setFrame(CGRectMake(10, 300, 100, 40));
    refresh->addTarget(nullptr, [&](const auto&) { ++refreshed; }, UIControlEventTouchUpInside);
    second->view()->addSubview(refresh);
    navigation->pushViewController(second, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        int chosen = 0;
        // Shown anew for each case, since either kind of tap closes it. The item's handler counts
        // into this round's own variable, so one case cannot add to the next.
        PopMenu::showMenuInView(navigation->view(), CGRectMake(280, 27, 20, 20),
                                {{"我的同学", "", [&] { ++chosen; }}, {"我的老师", "", [] {}}});

        std::string transcript = run(c.command + std::string("\n"));

        EXPECT_FALSE(PopMenu::shownMenu()) << transcript;
        EXPECT_EQ(chosen, c.chosen) << transcript;
        std::string shown = shownAfterEcho(transcript, c.command);
        if (c.told) {
            // A refusal must come first after the echo; for the item that is chosen, no refusal
            // may be printed at all.
            EXPECT_EQ(shown.find(c.told), 0u) << transcript;
        } else {
            EXPECT_EQ(shown.find("! "), std::string::npos) << transcript;
        }
        EXPECT_EQ(navigation->topViewController(), second) << transcript;
        EXPECT_EQ(refreshed, 0) << transcript;
    }
}

// An alert takes every tap while it is up: what it has no button for is refused in its name, by
// its title, or by its message when it has none.
TEST_F(TerminalSessionTest, WhatAnAlertInFrontHasNoButtonForIsRefusedInTheAlertsName) {
    struct Case {
        const char* title;
        const char* message;
        const char* named;
    } cases[] = {
        {"退出", "确定退出吗？", "the alert \"退出\""},
        {"", "拨打电话400-6060-100报班？", "the alert \"拨打电话400-6060-100报班？\""},
    };
    auto navigation = std::dynamic_pointer_cast<UINavigationController>(tabs->viewControllers().front());
    auto second = std::make_shared<UIViewController>();
    second->setTitle("第二页");
    // With the second screen pushed there is a back button titled 练习, as well as the tabs. The
    // commands below would therefore find their targets if no alert were up, and a refusal must
    // come from the alert.
    navigation->pushViewController(second, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        // Has the cancel button 取消 and no other, so none of the four commands names something it
        // offers.
        auto alert = std::make_shared<UIAlertView>(c.title, c.message, nullptr, "取消", std::vector<std::string>{});
        alert->show();

        std::string transcript = run("back\ntap 练习\nalert 练习\ntab 设置\n");

        std::string named = std::string("! ") + c.named;
        EXPECT_EQ(shownAfterEcho(transcript, "back").find(named + " has no back button\n"), 0u) << transcript;
        EXPECT_EQ(shownAfterEcho(transcript, "tap 练习").find(named + " has no button \"练习\"\n"), 0u) << transcript;
        EXPECT_EQ(shownAfterEcho(transcript, "alert 练习").find(named + " has no button \"练习\"\n"), 0u)
            << transcript;
        EXPECT_EQ(shownAfterEcho(transcript, "tab 设置").find(named + " has no tab \"设置\"\n"), 0u) << transcript;
        EXPECT_EQ(navigation->topViewController(), second) << transcript;
        EXPECT_EQ(tabs->selectedIndex(), 0u) << transcript;
        // None of the commands pressed a button, so the alert is still up and would otherwise
        // stand beside the next case's.
        SystemAlert::removeAllShownAlerts();
    }
}

// The awaited title is on the first screen, so the wait succeeds and the status stays 0. Neither
// the echo of the last tap nor its answer may appear, which shows that the line was not run.
TEST_F(TerminalSessionTest, QuitEndsTheVisitBeforeTheLinesAfterIt) {
    std::string transcript = run("wait 练习\nquit\ntap 查询\n");

    EXPECT_EQ(status, 0);
    EXPECT_EQ(transcript.find("tap 查询"), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("找到"), std::string::npos) << transcript;
}

// The dots stand for characters, not bytes: "Pa55中" gives five although 中 takes three bytes in
// UTF-8. Quotes that were read properly are not counted, so "my secret" gives nine. The spaces
// before the text are echoed as they came.
TEST_F(TerminalSessionTest, WhatIsTypedIntoASecureFieldIsEchoedAsTheFieldShowsIt) {
    struct Case {
        const char* command;
        const char* echo;
    } cases[] = {
        {"type 请输入姓名 小明", "> type 请输入姓名 小明\n"},
        {"type 请输入密码 Pa55中", "> type 请输入密码 ●●●●●\n"},
        {"type  \"请输入密码\"   \"my secret\"", "> type  \"请输入密码\"   ●●●●●●●●●\n"},
    };
    std::string script;
    for (const Case& c : cases) script += c.command + std::string("\n");

    std::string transcript = run(script);

    EXPECT_EQ(status, 0) << transcript;
    for (const Case& c : cases) EXPECT_NE(transcript.find(c.echo), std::string::npos) << transcript;
    // The second text is added to the first, so the field ends with 5 + 9 = 14 dots.
    EXPECT_NE(transcript.find("field \"●●●●●●●●●●●●●●\""), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("Pa55"), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("secret"), std::string::npos) << transcript;
}

// With an unknown command word the session cannot tell which part might be a password, so all that
// follows the word is hidden, the space included: 5 + 1 + 6 = 12 dots. "jump" has nothing after it
// and is echoed whole.
TEST_F(TerminalSessionTest, AMisspeltCommandIsEchoedWithoutWhatFollowsItsWord) {
    std::string transcript = run("typo 请输入密码 secret\njump\n");

    EXPECT_NE(transcript.find("> typo ●●●●●●●●●●●●\n! unknown command \"typo\""), std::string::npos)
        << transcript;
    EXPECT_NE(transcript.find("> jump\n"), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("secret"), std::string::npos) << transcript;
    EXPECT_EQ(status, 1);
}

// A wait also accepts a text that came and went while the previous command was settling. Comments
// and blank lines do not count as commands, so they leave that span open, while "show" closes it.
TEST_F(TerminalSessionTest, AWaitCountsATextThatShowedAndWentSinceThePreviousCommand) {
    struct Case {
        const char* script;
        int status;
    } cases[] = {
        // The message shows while the tap settles and is gone before the wait.
        {"tap 保存\nwait 已保存\n", 0},
        {"tap 保存\n# a comment is no command\n\nwait 已保存\n", 0},
        // A command between them: the message showed before the previous command.
        {"tap 保存\nshow\nwait 已保存\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::string transcript = run(c.script);
        EXPECT_EQ(status, c.status) << transcript;
        std::string waited = shownAfterEcho(transcript, "wait 已保存");
        // A wait that succeeds prints one screen, the present one, in which the message is already
        // gone; one that fails prints only its refusal.
        EXPECT_EQ(screensIn(waited), c.status == 0 ? 1u : 0u) << transcript;
        EXPECT_EQ(waited.find("label \"已保存\""), std::string::npos) << "the screen as it is now";
    }
}

// A picture's line quotes the picture, yet a person names it by its label, as a tap does.
TEST_F(TerminalSessionTest, AWaitFindsWhatATapNamesAsWellAsWhatTheScreenReads) {
    auto picture = std::make_shared<UIImageView>(UIImage::imageWithColor(UIColor::redColor(), {80, 80}));
    picture->setFrame(CGRectMake(20, 300, 80, 80));
    picture->setAccessibilityLabel("大图");
    window->addSubview(picture);

    std::string transcript = run("wait 大图\n");

    EXPECT_EQ(status, 0) << transcript;
    // The echo writes the name without quotes, so a quoted one could only come from a line of the
    // screen. Its absence shows that the wait was met by the accessibility label.
    EXPECT_EQ(transcript.find("\"大图\""), std::string::npos) << "no line of the screen reads it\n" << transcript;
}

TEST_F(TerminalSessionTest, LinesThatChangeNothingOrAreRefusedDoNotWaitForTheApp) {
    // Waiting for a quiet moment after each line of one of these kinds would take half an hour;
    // the lines themselves take seconds, however busy the machine.
    timing.quiet = 2s;
    std::string script;
    // These are 900 lines; at 2 s each, waiting would come to 1800 s. The limit of five minutes
    // below is far under that and still leaves room for a slow machine.
    for (int i = 0; i < 300; ++i) script += "show\ntap 不存在\nhelp\n";
    // A name of 10 MiB shows that a long line is refused as quickly as a short one.
    std::string longText(10 * 1024 * 1024, 'x');
    script += "tap " + longText + "\ntap 查询\n";

    auto started = std::chrono::steady_clock::now();
    std::string transcript = run(script);
    auto took = std::chrono::steady_clock::now() - started;

    EXPECT_LT(took, 5min);
    EXPECT_EQ(status, 1);
    // Only the launch, the 300 shows and the last tap print a screen, 302 in all. The refused taps
    // and the help texts must add none.
    EXPECT_EQ(screensIn(transcript), 1 + 300 + 1u) << "the launch, each show, the answer";
    // The refusal quotes the beginning of the name and ends it with an ellipsis. Cutting by bytes
    // is exact here because each x is a single byte.
    EXPECT_NE(transcript.find("! nothing that shows \"" + longText.substr(0, kLongestQuotedText) +
                              "…\" takes a tap\n"),
              std::string::npos);
    EXPECT_NE(shownAfterEcho(transcript, "tap 查询").find("找到 3 条"), std::string::npos);
}

// Text that cannot be split into words is hidden as it stands, so quotes and spaces count here:
// "Pa55 secret with its open quote gives 1 + 4 + 1 + 6 = 12 dots. In the third case the quote
// opens before the field's name, so the name is hidden as well, 1 + 5 + 1 + 10 = 17.
TEST_F(TerminalSessionTest, ALineThatCannotBeTypedIntoASecureFieldEchoesItsTextAsDots) {
    struct Case {
        const char* command;
        const char* echo;
    } cases[] = {
        {"type 请输入密码 \"Pa55 secret", "> type 请输入密码 ●●●●●●●●●●●●\n"},
        {"type 请输入密码 \"Pa55\" secret", "> type 请输入密码 ●●●●●●●●●●●●●\n"},
        // The field itself could not be read: all from its quote on may be the password.
        {"type \"请输入密码 Pa55secret", "> type ●●●●●●●●●●●●●●●●●\n"},
        // A field that shows what is typed echoes the line as it came.
        {"type 请输入姓名 \"小明", "> type 请输入姓名 \"小明\n"},
    };
    std::string script;
    for (const Case& c : cases) script += c.command + std::string("\n");

    std::string transcript = run(script);

    EXPECT_EQ(status, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_NE(transcript.find(c.echo), std::string::npos) << transcript;
    }
    EXPECT_EQ(transcript.find("Pa55"), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("secret"), std::string::npos) << transcript;
}

// The text is echoed in clear only when the field is found and shows what is typed into it; in
// doubt it becomes dots. A lone word after "type" or "enter" is hidden whole, so 请输入密码Secret25
// gives 5 + 8 = 13.
TEST_F(TerminalSessionTest, ALineNotCertainlyForAFieldThatShowsWhatIsTypedEchoesItsTextAsDots) {
    struct Case {
        const char* command;
        const char* echo;
        const char* complaint;
    } cases[] = {
        // A field that is not on the screen (the guide not skipped yet), or misspelt.
        {"type 输入密码 Secret25", "> type 输入密码 ●●●●●●●●\n", "! no field \"输入密码\" takes typing\n"},
        {"type 请输入密 Secret25", "> type 请输入密 ●●●●●●●●\n", "! no field \"请输入密\" takes typing\n"},
        {"type 请输入密码x Secret25", "> type 请输入密码x ●●●●●●●●\n", "!"},
        {"type 输入密码 \"Secret25 x\"", "> type 输入密码 ●●●●●●●●●●\n", "!"},
        // Only one word: it may be the secret itself.
        {"type 请输入密码Secret25", "> type ●●●●●●●●●●●●●\n", "! type needs a field and a text\n"},
        {"enter Secret25", "> enter ●●●●●●●●\n", "! no field of that name takes the return key\n"},
        // The return key's line takes only the field.
        {"enter 请输入密码 Secret25", "> enter 请输入密码 ●●●●●●●●\n", "! nothing may follow the field\n"},
        {"enter 请输入姓名 小明", "> enter 请输入姓名 小明\n", "! nothing may follow the field\n"},
    };
    std::string script;
    for (const Case& c : cases) script += c.command + std::string("\n");
    // While the password is being edited, what follows "" is for it.
    script += "type 请输入密码 abc\nenter \"\" Secret25\n";

    std::string transcript = run(script);

    EXPECT_EQ(status, 1);
    // Walks through the transcript in script order: each echo is searched for after the previous
    // one, and its complaint must begin exactly where the echo ends. A bare "!" accepts any
    // refusal.
    size_t from = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        size_t echo = transcript.find(c.echo, from);
        ASSERT_NE(echo, std::string::npos) << transcript;
        from = echo + std::string(c.echo).size();
        EXPECT_EQ(transcript.find(c.complaint, from), from) << transcript;
    }
    // The "type" line before it left the password field being edited, and the empty name stands
    // for that field, so the text after it is hidden.
    EXPECT_NE(transcript.find("> enter \"\" ●●●●●●●●\n"), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("Secret25"), std::string::npos) << transcript;
}

// The line is about twice the limit of 64, so only its beginning is echoed. The check asks for a
// few dots rather than an exact number, and the search for "Secret" without its digits would also
// catch a secret cut short.
TEST_F(TerminalSessionTest, ALineTooLongForAFieldNotOnTheScreenEchoesItsBeginningAsDots) {
    PipedVisit visit = runPipedSession("type 输入密码 Secret25" + std::string(100, 'x') + "\n", timing, 64);

    EXPECT_EQ(visit.status, 1);
    EXPECT_NE(visit.transcript.find("> type 输入密码 ●●●●"), std::string::npos) << visit.transcript;
    EXPECT_EQ(visit.transcript.find("Secret"), std::string::npos) << visit.transcript;
}

TEST_F(TerminalSessionTest, ControlCharactersAndDirectionMarksShowEscapedInEchoesRefusalsAndTheScreen) {
    // A name from the school that would show the text after it reversed and clear the screen.
    auto fromServer = std::make_shared<UILabel>(CGRectMake(10, 440, 300, 20));
    fromServer->setText("\u202E小明\x1b[2J");
    window->addSubview(fromServer);
    // Kept as an array because the line contains a NUL. Its size without the terminator gives the
    // whole line, where a string made from a plain pointer would end at that NUL.
    const char line[] = "tap \x1b]0;title\x07 \u202Ex\0y\n";
    std::string transcript = run(std::string(line, sizeof line - 1));

    EXPECT_NE(transcript.find("> tap \\u001b]0;title\\u0007 \\u202ex\\u0000y\n"), std::string::npos)
        << transcript;
    EXPECT_NE(
        transcript.find("! nothing that shows \"\\u001b]0;title\\u0007 \\u202ex\\u0000y\" takes a tap\n"),
        std::string::npos)
        << transcript;
    EXPECT_NE(transcript.find("label \"\\u202e小明\\u001b[2J\""), std::string::npos) << transcript;
    // The raw characters may not occur anywhere in the transcript, be it echo, refusal or screen.
    // The NUL is built by count, since a plain literal would end before it.
    for (const std::string& raw :
         {std::string("\x1b"), std::string("\x07"), std::string(1, '\0'), std::string("\u202E")})
        EXPECT_EQ(transcript.find(raw), std::string::npos) << "raw in\n" << transcript;
}

// The script writes the escapes out as visible text, a backslash and what follows, just as a
// person would copy them from a printed screen. The session has to match them with names that hold
// the real characters.
TEST_F(TerminalSessionTest, TextsWithControlCharactersAreNamedAsTheScreenPrintsThem) {
    // Names from outside, each shown escaped on the screen.
    int red = 0, reversed = 0;
    auto picture = std::make_shared<UIButton>(CGRectMake(10, 80, 300, 40));
    picture->setTitle("esc\x1b[31mred.png", UIControlStateNormal);
    picture->addTarget(nullptr, [&](const auto&) { ++red; }, UIControlEventTouchUpInside);
    window->addSubview(picture);
    auto name = std::make_shared<UIButton>(CGRectMake(10, 140, 300, 40));
    name->setTitle("\u202E小明", UIControlStateNormal);
    name->addTarget(nullptr, [&](const auto&) { ++reversed; }, UIControlEventTouchUpInside);
    window->addSubview(name);
    auto field = std::make_shared<UITextField>(CGRectMake(10, 200, 300, 40));
    field->setPlaceholder("\u202E提示\x07");
    window->addSubview(field);
    auto notice = std::make_shared<UILabel>(CGRectMake(10, 260, 300, 20));
    notice->setText("已\x1b到");
    window->addSubview(notice);

    std::string transcript = run("tap esc\\u001b[31mred.png\n"
                                 "tap \"\\u202e小明\"\n"
                                 "type \\u202e提示\\u0007 hi\n"
                                 "wait 已\\u001b到\n");

    EXPECT_EQ(status, 0) << transcript;
    // The counters show that the taps reached these very buttons, not merely that nothing was
    // refused.
    EXPECT_EQ(red, 1) << transcript;
    EXPECT_EQ(reversed, 1) << transcript;
    EXPECT_EQ(field->text(), "hi") << transcript;
}

TEST_F(TerminalSessionTest, ALineLongerThanTheLimitIsRefusedWholeAndNoneOfItRuns) {
    // The padding fills the first 4096 bytes exactly: 5 for "row 1" and 4091 spaces, so "tap 下一页"
    // starts right at the limit. Running the part before the limit would select row 1, and taking
    // the rest as a new line would open the second screen; the checks below rule out both.
    const size_t kLongest = 4096;
    // Cut at the limit, the line would end in a command of its own.
    std::string padded = "row 1" + std::string(kLongest - 5, ' ') + "tap 下一页";
    std::string script = padded + "\nrow 2\n";

    PipedVisit visit = runPipedSession(script, timing, kLongest);

    EXPECT_EQ(visit.status, 1);
    // The echo keeps the first 60 characters, "row 1" and 55 spaces, and ends in an ellipsis.
    EXPECT_NE(visit.transcript.find("> row 1" + std::string(55, ' ') +
                                    "…\n"
                                    "! the line is too long to be a command; none of it was done\n"),
              std::string::npos)
        << visit.transcript;
    EXPECT_EQ(visit.transcript.find("第二页"), std::string::npos) << visit.transcript;
    EXPECT_EQ(visit.transcript.find("选中 1"), std::string::npos) << visit.transcript;
    // Reading picks up again at the next line, so nothing of the long one is left over to spoil
    // it.
    EXPECT_NE(shownAfterEcho(visit.transcript, "row 2").find("label \"选中 2\""), std::string::npos)
        << visit.transcript;
}

TEST_F(TerminalSessionTest, ToggleFlipsTheSwitchOfTheRowThatShowsTheText) {
    // Two setting rows, each a text and a switch; the second switch is disabled.
    auto addRow = [&](const char* text, CGFloat y, bool enabled) {
        auto row = std::make_shared<UIView>(CGRectMake(0, y, 320, 44));
        auto label = std::make_shared<UILabel>(CGRectMake(16, 7, 200, 30));
        label->setText(text);
        auto toggle = std::make_shared<UISwitch>(CGRectMake(255, 5, 35, 33));
        toggle->setEnabled(enabled);
        row->addSubview(label);
        row->addSubview(toggle);
        window->addSubview(row);
    };
    addRow("消息免打扰", 430, true);
    addRow("置顶聊天", 480, false);
    // The first two steps are the same command and flip one switch on and off again. The expected
    // texts span two lines, which also checks that the switch is printed right after its row's
    // label.
    struct Step {
        const char* command;
        const char* shows;
    } steps[] = {
        {"toggle 消息免打扰", "label \"消息免打扰\"\nswitch on\n"},
        {"toggle 消息免打扰", "label \"消息免打扰\"\nswitch off\n"},
        {"toggle 置顶聊天", "! no switch beside \"置顶聊天\" takes a tap\n"},
        {"toggle 查询", "! no switch beside \"查询\" takes a tap\n"},
    };
    std::string script;
    for (const Step& step : steps) script += step.command + std::string("\n");

    std::string transcript = run(script);

    // Moves forward from echo to echo instead of using shownAfterEcho, which would return the
    // first toggle's output for the second one too.
    size_t from = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        size_t echo = transcript.find(std::string("> ") + step.command + "\n", from);
        ASSERT_NE(echo, std::string::npos) << transcript;
        from = echo + 1;
        size_t end = transcript.find("\n> ", from);
        std::string shown = transcript.substr(from, end == std::string::npos ? end : end + 1 - from);
        EXPECT_NE(shown.find(step.shows), std::string::npos) << transcript;
    }
    EXPECT_EQ(status, 1);
}

TEST_F(TerminalSessionTest, AMegabyteTypedIntoAFieldGoesInAsOneEdit) {
    // The field is found by its placeholder; the set-up has already made the window visible with
    // the practice screen in it.
    auto field = std::dynamic_pointer_cast<UITextField>(ScreenInspector::fieldNamed("请输入姓名"));
    ASSERT_TRUE(field);
    // As the sign-in screen does, each change copies the field's whole text: a character at a time
    // would copy it a million times.
    std::vector<std::string> changes;
    field->addTarget(
        nullptr, [&](const auto&) { changes.push_back(field->text()); }, UIControlEventEditingChanged);
    std::string name;
    // One three-byte character in every 64 gives a pattern of 66 bytes, so the wide characters
    // fall at shifting offsets. Input cut at fixed byte counts could then split one and spoil the
    // comparison below.
    for (size_t i = 0; name.size() < 1024 * 1024; ++i) name += i % 64 ? "a" : "名";

    this->run("type 请输入姓名 " + name + "\n");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(field->text(), name);
    // Exactly one change, already holding the whole text, shows that it went in as a single edit.
    EXPECT_EQ(changes, std::vector<std::string>{name});
}
