/*
 * Checks when view animations take effect and when their completions fire, with time moved by hand
 * through the main run loop. Property changes must be visible as soon as the animate call returns,
 * while completions wait for the loop to be advanced. Each test logs completions by name, so the
 * log shows both timing and order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/UIView.h"
#include "support/ManualClockFixture.h"

using namespace std::chrono_literals;

class AnimationTest : public ManualClockTest {};

TEST_F(AnimationTest, ChangesApplyAtOnceAndCompletionsRunAfterTheirTime) {
    auto view = std::make_shared<UIView>(CGRectMake(0, 0, 10, 10));
    std::vector<std::string> done;
    UIView::animateWithDuration(
        0.3, [&] { view->setAlpha(0); },
        [&](bool finished) { done.push_back(finished ? "fade" : "fade cut"); });
    UIView::animateWithDuration(
        0.25, 0.1, 0.8, 0.0, UIViewAnimationOptionNone,
        [&] {
            view->setCenter({50, 50});
        },
        [&](bool) { done.push_back("spring"); });
    UIView::animateWithDuration(
        0.0, [] {}, [&](bool) { done.push_back("instant"); });
    UIView::animateWithDuration(
        1.0, 0, UIViewAnimationOptionRepeat, [] {}, [&](bool) { done.push_back("repeat"); });

    EXPECT_EQ(view->alpha(), 0);
    EXPECT_EQ(view->center(), CGPointMake(50, 50));
    EXPECT_TRUE(done.empty()) << "a completion never runs inline";

    // Moving the clock by nothing still gives the loop a turn, which is enough for the zero-length
    // animation.
    RunLoop::main().advance(0ms);
    EXPECT_EQ(done, (std::vector<std::string>{"instant"}));
    // Stops 1ms short of the fade's 300ms, so an early completion would show.
    RunLoop::main().advance(299ms);
    EXPECT_EQ(done, (std::vector<std::string>{"instant"}));
    RunLoop::main().advance(1ms);
    EXPECT_EQ(done, (std::vector<std::string>{"instant", "fade"}));
    // The delay counts too: 0.25s + 0.1s = 350ms, reached here as 299 + 1 + 50.
    RunLoop::main().advance(50ms);
    EXPECT_EQ(done, (std::vector<std::string>{"instant", "fade", "spring"}));
    RunLoop::main().advance(5s);
    EXPECT_EQ(done.size(), 3u) << "a repeating animation does not complete";
}

TEST_F(AnimationTest, NestedAnimationsCompleteOnTheirOwnClocks) {
    std::vector<std::string> done;
    UIView::animateWithDuration(
        0.25, 0, UIViewAnimationOptionCurveEaseIn,
        [&] {
            UIView::animateWithDuration(
                0.1, [] {}, [&](bool) { done.push_back("inner"); });
        },
        [&](bool) { done.push_back("outer"); });
    // The outer block has already run inline, so both clocks start at zero: inner ends at 100ms,
    // outer at 100 + 150 = 250ms.
    RunLoop::main().advance(100ms);
    EXPECT_EQ(done, (std::vector<std::string>{"inner"}));
    RunLoop::main().advance(150ms);
    EXPECT_EQ(done, (std::vector<std::string>{"inner", "outer"}));
}
