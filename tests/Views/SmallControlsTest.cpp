/*
 * Tests a count-down button, an alert box and a shared floating logo by moving a simulated clock
 * and sending touches. The count-down tests step time with advance and read the titles back, and
 * they also watch the run loop's timer count to see that no timer outlives its use. The alert and
 * logo tests work through the window and the views' callbacks. The logo is one shared object, so
 * its test has to undo its changes at the end.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "Views/AlertView.h"
#include "Views/KAVOCountDownButton.h"
#include "Views/TazuMaskLogo.h"
#include "support/WidgetFixture.h"

using namespace std::chrono_literals;

namespace {

class SmallControlsTest : public WidgetTest {};

TEST_F(SmallControlsTest, CountDownCountsFromTheStartAndEndsWithTheRequestTitle) {
    auto button = std::make_shared<KAVOCountDownButton>(CGRectMake(0, 0, 100, 30));
    button->startWithSecond(3);
    std::vector<std::string> normal, disabled;
    // A count from 3 takes four ticks, not three: [2], [1], [0], and then one more second before
    // the request title returns.
    for (int tick = 0; tick < 4; ++tick) {
        advance(1s);
        normal.push_back(*button->titleForState(UIControlStateNormal));
        disabled.push_back(*button->titleForState(UIControlStateDisabled));
    }
    const std::vector<std::string> expected{"[2]", "[1]", "[0]", "获取验证码"};
    EXPECT_EQ(normal, expected);
    EXPECT_EQ(disabled, expected);
    EXPECT_EQ(button->titleColorForState(UIControlStateDisabled), UIColor::colorWithRGB255(177, 177, 177));
    EXPECT_FALSE(button->isCounting());
    // second() keeps the starting value and not the time left, which has already run out here.
    EXPECT_EQ(button->second(), 3);
    EXPECT_EQ(RunLoop::main().pendingTimerCount(), 0u);

    button->stop();  // nothing runs any more: stopping again changes nothing
    EXPECT_EQ(*button->titleForState(UIControlStateNormal), "获取验证码");
}

TEST_F(SmallControlsTest, CountDownTitlesComeFromTheCallbacksForBothStates) {
    auto button = std::make_shared<KAVOCountDownButton>();
    std::vector<int> changes;
    // The callback supplies the title for the normal and the disabled state separately, so it runs
    // twice per tick and must not assume one call a second.
    button->didChange([&](const KAVOCountDownButton::Ptr& b, int second) {
        EXPECT_EQ(b, button);
        changes.push_back(second);
        return "重新获取[" + std::to_string(second) + "]";
    });
    int finishes = 0;
    button->didFinished([&](const KAVOCountDownButton::Ptr&, int total) {
        ++finishes;
        return "获取验证码" + std::to_string(total);
    });
    button->startWithSecond(60);
    advance(1s);
    EXPECT_EQ(*button->titleForState(UIControlStateNormal), "重新获取[59]");
    advance(59s);
    EXPECT_EQ(*button->titleForState(UIControlStateDisabled), "重新获取[0]");
    // The 61st second ends the count, because [0] was still showing after the 60th.
    advance(1s);
    EXPECT_EQ(*button->titleForState(UIControlStateNormal), "获取验证码60");
    // The 60 ticks from 59 down to 0, times two states, make 120; the finish callback likewise
    // runs twice.
    EXPECT_EQ(changes.size(), 120u) << "once for each of the two states";
    EXPECT_EQ(finishes, 2);
}

TEST_F(SmallControlsTest, CountDownRestartReplacesTheRunningTimerAndEndsWithItsButton) {
    auto button = std::make_shared<KAVOCountDownButton>();
    button->startWithSecond(3);
    // Restarting halfway through a second separates the two timers: the old one would fire again
    // 0.5 s after the restart, and the title one second after it would no longer be [2].
    advance(1500ms);
    button->startWithSecond(3);
    EXPECT_EQ(RunLoop::main().pendingTimerCount(), 1u) << "the first count-down stopped";
    advance(1s);
    EXPECT_EQ(*button->titleForState(UIControlStateNormal), "[2]");
    advance(3s);
    EXPECT_EQ(*button->titleForState(UIControlStateNormal), "获取验证码");
    EXPECT_EQ(RunLoop::main().pendingTimerCount(), 0u);

    button->startWithSecond(60);
    // This destroys the button only if its timer and callbacks hold no owning reference to it.
    button.reset();
    EXPECT_EQ(RunLoop::main().pendingTimerCount(), 0u) << "the screen's button went, its timer with it";
    // Runs past two would-be ticks, so a timer still firing for the destroyed button would show up
    // here.
    advance(2s);
}

TEST_F(SmallControlsTest, CountDownCountsOnWhenTheWallClockIsSet) {
    for (auto jump : {std::chrono::system_clock::duration(-3h), std::chrono::system_clock::duration(24h)}) {
        SCOPED_TRACE(jump / 1h);
        auto button = std::make_shared<KAVOCountDownButton>();
        button->startWithSecond(60);
        advance(1s);
        // Moves the wall clock after the first tick, when 59 seconds are left. The next second
        // must still give [58], whereas a count taken from wall time would finish at once on the
        // 24-hour jump.
        Clock::setManualNow(Clock::now() + jump);
        advance(1s);
        EXPECT_EQ(*button->titleForState(UIControlStateNormal), "[58]");
    }
}

TEST_F(SmallControlsTest, CountDownTapReportsTheTag) {
    auto button = std::make_shared<KAVOCountDownButton>(CGRectMake(0, 0, 100, 30));
    button->setTag(7);
    button->tap();  // no handler yet
    int reported = -1;
    button->addToucheHandler([&](const KAVOCountDownButton::Ptr&, int tag) { reported = tag; });
    button->tap();
    EXPECT_EQ(reported, 7);
}

TEST_F(SmallControlsTest, AlertButtonsAreTaggedFromFiveThousandAndReportTheirIndex) {
    auto alert = std::make_shared<AlertView>("提示", "确定要离开吗？",
                                             std::vector<std::string>{"取消", "离开", "稍后"});
    window->addSubview(alert);
    EXPECT_EQ(alert->frame(), CGRectMake(0, 0, 320, 568));
    EXPECT_EQ(alert->alertView->frame(), CGRectMake(20, (568 - 141) / 2.0, 280, 141));
    for (int i = 0; i < 3; ++i) {
        auto button = std::dynamic_pointer_cast<UIButton>(alert->viewWithTag(5000 + i));
        ASSERT_NE(button, nullptr);
        // A third of 280 has no exact binary value, so positions and widths are compared with a
        // tolerance.
        EXPECT_NEAR(button->frame().origin.x, 280.0 / 3 * i, 1e-9);
        EXPECT_EQ(button->frame().origin.y, 101);
        EXPECT_NEAR(button->frame().size.width, 280.0 / 3, 1e-9);
    }
    std::vector<long> reported;
    alert->setButtonIndexBlock([&](long index) { reported.push_back(index); });
    // The reported index is the tag less 5000, so 5001 gives 1.
    std::dynamic_pointer_cast<UIButton>(alert->viewWithTag(5001))->tap();
    EXPECT_EQ(reported, std::vector<long>{1});
    // A button only reports; hiding the alert is left to the owner.
    EXPECT_FALSE(alert->isHidden());
    EXPECT_EQ(std::make_shared<AlertView>("", "", std::vector<std::string>{})->alertView->subviews().size(),
              3u)
        << "title, line and message only";
}

TEST_F(SmallControlsTest, TouchesOutsideTheAlertBoxHideIt) {
    struct Case {
        const char* name;
        CGPoint point;
        bool hides;
    };
    // The box is 141 high and centred on 568, so it spans y = 213.5 to 354.5. The button point
    // lies 120 below its top, within the button row that starts at 101, and x = 60 falls in the
    // left of the two buttons.
    const Case cases[] = {
        {"on the veil", {160, 40}, true},
        {"on the message", {160, (568 - 141) / 2.0 + 60}, false},
        {"on the title line", {160, (568 - 141) / 2.0 + 40.5}, false},
        {"on a button", {60, (568 - 141) / 2.0 + 120}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto alert =
            std::make_shared<AlertView>("提示", "确定要离开吗？", std::vector<std::string>{"取消", "离开"});
        window->addSubview(alert);
        window->sendTap(c.point);
        EXPECT_EQ(alert->isHidden(), c.hides);
        // Alerts that stay visible would otherwise cover the next case's window.
        alert->removeFromSuperview();
    }
}

TEST_F(SmallControlsTest, SharedLogoIsMadeOnceAndTapsRunItsCallback) {
    auto& logo = TazuMaskLogo::shareWindow();
    // Comparing addresses shows that both calls return the same stored pointer, not two equal
    // copies.
    EXPECT_EQ(&TazuMaskLogo::shareWindow(), &logo);
    EXPECT_EQ(logo->bounds().size, CGSizeMake(56, 56));
    EXPECT_TRUE(logo->dragEnable);

    window->addSubview(logo);
    // A 56-point logo centred here spans 72 to 128 both ways, so the tap below lands on it.
    logo->setCenter({100, 100});
    std::shared_ptr<TazuMaskLogo> tapped;
    logo->setTapCallback([&](const std::shared_ptr<TazuMaskLogo>& l) { tapped = l; });
    window->sendTap({100, 100});
    EXPECT_EQ(tapped, logo);
    // The callback refers to the local variable above, and the shared logo can outlive this test,
    // so the block is cleared and the logo taken out of the window.
    logo->tapBlock = nullptr;
    logo->removeFromSuperview();
}

}  // namespace
