// Piped sessions in which `row` puts a finger on the row as a person does: a control in front of
// the row where the finger lands takes the touch and acts, and the terminal says which; a row whose
// controls lie beside that spot is selected as before.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UISwitch.h"
#include "Platform/UIKit/UITableView.h"
#include "TerminalFixtureViews.h"
#include "TerminalScreenFixture.h"

namespace {

// Settings rows as the group settings lay them out: a button that spans the row and holds its
// text, a label with a switch at the row's end, a label with a tick button beside the middle; a
// spanning button that is disabled; and far down, another spanning button.
class SettingRows : public UITableViewDataSource, public UITableViewDelegate {
public:
    static constexpr int kCount = 30;
    static constexpr int kFarRow = kCount - 1;

    std::vector<int> picked;
    std::vector<std::string> pressed;
    std::set<int> switched;

    int tableViewNumberOfRowsInSection(UITableView&, int) override { return kCount; }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView&,
                                                                    const NSIndexPath& at) override {
        auto cell = std::make_shared<UITableViewCell>();
        int row = at.row;
        if (row == 0) addSpanningButton(*cell, "查看全部成员（40）", true);
        if (row == 3) addSpanningButton(*cell, "提交作业", false);
        if (row == kFarRow) addSpanningButton(*cell, "清空聊天记录", true);
        if (row == 1) {
            addLabel(*cell, "置顶聊天");
            auto swich = std::make_shared<UISwitch>(CGRectMake(255, 7, 51, 31));
            swich->addTarget(
                nullptr, [this, row](const auto&) { switched.insert(row); }, UIControlEventValueChanged);
            cell->contentView()->addSubview(swich);
        }
        if (row == 2 || (row > 3 && row < kFarRow)) {
            addLabel(*cell, "第" + std::to_string(row) + "课");
            auto tick = std::make_shared<UIButton>(CGRectMake(180, 4, 36, 36));
            tick->setImage(UIImage::imageNamed("button_unselected"), UIControlStateNormal);
            tick->addTarget(
                nullptr, [this](const auto&) { pressed.push_back("tick"); }, UIControlEventTouchUpInside);
            cell->contentView()->addSubview(tick);
        }
        return cell;
    }
    void tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& at) override {
        picked.push_back(at.row);
    }

private:
    void addSpanningButton(UITableViewCell& cell, const std::string& text, bool enabled) {
        auto button = std::make_shared<UIButton>(CGRectMake(0, 0, 320, 44));
        auto label = std::make_shared<UILabel>(CGRectMake(15, 12, 250, 20));
        label->setText(text);
        button->addSubview(label);
        button->setEnabled(enabled);
        button->addTarget(
            nullptr, [this, text](const auto&) { pressed.push_back(text); }, UIControlEventTouchUpInside);
        cell.contentView()->addSubview(button);
    }
    static void addLabel(UITableViewCell& cell, const std::string& text) {
        auto label = std::make_shared<UILabel>(CGRectMake(15, 12, 150, 20));
        label->setText(text);
        cell.contentView()->addSubview(label);
    }
};

class TerminalRowFingerTest : public TerminalScreenFixture {
protected:
    void SetUp() override {
        TerminalScreenFixture::SetUp();
        window->makeKeyAndVisible();
        TerminalFixtures::addList(rows, CGRectMake(0, 64, 320, 504), window);
    }

    std::shared_ptr<SettingRows> rows = std::make_shared<SettingRows>();
};

TEST_F(TerminalRowFingerTest, ARowPicksWhatAFingerOnItsMiddleTouches) {
    struct Case {
        std::string command;
        // What the terminal says below the echo, before the screen; "" for nothing.
        std::string told;
        std::vector<std::string> pressed;
        std::vector<int> picked;
        int status;
    };
    const std::string members =
        "the finger on row 0 landed on its button \"查看全部成员（40）\", which took the tap\n";
    const std::vector<Case> cases = {
        {"row 查看全部成员（40）", members, {"查看全部成员（40）"}, {}, 0},
        {"row 0", members, {"查看全部成员（40）"}, {}, 0},
        // Below the view: scrolled to first, then touched.
        {"row 清空聊天记录",
         "the finger on row 29 landed on its button \"清空聊天记录\", which took the tap\n",
         {"清空聊天记录"},
         {},
         0},
        // The switch and the tick button lie beside the middle: the row takes the finger.
        {"row 置顶聊天", "", {}, {1}, 0},
        {"row 2", "", {}, {2}, 0},
        {"row 提交作业",
         "! the finger on row 3 landed on its button \"提交作业\", which is disabled\n",
         {},
         {},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        rows->picked.clear();
        rows->pressed.clear();

        std::string transcript = run(c.command + "\n");

        EXPECT_EQ(status, c.status) << transcript;
        EXPECT_EQ(rows->pressed, c.pressed) << transcript;
        EXPECT_EQ(rows->picked, c.picked) << transcript;
        EXPECT_TRUE(rows->switched.empty()) << transcript;
        std::string shown = shownAfterEcho(transcript, c.command);
        EXPECT_EQ(shown.substr(0, shown.find("---- screen ----")), c.told) << transcript;
    }
}

}  // namespace
