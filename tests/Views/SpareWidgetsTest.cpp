/*
 * Drives several widgets and a base screen with the calls and taps a user would cause, then reads
 * back their visible state. The fixture's window hosts what is shown and delivers taps, and its
 * clock moves when a test calls advance, so an animated close or push can be seen before and after
 * it ends. Callbacks are collected in vectors, which makes their order and number part of what is
 * checked. Within a test the steps build on each other: the same button, sheet or screen is
 * carried through a chain of states.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "Controllers/BaseClass/KAVOSuperViewController.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Views/PlimoActionSheet.h"
#include "Views/RedAndWhiteButton.h"
#include "Views/ToggleButton.h"
#include "support/WidgetFixture.h"

using namespace std::chrono_literals;

namespace {

class SpareWidgetsTest : public WidgetTest {};

TEST_F(SpareWidgetsTest, ToggleReportsTheSegmentItSelects) {
    auto toggle =
        std::make_shared<ToggleButton>(CGRectMake(0, 0, 240, 30), std::vector<std::string>{"日", "周", "月"});
    std::vector<int> reported;
    toggle->setClickIndexBlock([&](int index) { reported.push_back(index); });
    toggle->setSelectedSegmentIndex(2);
    // The segments run from 0 to 2, so index 3 is out of range and the selection falls to 0.
    toggle->setSelectedSegmentIndex(3);
    EXPECT_EQ(toggle->segmentedControl()->selectedSegmentIndex(), 0);
    toggle->segmentedControl()->tapSegment(1);
    // One report is -1, made before any segment is chosen. Then come 2 for the valid index, 0 for
    // the out-of-range one and 1 for the tap, so setting the index from code reports just as a tap
    // does.
    EXPECT_EQ(reported, (std::vector<int>{-1, 2, 0, 1}));

    toggle->setSelectedBackgroundColor(UIColor::redColor());
    EXPECT_EQ(toggle->segmentedControl()->layer().borderColor, UIColor::redColor());
    // The selected background colour has just painted the border as well, so a border colour of
    // its own has to be set afterwards to show.
    toggle->setBorderColor(UIColor::blueColor());
    EXPECT_EQ(toggle->segmentedControl()->layer().borderColor, UIColor::blueColor());
    EXPECT_EQ(toggle->segmentedControl()->titleTextAttributesForState(UIControlStateNormal).font,
              UIFont::systemFontOfSize(12));
}

TEST_F(SpareWidgetsTest, RedAndWhiteButtonSwapsItsColoursWhenSelected) {
    auto button = std::make_shared<RedAndWhiteButton>(CGRectMake(0, 0, 80, 30));
    EXPECT_EQ(button->layer().borderWidth, 1);
    EXPECT_EQ(button->layer().borderColor, UIColor::redColor());
    EXPECT_EQ(button->backgroundImageForState(UIControlStateNormal)->fillColor(), UIColor::whiteColor());
    button->setSelected(true);
    EXPECT_EQ(button->layer().borderColor, UIColor::whiteColor());
    EXPECT_EQ(button->currentTitleColor(), UIColor::whiteColor());
    // Selecting exchanges the two colours: the fill turns from white to red while the border turns
    // white along with the title.
    EXPECT_EQ(button->currentBackgroundImage()->fillColor(), UIColor::redColor());
    button->setSelected(false);
    EXPECT_EQ(button->layer().borderColor, UIColor::redColor());
}

// Keeps button indexes and cancels in one list, so their order relative to each other is checked
// too.
class SheetListener : public PlimoActionSheetDelegate {
public:
    void actionSheet(PlimoActionSheet&, long index) override { events.push_back(std::to_string(index)); }
    void actionSheetCancel(PlimoActionSheet&) override { events.push_back("cancel"); }
    std::vector<std::string> events;
};

TEST_F(SpareWidgetsTest, ActionSheetSlidesUpAndReportsItsButtons) {
    auto listener = std::make_shared<SheetListener>();
    auto sheet = std::make_shared<PlimoActionSheet>("选择照片", listener, "取消",
                                                    std::vector<std::string>{"拍照", "相册"});
    // Title 50, two buttons of 1 + 44, the cancel button 5 below with 5 under it.
    EXPECT_EQ(sheet->contentView()->frame(), CGRectMake(15, 568, 290, 50 + 90 + 54));
    sheet->show();
    EXPECT_EQ(sheet->superview(), window);
    // The content view waits with its top at 568 and rises by its own height, 50 + 90 + 54 = 194,
    // to 374. The new frame reads back without any advance.
    EXPECT_EQ(sheet->contentView()->frame().origin.y, 568 - 194);
    EXPECT_EQ(sheet->backdrop()->alpha(), 0.7);

    // Works out to y = 489: past the title and the first row of 45, and 20 into the second row,
    // which has index 1.
    window->sendTap({160, 568 - 194 + 50 + 45 + 20});  // the second button
    EXPECT_EQ(listener->events, std::vector<std::string>{"1"});
    advance(300ms);
    EXPECT_EQ(sheet->superview(), nullptr);

    // The sheet can be shown again after it has closed, and here once more straight after the
    // cancel button, with no time let pass between.
    sheet->show();
    sheet->cancelButton()->tap();
    sheet->show();
    window->sendTap({160, 100});  // the backdrop
    advance(300ms);
    // The cancel button and the backdrop add a single "cancel" between them, yet the sheet is gone
    // after both.
    EXPECT_EQ(listener->events, (std::vector<std::string>{"1", "cancel"}));
    EXPECT_EQ(sheet->superview(), nullptr);

    auto untitled = std::make_shared<PlimoActionSheet>("", listener, "", std::vector<std::string>{"删除"});
    EXPECT_EQ(untitled->titleLabel(), nullptr);
    // One row of 1 + 44, with no space kept for a title or a cancel button.
    EXPECT_EQ(untitled->contentView()->frame().size.height, 45);
}

// Counts the back action instead of navigating, so the screen stays in place for the checks that
// follow the tap.
class BackScreen : public KAVOSuperViewController {
public:
    void navBackAction() override { ++backs; }
    int backs = 0;
};

TEST_F(SpareWidgetsTest, SuperScreenKeepsItsBarAndBackItemSwitchesAcrossAppearances) {
    auto root = std::make_shared<UIViewController>();
    auto navigation = std::make_shared<UINavigationController>(root);
    window->setRootViewController(navigation);
    auto screen = std::make_shared<BackScreen>();
    EXPECT_TRUE(screen->hidesBottomBarWhenPushed());
    // Set before the push, so the screen has to remember the switch and apply it to the navigation
    // bar when it appears.
    screen->setNavBarHidden(true);
    navigation->pushViewController(screen, false);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_EQ(screen->view()->backgroundColor(), UIColor::whiteColor());
    EXPECT_TRUE(screen->navigationItem()->hidesBackButton());

    auto item = std::dynamic_pointer_cast<NavbarBackItem>(screen->navigationItem()->leftBarButtonItem());
    ASSERT_NE(item, nullptr);
    std::static_pointer_cast<UIButton>(item->customView())->tap();
    EXPECT_EQ(screen->backs, 1);
    EXPECT_EQ(item->customView()->frame().size, CGSizeMake(39, 16));

    screen->setNavBackItemHidden(true);
    EXPECT_EQ(screen->navigationItem()->leftBarButtonItem(), nullptr);
    screen->setNavBackItemHidden(false);
    // Compares pointers: hiding the item takes it off the bar, and showing it puts the same object
    // back.
    EXPECT_EQ(screen->navigationItem()->leftBarButtonItem(), item) << "made once";
}

TEST_F(SpareWidgetsTest, SuperScreenPushesAScreenMadeFromItsClassNameAlone) {
    auto screen = std::make_shared<KAVOSuperViewController>();
    auto navigation = std::make_shared<UINavigationController>(screen);
    window->setRootViewController(navigation);
    std::vector<std::shared_ptr<UIViewController>> handed;
    // Runs inside the push call and checks the stack from there, which proves that the caller can
    // still set up the new screen before it goes on top.
    auto keep = [&](const std::shared_ptr<UIViewController>& made) {
        EXPECT_EQ(navigation->topViewController(), screen) << "handed over before the push";
        handed.push_back(made);
    };

    screen->pushViewControllerWithName("SystemConversationViewController", keep);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0]->className(), "SystemConversationViewController");
    EXPECT_EQ(navigation->topViewController(), handed[0]);
    // The new screen is on top of the stack at once, but it counts as appeared when the animation
    // has ended, hence the advance before the next check.
    EXPECT_NE(handed[0]->appearanceState(), UIViewController::AppearanceState::Appeared) << "animated";
    advance(1s);
    EXPECT_EQ(handed[0]->appearanceState(), UIViewController::AppearanceState::Appeared);

    // An unknown class name makes nothing: the callback is not run and the stack keeps its two
    // screens.
    screen->pushViewControllerWithName("NoSuchViewController", keep);
    EXPECT_EQ(handed.size(), 1u);
    EXPECT_EQ(navigation->viewControllers().size(), 2u);

    // The callback may be null, and the push still happens.
    screen->pushViewControllerWithName("KAVOSuperViewController", nullptr);
    EXPECT_EQ(navigation->topViewController()->className(), "KAVOSuperViewController");
    EXPECT_EQ(navigation->viewControllers().size(), 3u);
}

}  // namespace
