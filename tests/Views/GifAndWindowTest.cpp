/*
 * Tests an animated GIF view and a window that slides its content in from below, both against the
 * fixture's clock, which moves only through advance. The GIF tests follow the frame index tick by
 * tick and check when playback stops, pauses or resumes with the view tree. The window tests check
 * the picker's transform, which changes at once, apart from the hidden flag, which after a timed
 * hide follows only when the delay has run out.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Graphics/CGImage.h"
#include "Views/BundleGif.h"
#include "Views/CustomWindow.h"
#include "Views/GifView.h"
#include "support/WidgetFixture.h"

using namespace std::chrono_literals;

namespace {

// A 1 × 1 GIF of one white frame.
const std::string kOneFrameGif(
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
    ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
    35);

class GifAndWindowTest : public WidgetTest {
protected:
    // Returns the pixels as a copy, so a saved frame stays comparable after the view has moved on;
    // empty means that no image is shown.
    static std::vector<uint32_t> shownFrame(const GifView& view) {
        auto contents = view.layer().contents;
        return contents && contents->cgImage() ? contents->cgImage()->words() : std::vector<uint32_t>{};
    }
};

TEST_F(GifAndWindowTest, GifStartsAtItsSecondFrameAndCyclesEveryTwelveHundredthsOfASecond) {
    auto gif = std::make_shared<GifView>(CGRectMake(0, 0, 32, 32), bundleGifData("009"));
    ASSERT_EQ(gif->count(), 8u);
    EXPECT_EQ(gif->index(), 1u);
    auto second = shownFrame(*gif);
    ASSERT_FALSE(second.empty());

    // Eight ticks from index 1 pass 7, wrap to 0 and end at 1 again, so the picture must equal the
    // one saved at the start.
    std::vector<uint64_t> indexes;
    for (int i = 0; i < 8; ++i) {
        advance(120ms);
        indexes.push_back(gif->index());
    }
    EXPECT_EQ(indexes, (std::vector<uint64_t>{2, 3, 4, 5, 6, 7, 0, 1}));
    EXPECT_EQ(shownFrame(*gif), second);
    advance(119ms);
    EXPECT_EQ(gif->index(), 1u) << "frame delays in the file are not used";
}

// With a single frame the usual start at the second one wraps to index 0, and each tick wraps
// there again.
TEST_F(GifAndWindowTest, SingleFrameGifShowsItsFrameOnEveryTick) {
    auto gif = std::make_shared<GifView>(CGRectMake(0, 0, 1, 1), kOneFrameGif);
    ASSERT_EQ(gif->count(), 1u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(gif->index(), 0u);
        auto frame = gif->layer().contents;
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->cgImage()->pixelAt(0, 0), (CGImage::Pixel{255, 255, 255, 255}));
        advance(120ms);
    }
}

TEST_F(GifAndWindowTest, UndecodableDataGivesASpinnerWithoutFrames) {
    auto gif = std::make_shared<GifView>(CGRectMake(0, 0, 32, 32), std::string("not a gif"));
    EXPECT_EQ(gif->count(), 0u);
    // Two tick intervals pass with a count of 0, where stepping modulo the count would divide by
    // zero.
    advance(240ms);
    EXPECT_EQ(gif->layer().contents, nullptr);
    EXPECT_TRUE(gif->isPlaying());
}

TEST_F(GifAndWindowTest, PlaybackStopsWhenRemovedAndPausesWhileAnAncestorIsOffScreen) {
    auto holder = std::make_shared<UIView>(CGRectMake(0, 0, 100, 100));
    window->addSubview(holder);
    auto alone = std::make_shared<GifView>(CGRectMake(0, 0, 32, 32), bundleGifData("009"));
    auto nested = std::make_shared<GifView>(CGRectMake(0, 0, 32, 32), bundleGifData("009"));
    window->addSubview(alone);
    holder->addSubview(nested);

    // Removing the view itself ends its playback for good, while removing its holder only pauses
    // the nested one, which resumes when the holder returns.
    alone->removeFromSuperview();
    EXPECT_FALSE(alone->isPlaying());
    EXPECT_TRUE(nested->isPlaying());
    holder->removeFromSuperview();
    EXPECT_FALSE(nested->isPlaying());
    uint64_t index = nested->index();
    advance(1s);
    EXPECT_EQ(nested->index(), index);
    // A paused view must leave no timer behind, or it would keep waking the run loop while out of
    // sight.
    EXPECT_EQ(RunLoop::main().pendingTimerCount(), 0u);

    window->addSubview(holder);
    EXPECT_TRUE(nested->isPlaying());
    advance(120ms);
    // The index goes on from where it paused, and one full interval after the return brings
    // exactly one step.
    EXPECT_EQ(nested->index(), (index + 1) % 8);
    window->addSubview(alone);
    EXPECT_FALSE(alone->isPlaying()) << "removed views stay stopped";
}

// The picker starts just below the 568-point window and is 260 high, so a shift of -260 brings it
// to y 308 to 568. Taps inside that range keep the window; a tap above it starts the hide.
TEST_F(GifAndWindowTest, SlidingWindowShowsAndHidesItsView) {
    auto picker = std::make_shared<UIView>(CGRectMake(0, 568, 320, 260));
    auto sliding = std::make_shared<CustomWindow>(picker);
    EXPECT_EQ(sliding->frame(), CGRectMake(0, 0, 320, 568));
    EXPECT_EQ(sliding->windowLevel(), UIWindowLevelAlert);
    EXPECT_TRUE(sliding->isHidden());

    sliding->showWithAnimationTime(0.25);
    EXPECT_TRUE(sliding->isKeyWindow());
    // Whole in sight: its bottom on the window's.
    EXPECT_EQ(picker->transform(), CGAffineTransformMakeTranslation(0, -260));
    advance(250ms);
    EXPECT_FALSE(sliding->isHidden());

    sliding->sendTap({160, 560});  // on the picker, now at y 308
    advance(1s);
    EXPECT_FALSE(sliding->isHidden()) << "touches on the view keep the window";

    sliding->sendTap({160, 100});
    EXPECT_EQ(sliding->animationTime, 0.25);
    EXPECT_TRUE(CGAffineTransformIsIdentity(picker->transform()));
    // The window goes 100 ms after the tap, although animationTime is 0.25: still there at 99 ms,
    // gone one millisecond later.
    advance(99ms);
    EXPECT_FALSE(sliding->isHidden());
    advance(1ms);
    EXPECT_TRUE(sliding->isHidden());

    sliding->show();
    EXPECT_EQ(picker->transform(), CGAffineTransformMakeTranslation(0, -260));
    EXPECT_FALSE(sliding->isHidden());
    // The notification hides with the same 100 ms delay, whereas the plain show and hide calls
    // take effect without the clock moving.
    NotificationCenter::defaultCenter().postNotificationName("hideTopWindow");
    advance(100ms);
    EXPECT_TRUE(sliding->isHidden());
    sliding->show();
    sliding->hide();
    EXPECT_TRUE(sliding->isHidden());
    EXPECT_TRUE(CGAffineTransformIsIdentity(picker->transform()));
}

// A quick pick hides the window before its show has ended; a window shown again at once must stay.
TEST_F(GifAndWindowTest, TheLaterOfAShowAndAHideDecidesWhetherTheWindowStays) {
    auto picker = std::make_shared<UIView>(CGRectMake(0, 568, 320, 260));
    auto sliding = std::make_shared<CustomWindow>(picker);

    // The hide comes at 100 ms and is done by 200 ms, before the show would end at 250 ms. The
    // further second runs past that end, which must not unhide the window.
    sliding->showWithAnimationTime(0.25);
    advance(100ms);
    sliding->hideWithAnimationTime(0.25);
    advance(100ms);
    ASSERT_TRUE(sliding->isHidden());
    advance(1s);
    EXPECT_TRUE(sliding->isHidden()) << "the show's end does not bring back an empty window over the screen";

    sliding->showWithAnimationTime(0.25);
    advance(250ms);
    sliding->hideWithAnimationTime(0.25);
    advance(50ms);
    sliding->showWithAnimationTime(0.25);
    // The earlier hide would end 50 ms into this loop and the new show at 250 ms. Checking after
    // each of the ten steps also catches a window that vanishes only briefly.
    for (int step = 0; step < 10; ++step) {
        advance(50ms);
        ASSERT_FALSE(sliding->isHidden()) << "the hide's end does not take away the picker shown again";
    }
    EXPECT_EQ(picker->transform(), CGAffineTransformMakeTranslation(0, -260));
}

}  // namespace
