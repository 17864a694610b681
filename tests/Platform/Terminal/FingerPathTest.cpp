/*
 * Checks how FingerPath turns corners into closely spaced points and how
 * ScreenInspector::drawStroke delivers them as touches. The fixture counts each point as it is
 * taken from the path, and a view covering the screen notes that count with each touch it
 * receives. Comparing the two shows that a point reaches the view before the next one is asked
 * for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Platform/Terminal/FingerPath.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "TerminalScreenFixture.h"

namespace {

// A view under the whole screen that notes each touch it is given, and how many points the finger
// had walked by then.
class FingerTrace : public UIView {
public:
    struct Report {
        UITouchPhase phase;
        CGPoint point;
        size_t walked;
    };

    // Keeps a reference to the fixture's counter, not a copy, so each report holds the count at
    // the moment of the touch.
    explicit FingerTrace(const size_t& walked) : UIView(CGRectMake(0, 0, 320, 568)), walked_(walked) {}

    bool handlesTouches() const override { return true; }
    void touchesBegan(const std::vector<UITouch>& touches) override { note(touches); }
    void touchesMoved(const std::vector<UITouch>& touches) override { note(touches); }
    void touchesEnded(const std::vector<UITouch>& touches) override { note(touches); }

    std::vector<Report> reports;

private:
    void note(const std::vector<UITouch>& touches) {
        for (const UITouch& touch : touches)
            reports.push_back({touch.phase, touch.locationInWindow, walked_});
    }

    const size_t& walked_;
};

class FingerPathTest : public TerminalScreenFixture {
protected:
    void SetUp() override {
        TerminalScreenFixture::SetUp();
        trace = std::make_shared<FingerTrace>(walked);
        window->addSubview(trace);
        window->makeKeyAndVisible();
    }

    // Draws through `corners` as the terminal's `draw` does, counting the points walked.
    void draw(std::vector<CGPoint> corners) {
        FingerPath path(std::move(corners));
        ASSERT_TRUE(ScreenInspector::drawStroke([&] {
            auto point = path.next();
            // The empty result that ends the stroke is not counted, so the total equals the number
            // of points.
            if (point) ++walked;
            return point;
        }));
    }

    size_t walked = 0;
    std::shared_ptr<FingerTrace> trace;
};

TEST_F(FingerPathTest, TheFingerReportsPointsAFewApartAndEachReachesTheViewBeforeItWalksOn) {
    struct Case {
        const char* name;
        std::vector<CGPoint> corners;
        std::vector<CGPoint> reported;
    };
    // Steps are at most 2 long and equal within a piece: a length of 6 gives three steps of 2, a
    // length of 3 gives two steps of 1.5. A corner shared by two pieces is reported once.
    const Case cases[] = {
        {"one point", {{100, 100}}, {{100, 100}}},
        {"a piece of three steps", {{60, 300}, {66, 300}}, {{60, 300}, {62, 300}, {64, 300}, {66, 300}}},
        {"a piece shorter than a step", {{60, 300}, {61, 300}}, {{60, 300}, {61, 300}}},
        {"two pieces, the corner among the points",
         {{60, 300}, {60, 304}, {63, 304}},
         {{60, 300}, {60, 302}, {60, 304}, {61.5, 304}, {63, 304}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The view and its counter serve all the cases, so both are reset before each stroke.
        walked = 0;
        trace->reports.clear();

        draw(c.corners);

        ASSERT_EQ(trace->reports.size(), c.reported.size() + 1) << "each point, then the lift";
        for (size_t i = 0; i < c.reported.size(); ++i) {
            const auto& report = trace->reports[i];
            EXPECT_EQ(report.phase, i == 0 ? UITouchPhase::Began : UITouchPhase::Moved) << i;
            EXPECT_EQ(report.point, c.reported[i]) << i;
            // Point i must arrive when i + 1 points have been taken. Had the path been gathered
            // first, the four-point case would show 4 in each report.
            EXPECT_EQ(report.walked, i + 1) << i;
        }
        EXPECT_EQ(trace->reports.back().phase, UITouchPhase::Ended);
        EXPECT_EQ(trace->reports.back().point, c.reported.back());
    }
}

// Typed coordinates reach 99999: such a piece is walked in larger steps, and is not held whole.
TEST_F(FingerPathTest, APieceFarOffTheScreenIsWalkedInAtMost1024StepsOneAtATime) {
    draw({{10, 10}, {99999, 10}, {10, 20}});

    // The starting corner, 1024 steps for each of the two pieces, and the lift: 2050 reports.
    ASSERT_EQ(trace->reports.size(), 1 + 1024 + 1024 + 1u);
    // The lift is left out, as it takes no new point from the path.
    for (size_t i = 0; i + 1 < trace->reports.size(); ++i) ASSERT_EQ(trace->reports[i].walked, i + 1) << i;
    // Index 0 is the start, so step 1024 ends the first piece.
    EXPECT_EQ(trace->reports[1024].point, CGPointMake(99999, 10)) << "the far corner among the points";
    // The first step covers 99989 / 1024, about 97.65, so x is near 107.65; the tolerance allows
    // for rounding.
    EXPECT_NEAR(trace->reports[1].point.x, 10 + 99989.0 / 1024, 1e-9);
    EXPECT_EQ(trace->reports.back().point, CGPointMake(10, 20));
}

}  // namespace
