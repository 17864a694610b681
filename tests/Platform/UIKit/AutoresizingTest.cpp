/*
 * Checks how resizing a UIView changes the frames of its subviews according to their autoresizing
 * masks. A table covers the arithmetic for one parent and one child, and each row runs once
 * through setFrame and once through setBounds. The other tests follow a resize down a three-level
 * tree and through a transformed subview. The change is applied at once, so frames are read
 * straight after the superview's size is set, with no layout pass.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Platform/UIKit/UIView.h"

namespace {

// The child has `frame` while its superview measures `from`, and must have `expected` once the
// superview measures `to`.
struct ResizeCase {
    const char* name;
    UIViewAutoresizing mask;
    CGRect frame;
    CGSize from, to;
    CGRect expected;
};

// On each axis the change in length is divided among the flexible parts in proportion to their
// present sizes, and the fixed parts keep theirs.
const std::vector<ResizeCase>& resizeCases() {
    // In the proportional row the height falls by 100; a top margin of 100 and a height of 400
    // give up 20 and 80, leaving 80 and 320. Where the flexible parts are all zero, a gain of 60
    // is split into three 20s. A height of 30 asked to lose 64 ends at 0, not -34.
    static const std::vector<ResizeCase> cases = {
        {"no mask stays", UIViewAutoresizingNone, {{10, 20}, {100, 50}}, {320, 568}, {400, 504},
         {{10, 20}, {100, 50}}},
        {"flexible width takes the change", UIViewAutoresizingFlexibleWidth, {{10, 20}, {100, 50}}, {320, 568},
         {400, 568}, {{10, 20}, {180, 50}}},
        {"flexible left margin keeps the right one", UIViewAutoresizingFlexibleLeftMargin, {{10, 20}, {100, 50}},
         {320, 568}, {400, 568}, {{90, 20}, {100, 50}}},
        {"both margins keep it centred",
         UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin, {{110, 0}, {100, 50}},
         {320, 568}, {420, 568}, {{160, 0}, {100, 50}}},
        {"a full-height list stretches", UIViewAutoresizingFlexibleHeight, {{0, 64}, {320, 455}}, {320, 568},
         {320, 504}, {{0, 64}, {320, 391}}},
        {"a bottom bar stays at the bottom", UIViewAutoresizingFlexibleTopMargin, {{0, 519}, {320, 49}},
         {320, 568}, {320, 504}, {{0, 455}, {320, 49}}},
        {"flexible parts share in proportion",
         UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleHeight, {{0, 100}, {320, 400}},
         {320, 600}, {320, 500}, {{0, 80}, {320, 320}}},
        {"zero-sized parts share equally",
         UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleWidth |
             UIViewAutoresizingFlexibleRightMargin,
         {{0, 0}, {0, 10}}, {0, 10}, {60, 10}, {{20, 0}, {20, 10}}},
        {"a shrinking length stops at zero", UIViewAutoresizingFlexibleHeight, {{0, 500}, {320, 30}}, {320, 568},
         {320, 504}, {{0, 500}, {320, 0}}},
        {"the other axis's flags do nothing", UIViewAutoresizingFlexibleWidth, {{0, 519}, {320, 49}},
         {320, 568}, {320, 504}, {{0, 519}, {320, 49}}},
    };
    return cases;
}

}  // namespace

TEST(AutoresizingTest, SubviewsFollowTheirSuperviewsSizeByTheirMasks) {
    for (const auto& c : resizeCases()) {
        SCOPED_TRACE(c.name);
        for (bool byBounds : {false, true}) {
            auto parent = std::make_shared<UIView>(CGRect{{0, 0}, c.from});
            auto child = std::make_shared<UIView>(c.frame);
            child->setAutoresizingMask(c.mask);
            parent->addSubview(child);

            if (byBounds) {
                parent->setBounds(CGRect{{0, 0}, c.to});
            } else {
                // The frame is also moved to y 64, which must not matter: a child's frame is
                // relative to its superview, so only the change in size counts.
                parent->setFrame(CGRect{{0, 64}, c.to});
            }

            EXPECT_EQ(child->frame(), c.expected) << (byBounds ? "bounds set" : "frame set");
        }
    }
}

TEST(AutoresizingTest, ResizingCarriesDownTheTreeUnlessASuperviewOptsOut) {
    auto screen = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
    auto panel = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
    panel->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    auto bar = std::make_shared<UIView>(CGRectMake(0, 519, 320, 49));
    bar->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleWidth);
    screen->addSubview(panel);
    panel->addSubview(bar);

    // The height falls by 64. The panel takes it all as height, and its own resize then moves the
    // bar from 519 to 455.
    screen->setFrame(CGRectMake(0, 64, 320, 504));
    EXPECT_EQ(panel->frame(), CGRectMake(0, 0, 320, 504));
    EXPECT_EQ(bar->frame(), CGRectMake(0, 455, 320, 49));

    // The flag stops only what lies below the panel; the panel itself still follows the screen
    // back to 568.
    panel->setAutoresizesSubviews(false);
    screen->setFrame(CGRectMake(0, 0, 320, 568));
    EXPECT_EQ(panel->frame(), CGRectMake(0, 0, 320, 568));
    EXPECT_EQ(bar->frame(), CGRectMake(0, 455, 320, 49)) << "its superview no longer resizes it";

    screen->setFrame(CGRectMake(0, 0, 320, 568));
    // Turning the flag on again does not make up for the resize that was missed, so the bar is
    // still at 455.
    panel->setAutoresizesSubviews(true);
    screen->setBounds(CGRectMake(0, 30, 320, 568));
    EXPECT_EQ(bar->frame(), CGRectMake(0, 455, 320, 49)) << "moving the bounds' origin resizes nothing";
}

TEST(AutoresizingTest, ATransformedSubviewIsResizedWithoutItsTransformAndKeepsIt) {
    auto screen = std::make_shared<UIView>(CGRectMake(0, 64, 320, 504));
    auto bar = std::make_shared<UIView>(CGRectMake(0, 454, 320, 50));
    bar->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleWidth);
    screen->addSubview(bar);
    // The frame includes the translation, so it now reads 454 - 216 = 238, while the position
    // underneath is still 454.
    bar->setTransform(CGAffineTransformMakeTranslation(0, -216));

    // The height falls by 184, so the untransformed top goes from 454 to 270, and the translation
    // shows it at 54. Working from the shifted frame would give other margins. Going back must
    // restore 238 exactly.
    screen->setFrame(CGRectMake(0, 0, 568, 320));
    EXPECT_EQ(bar->frame(), CGRectMake(0, 54, 568, 50));
    screen->setFrame(CGRectMake(0, 64, 320, 504));
    EXPECT_EQ(bar->frame(), CGRectMake(0, 238, 320, 50));
    EXPECT_EQ(bar->transform().ty, -216);
}
