/*
 * Lays out small screens with known faults, or none, and compares the checker's messages with the
 * expected ones. A test puts its views in the fixture's window through show or showPlain, then
 * calls controlsOutOfReach for the faults alone, or sweepReach for a report that also holds what
 * was reached and named. ListScreen supplies tables whose rows a test can dress with extra
 * controls. The expected positions rest on a 320 x 568 screen, bars over the top 64 points and
 * rows 44 high.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Platform/UIKit/UIAlertView.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UINavigationBar.h"
#include "Platform/UIKit/UIScrollView.h"
#include "Platform/UIKit/UIGestureRecognizers.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UIPageControl.h"
#include "Platform/UIKit/UIPickerView.h"
#include "Platform/UIKit/UITabBarController.h"
#include "Platform/UIKit/UITextField.h"
#include "Platform/UIKit/UITableView.h"
#include "Platform/UIKit/UITableViewCell.h"
#include "Platform/UIKit/UIWindow.h"
#include "UIKitTestSupport.h"
#include "support/ControlReach.h"

// The sweep's checker must catch each kind of control a person cannot use, and say which screen,
// which control, where, and what took the finger.

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A button that does something when tapped.
std::shared_ptr<UIButton> button(const std::string& title, CGRect frame) {
    // The empty action matters: a button with no action for its taps is a fault of its own and
    // would add a message to the tests that use this helper.
    auto made = UIButton::buttonWithType(UIButtonType::Custom);
    made->setTitle(title, UIControlStateNormal);
    made->setFrame(frame);
    made->addTarget(nullptr, [](const auto&) {}, UIControlEventTouchUpInside);
    return made;
}

// A list of `rows` plain rows titled by their number; `dressRow` may add to a row's cell.
class ListScreen : public UIViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    explicit ListScreen(int rows) : rows_(rows) {}

    std::shared_ptr<UITableView> table = std::make_shared<UITableView>(UIScreen::mainScreen().bounds(), UITableViewStyle::Plain);
    // Runs each time a cell is asked for, so possibly more than once for a row. Set it before
    // show, as cells made earlier are not dressed again.
    std::function<void(UITableViewCell&, int row)> dressRow;

    void loadView() override { setView(table); }
    void viewDidLoad() override {
        // shared_from_this needs a shared_ptr to own the screen already, so the table is connected
        // here and not in the constructor.
        auto self = std::static_pointer_cast<ListScreen>(shared_from_this());
        table->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
        table->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
    }
    int tableViewNumberOfRowsInSection(UITableView&, int) override { return rows_; }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView&, const NSIndexPath& path) override {
        // Builds a new cell for each request and reuses none, so what dressRow adds to one row
        // cannot turn up in another.
        auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "row");
        cell->textLabel()->setText("第" + std::to_string(path.row) + "行");
        if (dressRow) dressRow(*cell, path.row);
        return cell;
    }

private:
    int rows_;
};

class ControlReachTest : public UIKitTest {
protected:
    void TearDown() override {
        window->setHidden(true);
        UIKitTest::TearDown();
    }

    void show(const std::shared_ptr<UIViewController>& root) {
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        // Lays out at once, so a test can rely on final positions without running the main loop.
        window->layoutNow();
    }

    // A plain screen in a navigation stack, holding `views`.
    void showPlain(const std::vector<std::shared_ptr<UIView>>& views) {
        auto screen = std::make_shared<UIViewController>();
        // Later views lie above earlier ones, so the order of `views` decides which of two
        // overlapping views takes a tap.
        for (const auto& view : views) screen->view()->addSubview(view);
        show(std::make_shared<UINavigationController>(screen));
    }

    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>();
};

TEST_F(ControlReachTest, AReachableScreenHasNoFaultsAndEveryRowOfALongListIsChecked) {
    auto list = std::make_shared<ListScreen>(80);
    int dressed = 0;
    // Keeps the highest row a cell was asked for. Row 79 starts at 79 x 44 = 3476 in the content,
    // far below the screen, so its cell shows that the sweep scrolled there.
    list->dressRow = [&](UITableViewCell&, int row) { dressed = std::max(dressed, row); };
    show(std::make_shared<UINavigationController>(list));

    EXPECT_THAT(controlsOutOfReach("list"), IsEmpty());
    EXPECT_EQ(dressed, 79) << "the walk reaches the last row";
    // At rest the offset is -64, which puts row 0 just below the bars. The sweep scrolls the list
    // and must restore this.
    EXPECT_EQ(list->table->contentOffset().y, -64) << "the list is put back";
}

TEST_F(ControlReachTest, AControlUnderABarFails) {
    // The button spans y 30 to 50, wholly within the 64 points under the bars, so the bar takes
    // the tap at its centre.
    showPlain({button("去", CGRectMake(10, 30, 60, 20))});

    EXPECT_THAT(controlsOutOfReach("bar fixture"),
                ElementsAre("bar fixture: button \"去\" at (10, 30, 60 x 20): a tap there meets the navigation bar"));
}

TEST_F(ControlReachTest, AClearViewOverAControlFailsUnlessTheCaseNamesItAsACover) {
    // Spans y 200 to 300 and is added after the button at 220 to 264, so it lies on top. It has no
    // colour and no action: nothing shows, yet the tap is lost.
    auto cover = std::make_shared<UIView>(CGRectMake(0, 200, 320, 100));
    showPlain({button("退出登录", CGRectMake(20, 220, 280, 44)), cover});

    EXPECT_THAT(controlsOutOfReach("cover fixture"),
                ElementsAre("cover fixture: button \"退出登录\" at (20, 220, 280 x 44): a tap there meets UIView at "
                            "(0, 200, 320 x 100), which does nothing with it"));
    // The second argument lists covers by class name; a control hidden only by one of these is no
    // fault.
    EXPECT_THAT(controlsOutOfReach("cover fixture", {"UIView"}), IsEmpty());
}

TEST_F(ControlReachTest, TheKeyboardExcusesWhatItCoversButNotTheFieldBeingEdited) {
    auto field = std::make_shared<UITextField>(CGRectMake(10, 520, 250, 40));
    field->setPlaceholder("输入消息");
    // The send button at y 80 stays clear of the keyboard, while the album button at 400 and the
    // field at 520 lie under it. The field yields two messages, one for being edited out of sight
    // and one for the lost tap.
    showPlain({field, button("发送", CGRectMake(260, 80, 60, 40)), button("相册", CGRectMake(10, 400, 60, 40))});
    ASSERT_TRUE(field->becomeFirstResponder());

    const std::string edited = "keyboard fixture: field placeholder \"输入消息\" editing at (10, 520, 250 x 40): ";
    EXPECT_THAT(controlsOutOfReach("keyboard fixture"),
                ElementsAre(edited + "being edited under the keyboard", edited + "a tap there meets keyboard in a window above",
                            "keyboard fixture: button \"相册\" at (10, 400, 60 x 40): a tap there meets keyboard in a window "
                            "above"));
    // Naming the keyboard as a cover drops both lost taps, but a field that is being edited must
    // stay visible, so that message remains.
    EXPECT_THAT(controlsOutOfReach("keyboard fixture", {"keyboard"}), ElementsAre(edited + "being edited under the keyboard"));
    field->resignFirstResponder();
}

TEST_F(ControlReachTest, ARecognizerThatEatsTapsOnAListFailsEveryRow) {
    auto list = std::make_shared<ListScreen>(3);
    show(std::make_shared<UINavigationController>(list));
    // The recogniser sits on the table and takes the tap before a row can be selected, so each of
    // the three rows gives its own fault.
    list->table->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([](const auto&) {}));

    auto faults = controlsOutOfReach("eating fixture");

    ASSERT_EQ(faults.size(), 3u);
    EXPECT_EQ(faults[0], "eating fixture: row 0 showing label \"第0行\" at (0, 64, 320 x 44): a tap there meets the tap recogniser of table");
}

TEST_F(ControlReachTest, AnInvisibleButtonOverARowFarDownTheListFails) {
    auto list = std::make_shared<ListScreen>(40);
    list->dressRow = [](UITableViewCell& cell, int row) {
        // The button has no title and fills the whole row, so the row's tap goes to it. Row 35
        // starts at 35 x 44 = 1540, so only a scrolled list shows it. The button itself can be
        // tapped, which leaves the row as the single fault.
        if (row == 35) cell.contentView()->addSubview(button("", CGRectMake(0, 0, 320, 44)));
    };
    show(std::make_shared<UINavigationController>(list));

    auto faults = controlsOutOfReach("row fixture");

    ASSERT_EQ(faults.size(), 1u);
    EXPECT_THAT(faults[0], ::testing::StartsWith("row fixture: row 35 showing label \"第35行\" at "));
    EXPECT_THAT(faults[0], ::testing::EndsWith(": a tap there meets button"));
}

TEST_F(ControlReachTest, TheLastRowUnderTheTabBarFails) {
    auto list = std::make_shared<ListScreen>(30);
    // Without the automatic insets the list runs on under the tab bar. 30 rows make 1320 points,
    // so the greatest offset is 1320 - 568 = 752, and row 29 at 1276 can rise no higher than 1276
    // - 752 = 524.
    list->setAutomaticallyAdjustsScrollViewInsets(false);
    auto tabs = std::make_shared<UITabBarController>();
    tabs->setViewControllers({list});
    show(tabs);

    auto faults = controlsOutOfReach("tab fixture");

    ASSERT_FALSE(faults.empty());
    EXPECT_EQ(faults.back(), "tab fixture: row 29 showing label \"第29行\" at (0, 524, 320 x 44): a tap there meets the tab bar");
}

TEST_F(ControlReachTest, AListLaidOutBelowTheScreenFails) {
    auto list = std::make_shared<ListScreen>(3);
    // Loads the view first, so that viewDidLoad has connected the data source before the table
    // moves into another screen. `list` must stay alive, as it still supplies the rows.
    list->loadViewIfNeeded();
    list->table->setFrame(CGRectMake(0, 600, 320, 200));
    auto holder = std::make_shared<UIViewController>();
    holder->view()->addSubview(list->table);
    show(std::make_shared<UINavigationController>(holder));

    // The table starts at 600, below the 568 points of the screen, and is reported once as a
    // whole, not once for each of its rows.
    EXPECT_THAT(controlsOutOfReach("list fixture"),
                ElementsAre("list fixture: table at (0, 600, 320 x 200): a list laid out off the screen"));
}

TEST_F(ControlReachTest, AWheelRowBelowTheScreenFails) {
    class Wheel : public UIPickerViewDataSource, public UIPickerViewDelegate {
    public:
        int numberOfComponentsInPickerView(UIPickerView&) override { return 1; }
        int pickerViewNumberOfRowsInComponent(UIPickerView&, int) override { return 5; }
        std::optional<std::string> pickerViewTitleForRow(UIPickerView&, int row, int) override {
            return "档" + std::to_string(row);
        }
    };
    auto wheel = std::make_shared<Wheel>();
    // The wheel spans y 480 to 696, so its middle, where a chosen row rests, is at 588 and off the
    // screen.
    auto picker = std::make_shared<UIPickerView>(CGRectMake(0, 480, 320, 216));
    picker->setDataSource(wheel);
    picker->setDelegate(wheel);
    picker->reloadAllComponents();
    showPlain({picker});

    auto faults = controlsOutOfReach("wheel fixture");

    ASSERT_FALSE(faults.empty());
    EXPECT_THAT(faults.back(), ::testing::StartsWith("wheel fixture: "));
    EXPECT_THAT(faults.back(), ::testing::HasSubstr("档4"));
}

TEST_F(ControlReachTest, AButtonThatLooksUsableButDoesNothingFailsUnlessNamedAsShownOnly) {
    auto inert = button("进入首页", CGRectMake(20, 300, 280, 44));
    inert->setUserInteractionEnabled(false);
    auto untargeted = UIButton::buttonWithType(UIButtonType::Custom);
    untargeted->setTitle("提交", UIControlStateNormal);
    untargeted->setFrame(CGRectMake(20, 360, 280, 44));
    auto disabled = button("发送", CGRectMake(20, 420, 280, 44));
    // A disabled button shows that it cannot be used, so it adds no fault; the other two look
    // ready and do nothing.
    disabled->setEnabled(false);
    showPlain({inert, untargeted, disabled});

    EXPECT_THAT(controlsOutOfReach("inert fixture"),
                ElementsAre("inert fixture: button \"进入首页\" at (20, 300, 280 x 44): a tap there sets off nothing: it takes "
                            "no touches, as user interaction is off on it",
                            "inert fixture: button \"提交\" at (20, 360, 280 x 44): it sets nothing off: no action is added "
                            "for its taps"));
    // The third field names controls that are there only to be seen, written just as the messages
    // name them.
    EXPECT_THAT(sweepReach({"inert fixture", {}, {"button \"进入首页\"", "button \"提交\""}}).faults, IsEmpty());
}

TEST_F(ControlReachTest, AButtonWithTouchesOffInARowIsPartOfTheRow) {
    auto list = std::make_shared<ListScreen>(2);
    list->dressRow = [](UITableViewCell& cell, int) {
        auto counter = button("4", CGRectMake(200, 0, 60, 44));
        // With touches off, a tap on the counter falls through to the row behind it. The same
        // setting on a button outside a row is a fault, as the inert button shows.
        counter->setUserInteractionEnabled(false);
        cell.contentView()->addSubview(counter);
    };
    show(std::make_shared<UINavigationController>(list));

    ReachReport report = sweepReach({"row fixture"});

    EXPECT_THAT(report.faults, IsEmpty());
    EXPECT_THAT(report.reached, ::testing::Contains("button \"4\""));
}

TEST_F(ControlReachTest, ARowIsNamedByItsTextsNeverByAButtonItHoldsThatFails) {
    auto list = std::make_shared<ListScreen>(2);
    list->dressRow = [](UITableViewCell& cell, int row) {
        auto comment = button("评论", CGRectMake(200, 0, 60, 44));
        comment->setEnabled(row != 0);
        cell.contentView()->addSubview(comment);
    };
    show(std::make_shared<UINavigationController>(list));

    ReachReport report = sweepReach({"row fixture"});

    EXPECT_THAT(report.named,
                ::testing::IsSupersetOf({"row 0 | label \"第0行\"", "row 1 | label \"第1行\""}));
    // Row 0's button is disabled and row 1's works. One mention in all means that the disabled
    // button is not listed and that neither row took the button's title into its own name.
    EXPECT_THAT(report.named, ::testing::Contains(::testing::HasSubstr("评论")).Times(1));
    EXPECT_THAT(report.named, ::testing::Contains("button \"评论\" in row 1"));
}

TEST_F(ControlReachTest, ACoverExcusesWhatLiesUnderItButNeverItsOwnButtons) {
    // A pop-up: a backdrop over the screen holding a card, whose button has slipped off the card.
    auto backdrop = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
    backdrop->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([](const auto&) {}));
    auto card = std::make_shared<UIView>(CGRectMake(40, 200, 240, 120));
    // Placed at y 140 in a card 120 high, so the button is drawn below the card, at 200 + 140 =
    // 340 on the screen. A point outside the card's bounds is not passed to the card's children,
    // so the backdrop's recogniser gets the tap.
    auto handIn = button("确定交卷", CGRectMake(0, 140, 240, 44));
    card->addSubview(handIn);
    backdrop->addSubview(card);
    auto under = button("下一题", CGRectMake(20, 100, 280, 44));
    auto screen = std::make_shared<UIViewController>();
    screen->view()->addSubview(under);
    show(std::make_shared<UINavigationController>(screen));
    window->addSubview(backdrop);
    window->layoutNow();

    // The backdrop is a plain UIView, so naming that class excuses the button under it, but not
    // the slipped button that belongs to the pop-up.
    auto faults = controlsOutOfReach("pop-up fixture", {"UIView"});

    ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
    EXPECT_THAT(faults[0], ::testing::StartsWith("pop-up fixture: button \"确定交卷\" at (40, 340, 240 x 44): a tap there "
                                                 "meets the tap recogniser of "));
}

TEST_F(ControlReachTest, AnAlertTakesEveryTapAndIsCheckedItself) {
    showPlain({button("扫一扫", CGRectMake(20, 300, 280, 44))});
    auto alert = std::make_shared<UIAlertView>("无法使用相机", "", nullptr, "确定", std::vector<std::string>{});
    alert->show();

    ReachReport report = sweepReach({"alert fixture"});

    EXPECT_THAT(report.faults, ElementsAre("alert fixture: button \"扫一扫\" at (20, 300, 280 x 44): a tap there meets alert "
                                           "\"无法使用相机\" above everything"));
    EXPECT_THAT(report.reached, ElementsAre("alert button \"确定\""));
}

TEST_F(ControlReachTest, AControlNoScrollingBringsIntoViewFails) {
    struct Case {
        const char* name;
        CGSize content;
        CGRect control;
    };
    // A scroll view 320 x 400 can show content from 0 up to its content size. In the first case
    // the greatest offset is 640 - 320 = 320, which shows x up to 640, while the button starts at
    // 680. The second button ends at x -10, and the third starts at y 700 in content 400 high.
    const Case cases[] = {
        {"the last page one page short", {640, 400}, CGRectMake(680, 300, 200, 44)},
        {"a menu wider than its content", {320, 400}, CGRectMake(-60, 20, 50, 44)},
        {"below a list that does not scroll that far", {320, 400}, CGRectMake(20, 700, 200, 44)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto pages = std::make_shared<UIScrollView>(CGRectMake(0, 64, 320, 400));
        pages->setContentSize(c.content);
        auto enter = button("进入", c.control);
        pages->addSubview(enter);
        showPlain({pages});

        auto faults = controlsOutOfReach("scroll fixture");

        ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
        EXPECT_THAT(faults[0], ::testing::StartsWith("scroll fixture: button \"进入\" at "));
        EXPECT_THAT(faults[0], ::testing::EndsWith(": no scrolling brings it into view"));
    }
}

TEST_F(ControlReachTest, AControlAcrossAScrollViewIsReachedByScrollingAcross) {
    auto pages = std::make_shared<UIScrollView>(CGRectMake(0, 64, 320, 400));
    // The greatest offset is (640, 400), which shows x 640 to 960 and y 400 to 800. The button at
    // (660, 700) is then in view, but only after scrolling both ways.
    pages->setContentSize({960, 800});
    pages->addSubview(button("进入", CGRectMake(660, 700, 200, 44)));
    showPlain({pages});

    ReachReport report = sweepReach({"scroll fixture"});

    EXPECT_THAT(report.faults, IsEmpty());
    EXPECT_THAT(report.reached, ::testing::Contains("button \"进入\""));
}

TEST_F(ControlReachTest, AScreenShownAgainAfterAnotherMadeTheBarOpaqueIsCheckedAsItNowLies) {
    auto first = std::make_shared<UIViewController>();
    first->view()->addSubview(button("发送", CGRectMake(260, 520, 60, 44)));
    auto stack = std::make_shared<UINavigationController>(first);
    show(stack);
    ASSERT_THAT(controlsOutOfReach("bar fixture"), IsEmpty());

    auto opaque = std::make_shared<UIViewController>();
    stack->pushViewController(opaque, false);
    // The button spans y 520 to 564 and just fits while content runs under a translucent bar. An
    // opaque bar pushes the content down by 64, so the button starts at 584, past the screen's end
    // at 568. The first screen is laid out again only after the pop.
    stack->navigationBar()->setTranslucent(false);
    stack->popViewControllerAnimated(false);
    window->layoutNow();

    EXPECT_THAT(controlsOutOfReach("bar fixture"),
                ElementsAre(::testing::HasSubstr("button \"发送\"")));
}

TEST_F(ControlReachTest, AListLeftScrolledPastItsEndFails) {
    auto list = std::make_shared<ListScreen>(3);
    show(std::make_shared<UINavigationController>(list));
    // Three rows are only 132 points high, so an offset of 400 leaves the list blank. The rows may
    // add faults of their own, hence Contains.
    list->table->setContentOffset({0, 400});

    EXPECT_THAT(controlsOutOfReach("offset fixture"),
                ::testing::Contains("offset fixture: table rests scrolled to (0, 400, 320 x 504), past its content"));
}

TEST_F(ControlReachTest, RowsOfAListWithNoDelegateToTakeTheSelectionFail) {
    auto list = std::make_shared<ListScreen>(1);
    show(std::make_shared<UINavigationController>(list));
    // Done after show, because viewDidLoad sets the delegate and would undo an earlier change.
    list->table->setDelegate(std::weak_ptr<UITableViewDelegate>());

    EXPECT_THAT(controlsOutOfReach("selection fixture"),
                ElementsAre("selection fixture: row 0 showing label \"第0行\" at (0, 64, 320 x 44): it sets nothing off: its "
                            "list has no delegate to take the selection"));
}

TEST_F(ControlReachTest, AScreenIsNamedByItsClassAndTitleAndAHiddenListReachesNothing) {
    auto list = std::make_shared<ListScreen>(3);
    list->setTitle("我的同学");
    show(std::make_shared<UINavigationController>(list));
    // Checked before hiding, so that the missing rows below are due to the hidden list and not to
    // a sweep that never saw them.
    ASSERT_THAT(sweepReach({"list fixture"}).reached, ::testing::Contains(::testing::HasSubstr("第2行")));

    list->table->setHidden(true);

    EXPECT_THAT(shownScreenNames(), ::testing::Contains("我的同学"));
    EXPECT_THAT(sweepReach({"list fixture"}).reached, ::testing::Not(::testing::Contains(::testing::HasSubstr("行"))));
}

}  // namespace

TEST_F(ControlReachTest, APagedViewWhoseLastPageNoScrollingReachesFails) {
    struct Case {
        const char* name;
        int pagesLaidOut;
        int pagesOfContent;
        int dots;
        std::vector<std::string> faults;
    };
    // Pages are 320 wide, so the third lies at x 640. With content for two pages, 640 wide, the
    // greatest offset is 320 and the third page stays out of view. The dots are compared with the
    // content separately, so the short content gives two faults and the extra dot gives one.
    const Case cases[] = {
        {"every page reached", 3, 3, 3, {}},
        {"content one page short",
         3,
         2,
         3,
         {"pages: page UIImageView at (640, 0, 320 x 568) of UIScrollView at (0, 0, 320 x 568): no scrolling brings it "
          "into view",
          "pages: pages ●○○ tells 3 pages, and UIScrollView at (0, 0, 320 x 568) holds 2: the last can never be "
          "reached"}},
        {"dots for a page that is not there",
         2,
         2,
         3,
         {"pages: pages ●○○ tells 3 pages, and UIScrollView at (0, 0, 320 x 568) holds 2: the last can never be "
          "reached"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pages = std::make_shared<UIScrollView>(CGRectMake(0, 0, 320, 568));
        pages->setPagingEnabled(true);
        for (int i = 0; i < c.pagesLaidOut; ++i) {
            auto page = std::make_shared<UIImageView>(CGRectMake(320 * i, 0, 320, 568));
            page->setBackgroundColor(UIColor::whiteColor());
            pages->addSubview(page);
        }
        // The width sets how many pages can be reached; a height of 0 leaves no scrolling up or
        // down.
        pages->setContentSize({320.0 * c.pagesOfContent, 0});
        auto dots = std::make_shared<UIPageControl>();
        dots->setFrame(CGRectMake(0, 520, 320, 20));
        dots->setNumberOfPages(c.dots);
        auto screen = std::make_shared<UIViewController>();
        screen->view()->addSubview(pages);
        screen->view()->addSubview(dots);
        show(screen);

        // The dots only tell the page.
        EXPECT_EQ(sweepReach({"pages", {}, {"pages"}}).faults, c.faults);
    }
}
