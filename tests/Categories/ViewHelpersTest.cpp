/*
 * Exercises the free helper functions for views, labels and buttons directly, without a screen
 * around them. The frame setters and the label measuring run through tables, each row naming an
 * input and its exact geometry. The button test registers several actions in turn and reads from
 * one shared list of calls which of them ran.
 */
#include <gtest/gtest.h>

#include "Categories/ButtonUtil.h"
#include "Categories/LabelUtil.h"
#include "Categories/ViewUtil.h"

namespace {

// Each case starts from a fresh view, so a setter that disturbs another component shows up as a
// wrong frame.
TEST(ViewHelpersTest, EachFrameSetterChangesOnlyItsOwnComponent) {
    struct Case {
        const char* name;
        std::function<void(UIView&)> change;
        CGRect frame;
    };
    const Case cases[] = {
        {"x", [](UIView& v) { setX(v, 5); }, CGRectMake(5, 60, 40, 40)},
        {"y", [](UIView& v) { setY(v, 5); }, CGRectMake(30, 5, 40, 40)},
        {"width", [](UIView& v) { setWidth(v, 10); }, CGRectMake(30, 60, 10, 40)},
        {"height", [](UIView& v) { setHeight(v, 10); }, CGRectMake(30, 60, 40, 10)},
        {"size",
         [](UIView& v) {
             setSize(v, {1, 2});
         },
         CGRectMake(30, 60, 1, 2)},
        {"centre x", [](UIView& v) { setCenterX(v, 10); }, CGRectMake(-10, 60, 40, 40)},
        {"centre y", [](UIView& v) { setCenterY(v, 10); }, CGRectMake(30, -10, 40, 40)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UIView view(CGRectMake(30, 60, 40, 40));
        ASSERT_EQ(view.center(), CGPointMake(50, 80));
        c.change(view);
        EXPECT_EQ(view.frame(), c.frame);
        EXPECT_EQ(x(view), c.frame.origin.x);
        EXPECT_EQ(size(view), c.frame.size);
        EXPECT_EQ(centerY(view), CGRectGetMidY(c.frame));
    }
}

TEST(ViewHelpersTest, LabelMeasuresWithTheFixedMetricAndAllowsEveryLine) {
    UILabel label;
    label.setFont(UIFont::systemFontOfSize(10));
    label.setText("一二三四五六七八九十");  // 100 points on one line, 12 points high

    struct Case {
        CGSize bounds;
        CGSize expected;
    };
    // Ten 10-point characters fit four to a line at width 40, so they need three lines, 3 * 12 =
    // 36. A height of 30 holds two whole lines, 24, and a height of 5 still yields one line, 12.
    const Case cases[] = {
        {{200, 100}, {100, 12}},
        {{40, 100}, {40, 36}},
        {{40, 30}, {40, 24}},
        {{40, 5}, {40, 12}},
    };
    for (const auto& c : cases) {
        // Packs both bounds into one number for the failure message: 40 by 30 appears as 40030.
        SCOPED_TRACE(c.bounds.width * 1000 + c.bounds.height);
        // Set back to one line on each pass, so the 0 found below must come from the measuring
        // call itself.
        label.setNumberOfLines(1);
        EXPECT_EQ(boundingRectWithSize(label, c.bounds), c.expected);
        EXPECT_EQ(label.numberOfLines(), 0);
    }
}

TEST(ViewHelpersTest, LabelFactoriesAndLineSpacing) {
    auto label =
        labelWithFrame(CGRectMake(1, 2, 3, 4), "标题", UIColor::redColor(), UIFont::systemFontOfSize(12));
    EXPECT_EQ(label->frame(), CGRectMake(1, 2, 3, 4));
    EXPECT_EQ(label->text(), "标题");
    EXPECT_EQ(label->textColor(), UIColor::redColor());
    EXPECT_EQ(labelWithText("a", UIColor::blueColor(), UIFont::systemFontOfSize(9))->font(),
              UIFont::systemFontOfSize(9));
    EXPECT_EQ(labelWithtextColor(UIColor::blueColor(), UIFont::systemFontOfSize(9))->text(), "");

    auto spaced = std::make_shared<UILabel>();
    spaced->setFont(UIFont::systemFontOfSize(10));
    spaced->setNumberOfLines(0);
    EXPECT_EQ(worldSpaceWithLable(spaced, "一\n二", 5), spaced);
    // Two lines of one character each: 10 wide, and the spacing of 5 counts once, between the
    // lines, giving 29 high.
    EXPECT_EQ(spaced->frame().size, CGSizeMake(10, 12 + 5 + 12));
}

TEST(ViewHelpersTest, ASecondButtonActionReplacesTheFirstForEveryEvent) {
    auto button = std::make_shared<UIButton>(CGRectMake(0, 0, 40, 40));
    std::vector<std::string> calls;
    addAction(button, [&](const UIButtonPtr& b) {
        EXPECT_EQ(b, button);
        calls.push_back("first");
    });
    addAction(button, [&](const UIButtonPtr&) { calls.push_back("second"); });
    button->tap();
    EXPECT_EQ(calls, std::vector<std::string>{"second"});

    // Registering for another event replaces the action for taps too, so both the value change and
    // the tap below add "third".
    addAction(
        button, [&](const UIButtonPtr&) { calls.push_back("third"); }, UIControlEventValueChanged);
    button->sendActionsForControlEvents(UIControlEventValueChanged);
    button->tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "third", "third"}));

    // The weak pointer expires only if nothing else owns the button, which an action stored with a
    // strong pointer to it would prevent.
    std::weak_ptr<UIButton> gone = button;
    button.reset();
    EXPECT_TRUE(gone.expired()) << "the callback does not keep its button alive";
}

}  // namespace
