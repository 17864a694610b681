// The sweep's question to the terminal: whether the command built from what the screen prints for
// a control, or `refresh` and `end` for a list, resolves to it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UIScrollView.h"
#include "TerminalFixtureViews.h"
#include "TerminalScreenFixture.h"
#include "support/TerminalReach.h"

namespace {

using namespace TerminalFixtures;

// Each test lays out controls and asks terminalMisses or terminalMissesList about one of them. An
// empty answer means that the command reaches it; otherwise the answer is the fault in words,
// which the tests compare whole.
class TerminalReachCheckTest : public TerminalScreenFixture {
protected:
    void SetUp() override {
        TerminalScreenFixture::SetUp();
        window->makeKeyAndVisible();
    }

    std::shared_ptr<UIButton> addButton(const std::string& title, CGRect frame) {
        auto button = std::make_shared<UIButton>(frame);
        button->setTitle(title, UIControlStateNormal);
        // The handler does nothing; it gives the button something to take a tap for.
        button->addTarget(nullptr, [](const auto&) {}, UIControlEventTouchUpInside);
        window->addSubview(button);
        return button;
    }

    // The view of `table` that shows `text` in the row printed `row`.
    static std::shared_ptr<UIView> inRow(UITableView& table, int row, const std::function<bool(UIView&)>& is) {
        // The row has to be on screen and laid out, as the cell is used just as the table returns
        // it.
        auto cell = table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
        std::shared_ptr<UIView> found;
        cell->forEachVisibleView([&](const std::shared_ptr<UIView>& view) {
            // Keeps the first match, since later views are tested only while nothing is found.
            // Without a match the result is null.
            if (!found && is(*view)) found = view;
            return !found;
        });
        return found;
    }

    // The lists the tables show, which hold them weakly.
    std::vector<std::shared_ptr<LessonList>> lists;
};

}  // namespace

// A label and a counter both show 4, and three rows carry the same tick and switch, so a bare text
// or picture name would fit several controls.
TEST_F(TerminalReachCheckTest, AControlIsReachedByTheTextItsLinePrintsAndInItsRowWhereOthersAlikeShow) {
    auto header = std::make_shared<UILabel>(CGRectMake(10, 20, 40, 20));
    header->setText("4");
    window->addSubview(header);
    auto counter = std::make_shared<CounterButton>(CGRectMake(160, 20, 160, 40), "4");
    counter->addTarget(nullptr, [](const auto&) {}, UIControlEventTouchUpInside);
    window->addSubview(counter);
    auto list = std::make_shared<LessonList>(3);
    auto table = addList(list, CGRectMake(0, 64, 320, 300), window);
    window->layoutNow();
    // The type is enough to tell them apart, because a LessonList row holds one UIButton and one
    // UISwitch.
    auto isTick = [](UIView& view) { return dynamic_cast<UIButton*>(&view) != nullptr; };
    auto isSwitch = [](UIView& view) { return dynamic_cast<UISwitch*>(&view) != nullptr; };

    EXPECT_EQ(terminalMisses("课", counter), "");
    EXPECT_EQ(terminalMisses("课", inRow(*table, 2, isTick)), "");
    EXPECT_EQ(terminalMisses("课", inRow(*table, 1, isSwitch)), "");
    EXPECT_EQ(terminalMisses("课", table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0))), "");
}

TEST_F(TerminalReachCheckTest, AControlThatItsCommandMissesIsAFaultNamingTheScreenTheLineAndWhatItReached) {
    struct Case {
        const char* name;
        // Adds to whatever window the test holds when it is called, and returns the control to ask
        // about.
        std::function<std::shared_ptr<UIView>()> layOut;
        const char* fault;
    };
    const Case cases[] = {
        {"the first of two alike outside rows takes the tap",
         [this] {
             addButton("删除", CGRectMake(10, 100, 100, 40));
             return addButton("删除", CGRectMake(10, 200, 100, 40));
         },
         "课: button \"删除\" at (10, 200, 100 x 40): `tap 删除` resolves to button \"删除\" at (10, 100, 100 x 40)"},
        {"a row of a list beside the front one",
         [this] {
             // The list is stored in the fixture because a local one would be gone when this
             // function returns, and the table would have no rows to ask for.
             addList(lists.emplace_back(std::make_shared<LessonList>(3)), CGRectMake(0, 64, 320, 300), window);
             auto side =
                 addList(lists.emplace_back(std::make_shared<LessonList>(3)), CGRectMake(0, 400, 320, 100), window);
             window->layoutNow();
             return std::static_pointer_cast<UIView>(side->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
         },
         "课: row 0 at (0, 400, 320 x 44): `row 0` resolves to row 0 at (0, 64, 320 x 44)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases use the same screen area, so the buttons of the first must not remain when
        // the lists of the second are laid out.
        resetUIKit();
        window = std::make_shared<UIWindow>();
        window->makeKeyAndVisible();
        auto control = c.layOut();
        window->layoutNow();

        EXPECT_EQ(terminalMisses("课", control), c.fault);
    }
}

TEST_F(TerminalReachCheckTest, AListIsReachedByRefreshAndEndUnlessAnotherListTakesThem) {
    auto pages = std::make_shared<UIScrollView>(CGRectMake(0, 64, 320, 300));
    // Scrolling is off, so this view holds a list but cannot be pulled itself.
    pages->setScrollEnabled(false);
    window->addSubview(pages);
    auto tab = addList(lists.emplace_back(std::make_shared<LessonList>(30)), CGRectMake(0, 0, 320, 300), pages);
    auto below =
        addList(lists.emplace_back(std::make_shared<LessonList>(30)), CGRectMake(0, 400, 320, 100), window);
    window->layoutNow();

    EXPECT_EQ(terminalMissesList("课", tab), "");
    EXPECT_EQ(terminalMissesList("课", pages), "") << "a container of pages is no list";
    // The commands go to the one list they pick, here the upper, so the lower is reported as
    // missed with the frames of both.
    EXPECT_EQ(terminalMissesList("课", below),
              "课: table at (0, 400, 320 x 100): `refresh` and `end` act on table at (0, 64, 320 x 300)");
}
