/*
 * Drives the graffiti board's tool panel inside its own window and checks what each choice sets,
 * marks and reports. The fixture listens in three ways: the callback given to gainSettingType
 * appends to actions, the colour-and-width notification makes it read both values back from the
 * panel, and the tap notification is counted. The first showing of the window already makes
 * choices, so tests that look at these records expect those entries, clear them first or read only
 * the last one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "Categories/ColorUtil.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Views/GraffitiBoard/GraffitiBoardCustiomWindow.h"
#include "Views/GraffitiBoard/GraffitiSettingBoardView.h"

namespace {

// The panel in its window, placed as the board places it, with what it reports recorded.
class ToolPanelTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        panel = GraffitiSettingBoardView::create(CGRectMake(0, 568 - 50, 320, 177));
        panel->gainSettingType([this](int type) { actions.push_back(type); });
        panelWindow = std::make_shared<GraffitiBoardCustiomWindow>(panel);
        // The notification's own content is ignored. Each entry is the panel's state at the moment
        // of posting, so the panel must have stored a choice before it posts.
        colourAndWidth = NotificationCenter::defaultCenter().addObserver(
            kSendColorAndWidthNotification, nullptr, [this](const Notification&) {
                notified.push_back({panel->gainLineColor(), panel->gainLineWidth()});
            });
        taps = NotificationCenter::defaultCenter().addObserver(kTapActionNotification, nullptr,
                                                               [this](const Notification&) { ++tapActions; });
    }

    void TearDown() override {
        // Tests end with the window still showing, so it is hidden before the base fixture goes.
        panelWindow->setHidden(true);
        BoardTest::TearDown();
    }

    // The failed expectation reports a missing cell, and -1 then matches no expected border width,
    // so the test goes on without dereferencing null.
    CGFloat borderOf(int item) {
        auto cell = panel->collectionView->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0));
        EXPECT_TRUE(cell) << item;
        return cell ? cell->layer().borderWidth : -1;
    }

    struct Notified {
        // Empty until a colour has been chosen, as gainLineColor() is before the first showing.
        std::optional<UIColor> colour;
        double width;
    };

    std::shared_ptr<GraffitiSettingBoardView> panel;
    std::shared_ptr<GraffitiBoardCustiomWindow> panelWindow;
    // The codes as the tests pair them: 0 free hand, 1 line, 2 rectangle, 3 ellipse, 4 the 拍照
    // button, 5 the 相册 button.
    std::vector<int> actions;
    std::vector<Notified> notified;
    int tapActions = 0;
    NotificationObserver colourAndWidth;
    NotificationObserver taps;
};

TEST_F(ToolPanelTest, FirstShowingChoosesTheFirstColourAndTheSmallestWidthAndReportsFreeHand) {
    // Laying out a hidden window must not use up the one-time choice that the first visible layout
    // makes.
    panelWindow->layoutNow();
    EXPECT_TRUE(actions.empty()) << "nothing is chosen while the panel cannot be seen";
    EXPECT_FALSE(panel->gainLineColor());

    panelWindow->show();
    // The window ends at 568 - 50 = 518, which leaves the 50-point bottom bar uncovered. The panel
    // was created at y = 518 and now stands at 518 - 177 = 341.
    EXPECT_EQ(panelWindow->frame(), CGRectMake(0, 0, 320, 518));
    EXPECT_EQ(panelWindow->windowLevel(), UIWindowLevelAlert);
    EXPECT_EQ(panel->frame(), CGRectMake(0, 518 - 177, 320, 177)) << "just above the bottom bar";
    ASSERT_EQ(notified.size(), 2u) << "colour, then size";
    EXPECT_EQ(notified[0].colour, colorWithHexString("#e53d3b"));
    // The ball is 40 points at full size and the width is half of it as drawn: 40 * 0.3 / 2 = 6.
    EXPECT_EQ(notified[1].width, 40 * 0.3 / 2) << "the ball at 30 %";
    EXPECT_EQ(actions, std::vector<int>{0});
    EXPECT_EQ(borderOf(0), 3);
    EXPECT_EQ(panel->collectionView->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(0, 0))
                  ->layer()
                  .borderColor,
              UIColor::colorWithRed(0.74, 0.93, 0.91, 1));
    EXPECT_EQ(borderOf(1), 0);

    panelWindow->hide();
    panelWindow->show();
    EXPECT_EQ(actions.size(), 1u) << "only the first layout chooses";
}

TEST_F(ToolPanelTest, SliderColoursAndShapesReportTheirChoices) {
    panelWindow->show();
    // Drops what the first showing reported, so the counts below start from zero.
    notified.clear();
    actions.clear();

    ASSERT_TRUE(panel->sliderView->slideTo(0.5));
    // Halfway along, the scale is 0.65, which fits 0.3 + 0.7 * 0.5, and 40 * 0.65 / 2 = 13.
    EXPECT_DOUBLE_EQ(panel->gainLineWidth(), 13) << "a 40-point ball at 0.65";
    ASSERT_EQ(notified.size(), 1u);

    ASSERT_TRUE(panel->collectionView->tapItemAtIndexPath(NSIndexPath::indexPathForItem(3, 0)));
    ASSERT_TRUE(panel->collectionView->tapItemAtIndexPath(NSIndexPath::indexPathForItem(7, 0)));
    // The border moves with the choice: item 3 loses it as soon as item 7 is tapped. Each tap also
    // posts once, which with the slider's post makes three.
    EXPECT_EQ(borderOf(3), 0);
    EXPECT_EQ(borderOf(7), 3);
    EXPECT_EQ(panel->gainLineColor(), colorWithHexString("#000000"));
    EXPECT_EQ(notified.size(), 3u);

    panel->setShowType(1);
    ASSERT_TRUE(ScreenInspector::tap(panel->ellipseButton));
    ASSERT_TRUE(ScreenInspector::tap(panel->lineButton));
    ASSERT_TRUE(ScreenInspector::tapText("拍照"));
    ASSERT_TRUE(ScreenInspector::tapText("相册"));
    EXPECT_EQ(actions, (std::vector<int>{3, 1, 4, 5}));
    // The two picture buttons report an action but leave the last shape, the line, marked as
    // selected.
    EXPECT_EQ(panel->lineButton->imageForState(UIControlStateNormal)->name(), "typeLine_select.png");
    EXPECT_EQ(panel->ellipseButton->imageForState(UIControlStateNormal)->name(), "typeEllipse.png");
}

TEST_F(ToolPanelTest, ShowTypeOnlyKnowsPenAndPictureModes) {
    struct Case {
        int type;
        bool pictureRowHidden;
    };
    // One panel goes through all cases in this order. The final 1 follows two hiding types, so it
    // shows that a hidden row comes back.
    const Case cases[] = {{1, false}, {2, false}, {0, true}, {7, true}, {1, false}};
    for (const Case& c : cases) {
        panel->setShowType(c.type);
        EXPECT_EQ(panel->imageSelectView->isHidden(), c.pictureRowHidden) << c.type;
    }
}

TEST_F(ToolPanelTest, ATouchOutsideThePanelClosesItAndGoesThroughToTheScreenBelow) {
    // Starts from a state other than 0, so that the 0 expected at the end can only come from the
    // panel closing.
    GraffitiBoardButtonManage::shareManage().setStatus(1);
    panelWindow->show();
    // It spans y = 100 to 144, above the panel's top at 341 but under the panel's window, which
    // covers the screen down to 518. The touch therefore has to pass through that window.
    auto below = std::make_shared<UIButton>(CGRectMake(0, 100, 320, 44));
    below->setTitle("下面", UIControlStateNormal);
    bool tapped = false;
    below->addTarget(
        nullptr, [&](const auto&) { tapped = true; }, UIControlEventTouchUpInside);
    window->addSubview(below);

    // y = 441 lies 100 points below the panel's top. A hit inside the panel must neither close it
    // nor count as an outside tap.
    EXPECT_EQ(panelWindow->hitTest(CGPointMake(160, 441)), panel->sliderView) << "inside, as usual";
    EXPECT_EQ(tapActions, 0);
    ASSERT_TRUE(ScreenInspector::tapText("下面"));
    EXPECT_TRUE(tapped);
    EXPECT_TRUE(panelWindow->isHidden());
    EXPECT_EQ(panel->transform(), CGAffineTransformIdentity);
    EXPECT_EQ(GraffitiBoardButtonManage::shareManage().nowState(), 0u);
    EXPECT_EQ(tapActions, 1);
}

TEST_F(ToolPanelTest, EachShapeAndEachColourIsAChoiceOfItsOwn) {
    panelWindow->show();
    struct Shape {
        std::shared_ptr<UIButton> button;
        int action;
        std::string selectedImage;
    };
    // Free hand is the choice after the first showing, so its button comes second here: by then
    // the rectangle is selected and choosing it is a real change.
    const Shape shapes[] = {{panel->rectangleButton, 2, "typeRectangle_select.png"},
                            {panel->pointButton, 0, "typePoint_select.png"},
                            {panel->ellipseButton, 3, "typeEllipse_select.png"},
                            {panel->lineButton, 1, "typeLine_select.png"}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.selectedImage);
        ASSERT_TRUE(ScreenInspector::tap(shape.button));
        // The first showing has already put a 0 in the list, so only the newest entry is compared.
        EXPECT_EQ(actions.back(), shape.action);
        EXPECT_EQ(shape.button->imageForState(UIControlStateNormal)->name(), shape.selectedImage);
    }

    const char* colours[] = {"#e53d3b", "#ef963a", "#eee835", "#86e43c", "#5fdddf",
                             "#3977e2", "#982de2", "#000000", "#999999", "#cccccc"};
    // Every item is tapped once. Item 0 is chosen by the first showing, so it is left until others
    // have taken the selection away.
    for (int item : {9, 2, 1, 8, 0, 5, 4, 7, 3, 6}) {
        SCOPED_TRACE(colours[item]);
        auto cell = panel->collectionView->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->backgroundColor(), colorWithHexString(colours[item]));
        ASSERT_TRUE(panel->collectionView->tapItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0)));
        EXPECT_EQ(panel->gainLineColor(), colorWithHexString(colours[item]));
        EXPECT_EQ(borderOf(item), 3);
    }
}

}  // namespace
