/*
 * Checks where a scroll view comes to rest and what it reports on the way, for drags, programmatic
 * scrolls and changes of content size. A logging delegate records the calls in order, while change
 * observers step in during a scroll as a refresh header would. The expected offsets follow from
 * one rule: the furthest offset is the content length plus the end inset minus the view's length.
 * The checks follow each scroll directly, with no run loop to advance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/UIKit/UIScrollView.h"

namespace {

// Turns each delegate call into a line of text, so a whole gesture can be compared as one list.
// Offsets are cut to whole points, so a fraction would not show in the log.
class ScrollLog : public UIScrollViewDelegate {
public:
    std::vector<std::string> log;
    void scrollViewWillBeginDragging(UIScrollView&) override { log.push_back("begin dragging"); }
    void scrollViewDidScroll(UIScrollView& view) override {
        CGPoint o = view.contentOffset();
        log.push_back("scrolled " + std::to_string(static_cast<int>(o.x)) + "," +
                      std::to_string(static_cast<int>(o.y)));
    }
    // The target is passed by reference and could be changed here; the log only reads it, so the
    // view's own choice stands.
    void scrollViewWillEndDragging(UIScrollView&, CGPoint, CGPoint& target) override {
        log.push_back("will rest at " + std::to_string(static_cast<int>(target.x)) + "," +
                      std::to_string(static_cast<int>(target.y)));
    }
    void scrollViewDidEndDragging(UIScrollView&, bool decelerate) override {
        log.push_back(decelerate ? "end dragging, decelerating" : "end dragging");
    }
    void scrollViewWillBeginDecelerating(UIScrollView&) override { log.push_back("decelerating"); }
    void scrollViewDidEndDecelerating(UIScrollView&) override { log.push_back("at rest"); }
};

}  // namespace

TEST(ScrollViewTest, APersonsDragSettlesAsUIKitReportsIt) {
    // Each case starts from a fresh view at offset zero. dragTo is the offset the finger asks for,
    // and rest is where the content must end up.
    struct Case {
        const char* name;
        std::function<void(UIScrollView&)> configure;
        CGPoint dragTo;
        CGPoint velocity;
        std::vector<std::string> log;
        CGPoint rest;
    };
    // When the content has to move after the finger lifts, the log shows two steps, the first of
    // them halfway: from -60 back to 0 by way of -30, from 400 to 320 by way of 360, and from 100
    // to 320 by way of 210.
    const std::vector<Case> cases = {
        {"inside the content: no deceleration",
         [](UIScrollView&) {},
         {0, 100},
         {},
         {"begin dragging", "scrolled 0,100", "will rest at 0,100", "end dragging"},
         {0, 100}},
        {"past the top bounces back",
         [](UIScrollView&) {},
         {0, -60},
         {},
         {"begin dragging", "scrolled 0,-60", "will rest at 0,0", "end dragging, decelerating",
          "decelerating", "scrolled 0,-30", "scrolled 0,0", "at rest"},
         {0, 0}},
        {"without bouncing the edge stops the finger",
         [](UIScrollView& v) { v.setBounces(false); },
         {0, -60},
         {},
         {"begin dragging", "will rest at 0,0", "end dragging"},
         {0, 0}},
        {"paging snaps to the nearest page",
         [](UIScrollView& v) {
             // Four pages of 320 points. An offset of 400 is 1.25 pages, so the nearest page is
             // number 1, at 320.
             v.setContentSize({4 * 320, 200});
             v.setPagingEnabled(true);
         },
         {400, 0},
         {},
         {"begin dragging", "scrolled 400,0", "will rest at 320,0", "end dragging, decelerating",
          "decelerating", "scrolled 360,0", "scrolled 320,0", "at rest"},
         {320, 0}},
        {"a flick goes on to the next page",
         [](UIScrollView& v) {
             // An offset of 100 is about 0.31 of a page and would fall back to 0 by distance
             // alone; the velocity carries it on to 320.
             v.setContentSize({4 * 320, 200});
             v.setPagingEnabled(true);
         },
         {100, 0},
         {500, 0},
         {"begin dragging", "scrolled 100,0", "will rest at 320,0", "end dragging, decelerating",
          "decelerating", "scrolled 210,0", "scrolled 320,0", "at rest"},
         {320, 0}},
        {"an axis the content cannot scroll stays",
         [](UIScrollView& v) {
             // A content height of 0 is less than the view's 200, so the 80 points asked for on y
             // are dropped while x follows the finger.
             v.setContentSize({4 * 320, 0});
         },
         {50, 80},
         {},
         {"begin dragging", "scrolled 50,0", "will rest at 50,0", "end dragging"},
         {50, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = std::make_shared<UIScrollView>(CGRectMake(0, 0, 320, 200));
        // Set before configure runs, so a case can replace the size. At 1000 high in a view of
        // 200, the furthest y is 800.
        view->setContentSize({320, 1000});
        auto log = std::make_shared<ScrollLog>();
        view->setDelegate(log);
        // The delegate is already attached, and the expected logs open with the drag itself, so
        // configuring must not report a scroll.
        c.configure(*view);
        EXPECT_TRUE(view->dragTo(c.dragTo, c.velocity));
        EXPECT_EQ(log->log, c.log);
        EXPECT_EQ(view->contentOffset(), c.rest);
        EXPECT_FALSE(view->isDragging());
    }
    auto locked = std::make_shared<UIScrollView>(CGRectMake(0, 0, 320, 200));
    locked->setContentSize({320, 1000});
    locked->setScrollEnabled(false);
    // A view with scrolling turned off reports that no drag took place.
    EXPECT_FALSE(locked->dragTo({0, 100}));
}

TEST(ScrollViewTest, ObserversThatKeepTheContentPulledDownChangeWhereItRests) {
    // What a refresh header does: while pulled past 64 points it is ready; when the finger lifts
    // while ready it starts refreshing and keeps itself in view with a top inset, moving the
    // content there.
    auto view = std::make_shared<UIScrollView>(CGRectMake(0, 0, 320, 400));
    view->setContentSize({320, 1000});
    bool ready = false, refreshing = false;
    std::vector<UIGestureRecognizerState> panStates;
    // One observer hears of both pan states and offset changes. Once refreshing is set it ignores
    // offsets but goes on collecting pan states.
    view->addChangeObserver([&](UIScrollView& v, UIScrollViewChange change) {
        if (change == UIScrollViewChange::PanState) panStates.push_back(v.panGestureRecognizer()->state());
        if (change != UIScrollViewChange::ContentOffset || refreshing) return;
        if (v.isDragging()) {
            // Worked out anew on each move while the finger is down, so pulling back above the
            // threshold cancels it. At exactly -64 it is not yet ready.
            ready = v.contentOffset().y < -64;
        } else if (ready) {
            // Set before the inset and offset change, so a notification caused by those calls
            // returns at the check above instead of starting again.
            refreshing = true;
            // The inset makes -64 a valid place to rest; without it the content would settle at 0.
            v.setContentInset(UIEdgeInsetsMake(64, 0, 0, 0));
            v.setContentOffset({0, -64});
        }
    });

    // The pull reaches -100, past the threshold, so letting go starts the refresh.
    ASSERT_TRUE(view->pullDown(100));
    EXPECT_TRUE(refreshing);
    EXPECT_EQ(view->contentOffset().y, -64) << "the content rests below the refresh header";
    EXPECT_EQ(panStates, (std::vector<UIGestureRecognizerState>{UIGestureRecognizerState::Began,
                                                                UIGestureRecognizerState::Changed,
                                                                UIGestureRecognizerState::Ended}));

    ASSERT_TRUE(view->scrollToEnd());
    // The top inset does not move the far end, which stays at 600.
    EXPECT_EQ(view->contentOffset().y, 1000 - 400);
}

TEST(ScrollViewTest, ProgrammaticScrollsTellTheDelegateAndScrollRectMovesTheLeast) {
    auto view = std::make_shared<UIScrollView>(CGRectMake(0, 0, 320, 200));
    view->setContentSize({320, 1200});
    auto log = std::make_shared<ScrollLog>();
    view->setDelegate(log);
    // The rectangle is as high as the view, so only an offset of exactly 340 shows all of it.
    view->scrollRectToVisible(CGRectMake(0, 340, 320, 200), false);
    EXPECT_EQ(view->contentOffset(), CGPointMake(0, 340));
    // The view now shows y 340 to 540, which holds 400 to 410. Nothing moves, and the log below
    // has no entry for it.
    view->scrollRectToVisible(CGRectMake(0, 400, 10, 10), false);
    EXPECT_EQ(view->contentOffset(), CGPointMake(0, 340)) << "already in view";
    // The rectangle runs to 1240, past the content's 1200, so the offset stops at 1200 - 200 =
    // 1000.
    view->scrollRectToVisible(CGRectMake(0, 1190, 10, 50), false);
    EXPECT_EQ(view->contentOffset(), CGPointMake(0, 1000)) << "no further than the content";
    EXPECT_EQ(log->log, (std::vector<std::string>{"scrolled 0,340", "scrolled 0,1000"}));
}

TEST(ScrollViewTest, ContentThatShrinksUnderARestingOffsetBringsItsEndBackButNotUnderAFinger) {
    auto paged = std::make_shared<UIScrollView>(CGRectMake(0, 0, 320, 200));
    paged->setContentSize({4 * 320, 200});
    // Offset 960 is the fourth page. With two pages left the furthest offset is 640 - 320 = 320.
    paged->setContentOffset({3 * 320, 0});
    paged->setContentSize({2 * 320, 200});
    EXPECT_EQ(paged->contentOffset(), (CGPoint{320, 0})) << "the last page left";
    paged->setContentSize({4 * 320, 200});
    EXPECT_EQ(paged->contentOffset(), (CGPoint{320, 0})) << "growing content moves nothing";

    auto view = std::make_shared<UIScrollView>(CGRectMake(0, 0, 320, 200));
    view->setContentSize({320, 1000});
    // The bottom inset adds to the scrolling range, so the end lies at 1000 + 49 - 200 = 849.
    view->setContentInset(UIEdgeInsetsMake(0, 0, 49, 0));
    std::vector<CGFloat> whileDragging;
    view->addChangeObserver([&](UIScrollView& v, UIScrollViewChange change) {
        if (change != UIScrollViewChange::ContentOffset || !v.isDragging()) return;
        // Shrinks the content in the middle of the drag, then notes the offset to show that it was
        // not pulled back.
        v.setContentSize({320, 500});
        whileDragging.push_back(v.contentOffset().y);
    });
    // Drags 80 points past the end, to 849 + 80 = 929. That offset holds while the finger is down,
    // although the shorter content ends at 349.
    ASSERT_TRUE(view->scrollToEnd(80));
    ASSERT_FALSE(whileDragging.empty());
    EXPECT_EQ(whileDragging.front(), 1000 + 49 - 200 + 80) << "the finger keeps the content where it holds it";
    EXPECT_EQ(view->contentOffset().y, 500 + 49 - 200) << "let go, it settles at the new end";
}
