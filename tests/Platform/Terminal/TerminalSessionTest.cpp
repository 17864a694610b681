#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Terminal/TerminalSession.h"
#include "Platform/UIKit/SystemAlert.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UITabBarController.h"
#include "Platform/UIKit/UITableView.h"
#include "Platform/UIKit/UITableViewCell.h"
#include "Platform/UIKit/UITextField.h"
#include "Platform/UIKit/UIWindow.h"

using namespace std::chrono_literals;

namespace {

const char* const kRule = "---- screen ----\n";

// What the commands act on: a search whose answer arrives a moment later, a save that shows a
// message for a while, a name field, a list of three rows and a button that opens a second screen.
class PracticeScreen : public UIViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    void viewDidLoad() override {
        result->setFrame(CGRectMake(10, 70, 300, 20));
        view()->addSubview(result);
        addButton("查询", CGRectMake(10, 100, 60, 30),
                  [this] { dispatchAfter(150ms, [this] { result->setText("找到 3 条"); }); });
        addButton("保存", CGRectMake(80, 100, 60, 30), [this] {
            auto message = std::make_shared<UILabel>(CGRectMake(100, 400, 120, 30));
            message->setText("已保存");
            view()->addSubview(message);
            dispatchAfter(700ms, [message] { message->removeFromSuperview(); });
        });
        addButton("下一页", CGRectMake(150, 100, 80, 30), [this] {
            auto second = std::make_shared<UIViewController>();
            second->setTitle("第二页");
            navigationController()->pushViewController(second, true);
        });
        field->setFrame(CGRectMake(10, 140, 200, 30));
        field->setPlaceholder("请输入姓名");
        view()->addSubview(field);
        table->setFrame(CGRectMake(0, 200, 320, 200));
        auto self = std::dynamic_pointer_cast<PracticeScreen>(shared_from_this());
        table->setDataSource(self);
        table->setDelegate(self);
        view()->addSubview(table);
    }

    int tableViewNumberOfRowsInSection(UITableView&, int) override { return 3; }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView&,
                                                                    const NSIndexPath& at) override {
        auto cell = std::make_shared<UITableViewCell>();
        cell->textLabel()->setText(std::vector<std::string>{"甲", "乙", "丙"}[static_cast<size_t>(at.row)]);
        return cell;
    }
    void tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& at) override {
        result->setText("选中 " + std::to_string(at.row));
    }

private:
    void addButton(const std::string& title, CGRect frame, std::function<void()> action) {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setTitle(title, UIControlStateNormal);
        button->setFrame(frame);
        button->addTarget(
            shared_from_this(), [action](const auto&) { action(); }, UIControlEventTouchUpInside);
        view()->addSubview(button);
    }

    std::shared_ptr<UILabel> result = std::make_shared<UILabel>();
    std::shared_ptr<UITextField> field = std::make_shared<UITextField>();
    std::shared_ptr<UITableView> table = std::make_shared<UITableView>();
};

// The practice screen in a navigation controller under the tab "练习", beside a tab "设置",
// on the real clock: the session waits as a person's terminal would, with short quiet moments.
class TerminalSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetUIKit();
        auto practice = std::make_shared<PracticeScreen>();
        practice->setTitle("练习");
        auto settings = std::make_shared<UIViewController>();
        settings->setTitle("设置");
        auto label = std::make_shared<UILabel>(CGRectMake(10, 80, 100, 20));
        label->setText("设置页");
        settings->view()->addSubview(label);
        tabs->setViewControllers({std::make_shared<UINavigationController>(practice), settings});
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        window->setHidden(true);
        resetUIKit();
    }
    static void resetUIKit() {
        RunLoop::main().reset();
        UIScreen::mainScreen().reset();
        SystemAlert::removeAllShownAlerts();
        UIApplication::sharedApplication().reset();
    }

    // Runs the session over `script` piped in; the transcript it writes.
    std::string run(const std::string& script) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        EXPECT_EQ(write(fds[1], script.data(), script.size()), static_cast<ssize_t>(script.size()));
        close(fds[1]);
        std::ostringstream out;
        status = TerminalSession(fds[0], out, timing).run();
        close(fds[0]);
        return out.str();
    }

    TerminalSession::Timing timing{
        .quiet = 30ms, .transition = 450ms, .linger = 1000ms, .settleLimit = 3000ms, .waitLimit = 300ms};
    std::shared_ptr<UITabBarController> tabs = std::make_shared<UITabBarController>();
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>();
    int status = -1;
};

// What the transcript shows after the echo of `command`, up to the next command.
std::string after(const std::string& transcript, const std::string& command) {
    auto start = transcript.find("> " + command + "\n");
    if (start == std::string::npos) return "";
    start += command.size() + 3;
    auto end = transcript.find("\n> ", start);
    return transcript.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
}

size_t screensIn(const std::string& text) {
    size_t count = 0;
    for (auto at = text.find(kRule); at != std::string::npos; at = text.find(kRule, at + 1)) ++count;
    return count;
}

}  // namespace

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
    EXPECT_EQ(transcript.find(kRule), 0u) << transcript;
    EXPECT_NE(transcript.find("button \"查询\""), std::string::npos) << transcript;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        std::string shown = after(transcript, step.command);
        EXPECT_NE(shown.find(step.shows), std::string::npos) << transcript;
        // Transitions and quick answers end before the screen shows: one screen per change.
        EXPECT_EQ(screensIn(shown), 1u) << transcript;
    }
}

TEST_F(TerminalSessionTest, AMessageThatStaysUpAWhileShowsBeforeItGoes) {
    std::string shown = after(run("tap 保存\n"), "tap 保存");

    auto first = shown.find(kRule), second = shown.find(kRule, first + 1);
    ASSERT_NE(second, std::string::npos) << shown;
    EXPECT_NE(shown.substr(first, second - first).find("label \"已保存\""), std::string::npos) << shown;
    EXPECT_EQ(shown.substr(second).find("已保存"), std::string::npos) << shown;
    EXPECT_EQ(status, 0);
}

TEST_F(TerminalSessionTest, WhatCannotBeDoneIsSaidAndTheVisitGoesOn) {
    struct Case {
        const char* command;
        const char* complaint;
    } cases[] = {
        {"tap 不存在", "! nothing that shows \"不存在\" takes a tap\n"},
        {"type 请输入年龄 12", "! no field \"请输入年龄\" takes typing\n"},
        {"row 7", "! the list has no row 7\n"},
        {"row 戊", "! no row shows \"戊\"\n"},
        {"alert 确定", "! no alert is shown\n"},
        {"tab 课表", "! no tab \"课表\"\n"},
        {"back", "! no back button\n"},
        {"wait 永远", "! \"永远\" did not show\n"},
        {"jump", "! unknown command \"jump\"; \"help\" lists the commands\n"},
    };
    std::string script;
    for (const Case& c : cases) script += c.command + std::string("\n");
    script += "tap 查询\n";

    std::string transcript = run(script);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(after(transcript, c.command).find(c.complaint), 0u) << transcript;
    }
    EXPECT_NE(after(transcript, "tap 查询").find("找到 3 条"), std::string::npos) << transcript;
    EXPECT_EQ(status, 1);
}

TEST_F(TerminalSessionTest, QuitEndsTheVisitBeforeTheLinesAfterIt) {
    std::string transcript = run("wait 练习\nquit\ntap 查询\n");

    EXPECT_EQ(status, 0);
    EXPECT_EQ(transcript.find("tap 查询"), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("找到"), std::string::npos) << transcript;
}
