/*
 * Checks when a marquee label scrolls, where its text and the trailing copy lie, and how a pass
 * repeats. Time is driven by hand through a manual clock and the main run loop, so several seconds
 * of scrolling are stepped through with advance().
 */
#include <gtest/gtest.h>

#include <chrono>

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/RunLoop.h"
#include "Views/JXScrollLabel.h"

namespace {

using namespace std::chrono_literals;

class JXScrollLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().reset();
        Clock::useManual(Clock::now());
    }
    void TearDown() override {
        // The run loop and the clock are shared by the whole process, so both are put back for the
        // tests that follow.
        RunLoop::main().reset();
        Clock::useSystem();
    }
};

// Three characters of 20 points take 60 of the 200 points. Neither setting a gap nor starting the
// scroll may then create a copy or leave a timer behind.
TEST_F(JXScrollLabelTest, ATextThatFitsStandsStillWithoutACopy) {
    auto label = std::make_shared<JXScrollLabel>(CGRectMake(0, 0, 200, 22), "短标题", 20);
    EXPECT_FALSE(label->needScroll());
    EXPECT_EQ(label->fadeLabel(), nullptr);
    label->setFadeLength(80);
    EXPECT_EQ(label->fadeLabel(), nullptr);
    label->startScroll();
    RunLoop::main().advance(10s);
    EXPECT_EQ(label->contentOffset().x, 0);
    EXPECT_EQ(RunLoop::main().pendingTimerCount(), 0u);
}

TEST_F(JXScrollLabelTest, AWideTextScrollsOnePassOfItsWidthAndTheGapThenStartsAgain) {
    // Fifteen characters of 20 points: 300 points in a 200-point marquee.
    auto label =
        std::make_shared<JXScrollLabel>(CGRectMake(0, 0, 200, 40), "一二三四五六七八九十一二三四五", 20);
    label->setFadeLength(50);
    label->scrollInterval = 2;
    ASSERT_TRUE(label->needScroll());
    EXPECT_EQ(label->textLabel()->frame(), CGRectMake(0, 0, 300, 24));
    // A new frame centres the text and its copy.
    label->setFrame(CGRectMake(0, 0, 200, 40));
    EXPECT_EQ(label->textLabel()->frame(), CGRectMake(0, 8, 300, 24));
    ASSERT_TRUE(label->fadeLabel());
    // The copy starts one gap after the text, at 300 + 50 = 350, and the content ends at 350 + 300
    // = 650. Both are centred at (40 - 24) / 2 = 8.
    EXPECT_EQ(label->fadeLabel()->frame(), CGRectMake(350, 8, 300, 24));
    EXPECT_EQ(label->contentSize(), CGSizeMake(650, 24));

    label->startScroll();
    // The offset reads as the end of the pass as soon as it starts. At 350 the copy stands where
    // the text stood at 0, so going back to 0 shows no jump.
    EXPECT_EQ(label->contentOffset().x, 350);
    RunLoop::main().advance(5s);
    EXPECT_EQ(label->contentOffset().x, 0);
    // The next pass begins within the two seconds of scrollInterval.
    RunLoop::main().advance(2s);
    EXPECT_EQ(label->contentOffset().x, 350);

    // A running pass or a waiting timer must not keep the label alive for good.
    std::weak_ptr<JXScrollLabel> gone = label;
    label.reset();
    RunLoop::main().advance(10s);
    EXPECT_TRUE(gone.expired());
}

TEST_F(JXScrollLabelTest, MeasuresInWholePoints) {
    EXPECT_EQ(JXScrollLabel::calTextSize("abc", UIFont::systemFontOfSize(15)), CGSizeMake(23, 18));
}

}  // namespace
