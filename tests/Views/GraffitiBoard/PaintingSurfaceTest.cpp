/*
 * Tests the painting surface inside its scroll view: how a picture is fitted, how zooming and
 * panning share the fingers with drawing, what is redrawn, and what undoing and sending give.
 * Tests name points of the painting view, which are converted to the window before they become
 * touches; the terminal tests type screen points and convert them back to find the pixel. A
 * finished stroke is read from the painting layer's bitmap or from renderedImage, both at two
 * pixels a point. Undo steps go to the shared ImageManger, whose index tells whether a stroke was
 * recorded.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "Platform/Chat/ChatImagePicture.h"
#include "Platform/Graphics/ImageCoding.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Views/GraffitiBoard/BaseBrush.h"
#include "Views/GraffitiBoard/PaintingScrollView.h"
#include "Views/GraffitiBoard/PencilBrush.h"
#include "support/PipedSession.h"
#include "support/Pixels.h"
#include "support/ReadFile.h"

namespace {

// The ground expected where the sent picture has neither a stroke nor a background picture.
const Pixel kGrey{232, 232, 232, 255};

// The board's surface where the board puts it: between the navigation bar and the bottom bar.
class PaintingSurfaceTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // Covers y 64 to 518, so its middle is at y = 291, which the tests of placed pictures rely
        // on.
        scrollView = PaintingScrollView::create(CGRectMake(0, 64, 320, 454));
        window->addSubview(scrollView);
        surface = scrollView->paintingView;
        auto brush = BaseBrush::brushWithType(0);
        brush->setLineWidth(6);
        brush->setLineColor(UIColor::redColor());
        surface->setPaintBrush(brush);
        // Converting points depends on the frames and the zoom, so the layout is done before a
        // test converts its first point.
        window->layoutNow();
    }

    // Points of the painting view in the window.
    std::vector<CGPoint> onScreen(const std::vector<CGPoint>& points) const {
        std::vector<CGPoint> converted;
        // A null view stands for the window. At the starting zoom of 454/568 and with nothing
        // scrolled, (100, 200) of the view lies near (112, 223.9) in the window: 32.1 + 79.9
        // across, 64 + 159.9 down.
        for (CGPoint p : points) converted.push_back(surface->convertPointToView(p, nullptr));
        return converted;
    }

    void stroke(const std::vector<CGPoint>& points) {
        ASSERT_TRUE(ScreenInspector::drawStroke(onScreen(points)));
    }

    // One event of two fingers at each point, in all its phases.
    void twoFingers(const std::vector<CGPoint>& points) {
        // These touches go straight to the surface, so it must itself refuse to draw with two
        // fingers. The last field is 2 on both touches, where the one-finger touches of this test
        // class carry 1.
        auto at = [&](CGPoint p, UITouchPhase phase) {
            CGPoint w = surface->convertPointToView(p, nullptr);
            UITouch first{w, window, surface, 1, phase, 2};
            UITouch second{{w.x + 30, w.y}, window, surface, 1, phase, 2};
            return std::vector<UITouch>{first, second};
        };
        surface->touchesBegan(at(points.front(), UITouchPhase::Began));
        for (CGPoint p : points) surface->touchesMoved(at(p, UITouchPhase::Moved));
        surface->touchesEnded(at(points.back(), UITouchPhase::Ended));
    }

    std::shared_ptr<PaintingScrollView> scrollView;
    std::shared_ptr<PaintingView> surface;
};

TEST_F(PaintingSurfaceTest, APictureIsFittedIntoTheBandBetweenTheBarsAndNeverEnlarged) {
    struct Case {
        CGSize picture;
        CGSize placed;
    };
    // The smaller of the two ratios decides, and it is capped at 1. For 1280 × 960 they are 0.25
    // and 0.47, giving 320 × 240; for 600 × 2000 they are 0.53 and 0.227, giving 136.2 × 454 with
    // the width rounded to 136. The last two already fit and keep their size.
    const Case cases[] = {{{1280, 960}, {320, 240}},
                          {{600, 2000}, {136, 454}},
                          {{200, 100}, {200, 100}},
                          {{320, 454}, {320, 454}}};
    for (const Case& c : cases) {
        surface->setBackgroundImage(picture(c.picture, UIColor::blueColor()));
        EXPECT_EQ(surface->imageLayer->bounds(), CGRectMake(0, 0, c.placed.width, c.placed.height))
            << c.picture.width << " x " << c.picture.height;
        EXPECT_EQ(surface->imageLayer->position(), CGPointMake(160, 291));
        EXPECT_EQ(surface->paintingLayer->frame(), surface->imageLayer->bounds())
            << "strokes cover the picture";
    }
}

TEST_F(PaintingSurfaceTest, ZoomRunsFromTheFitToTenTimesItAndTheSurfaceStaysCentred) {
    // The view is 320 × 568 and the band 320 × 454, so the height decides the fit: 454/568, about
    // 0.8. The view is then some 255.8 wide, which leaves 32.1 on either side.
    EXPECT_DOUBLE_EQ(scrollView->minimumZoomScale(), 454.0 / 568);
    EXPECT_DOUBLE_EQ(scrollView->maximumZoomScale(), 4540.0 / 568);
    EXPECT_DOUBLE_EQ(scrollView->zoomScale(), 454.0 / 568);
    EXPECT_NEAR(surface->frame().origin.x, (320 - 320 * 454.0 / 568) / 2, 1e-9);
    EXPECT_EQ(surface->frame().origin.y, 0);

    int zooms = 0;
    scrollView->block = [&] { ++zooms; };
    // A hundred times the fit is far past the upper limit and a thousandth of that far below the
    // lower one, so both pinches must stop at a limit. The block still runs once for each.
    ASSERT_TRUE(scrollView->pinch(100));
    EXPECT_DOUBLE_EQ(scrollView->zoomScale(), scrollView->maximumZoomScale());
    ASSERT_TRUE(scrollView->pinch(0.001));
    EXPECT_DOUBLE_EQ(scrollView->zoomScale(), scrollView->minimumZoomScale());
    EXPECT_EQ(zooms, 2);

    // A view without width has no ratio to fit by, so the limits fall back to 0.25 and ten times
    // that.
    surface->setBounds(CGRectMake(0, 0, 0, 568));
    scrollView->setMaxMinZoomScalesForCurrentBounds();
    EXPECT_EQ(scrollView->minimumZoomScale(), 0.25);
    EXPECT_EQ(scrollView->maximumZoomScale(), 2.5);
}

TEST_F(PaintingSurfaceTest, TwoFingersPanAndNeverDrawWhileOneFingerDraws) {
    // At the fit there is nothing to pan. Four times larger the view is about 1023 × 1816, well
    // beyond the band, so a drag by 100 each way has room.
    scrollView->pinch(4);
    window->layoutNow();
    CGPoint before = scrollView->contentOffset();
    EXPECT_FALSE(scrollView->dragTo({before.x + 100, before.y + 100})) << "one finger is left to drawing";
    EXPECT_TRUE(scrollView->dragTo({before.x + 100, before.y + 100}, CGPointZero, 2));
    EXPECT_NE(scrollView->contentOffset(), before);
    // Back to the fit, so that the points drawn below lie within the band again.
    scrollView->pinch(0.001);
    window->layoutNow();

    twoFingers({{100, 200}, {150, 250}, {200, 300}});
    EXPECT_FALSE(surface->canUndo.get());
    EXPECT_EQ(ImageManger::sharedImageManger().imageIndex, -1);

    stroke({{100, 200}, {150, 250}, {200, 300}});
    EXPECT_TRUE(surface->canUndo.get());
    EXPECT_EQ(ImageManger::sharedImageManger().imageIndex, 0);
}

TEST_F(PaintingSurfaceTest, ATouchBegunOutsideThePictureDrawsNothingEvenInsideIt) {
    // 200 × 100 in the middle of the band: x 60 to 260, y 241 to 341.
    surface->setBackgroundImage(picture({200, 100}, UIColor::blueColor()));
    // Starts at (20, 100), outside the picture, and then moves into it. Whether a stroke draws is
    // settled where it begins, so the later points must not start one.
    stroke({{20, 100}, {100, 280}, {200, 300}});
    EXPECT_FALSE(surface->touchShouldBegin);
    EXPECT_FALSE(surface->canUndo.get());

    stroke({{100, 280}, {200, 300}});
    EXPECT_TRUE(surface->canUndo.get());
    auto drawn = surface->renderedImage();
    ASSERT_EQ(drawn->size(), CGSizeMake(200, 100));
    // (100, 280) in the view is (40, 39) on the picture, at scale 2.
    EXPECT_EQ(drawn->cgImage()->pixelAt(80, 78), kRed);
    // Pixel (4, 4) is (2, 2) on the picture and (62, 243) in the view, away from the stroke, so
    // the picture itself shows there.
    EXPECT_EQ(drawn->cgImage()->pixelAt(4, 4), kBlue);
}

TEST_F(PaintingSurfaceTest, OnlyTheBrushsRedrawRectangleIsRedisplayedAfterAPoint) {
    auto layer = surface->paintingLayer;
    // A fresh layer draws itself whole once.
    layer->setNeedsDisplay();
    layer->displayIfNeeded();
    // The first full display is done and its entry dropped, so the log holds only what the touches
    // below cause.
    layer->clearDisplayLog();
    auto touch = [&](CGPoint p, UITouchPhase phase) {
        return UITouch{surface->convertPointToView(p, nullptr), window, surface, 1, phase, 1};
    };
    layer->touchAction(touch({100, 100}, UITouchPhase::Began));
    layer->displayIfNeeded();
    layer->touchAction(touch({120, 100}, UITouchPhase::Moved));
    // Taken between the move and its display, so it is the rectangle that this display is expected
    // to use.
    CGRect expected = layer->paintBrush->redrawRect();
    layer->displayIfNeeded();
    ASSERT_EQ(layer->displayLog().size(), 2u);
    EXPECT_EQ(layer->displayLog()[0], CGRectMake(97, 97, 6, 6)) << "the dot";
    EXPECT_EQ(layer->displayLog()[1], expected);
    // The line is 6 wide and so reaches 3 beyond its points: x from 100 - 3 = 97 to 120 + 3 = 123,
    // which is 26 across, and y from 97 to 103.
    EXPECT_EQ(expected, CGRectMake(97, 97, 26, 6));
    EXPECT_TRUE(layer->brushShouldDraw);

    layer->touchAction(touch({120, 100}, UITouchPhase::Ended));
    EXPECT_FALSE(layer->brushShouldDraw);
    EXPECT_EQ(layer->displayLog().size(), 2u) << "ending changes nothing on screen";
    ASSERT_TRUE(layer->bitmap);
    EXPECT_EQ(layer->bitmap->size(), CGSizeMake(320, 568));
    // Pixel (220, 200) is the point (110, 100), half-way between the two touches.
    EXPECT_EQ(layer->bitmap->cgImage()->pixelAt(220, 200), kRed) << "the snapshot holds the stroke";
}

// Stroked as one path, a scribble this long held the board for minutes and was never seen.
TEST_F(PaintingSurfaceTest, AScribbleOfFiftyThousandPointsIsDrawnWhole) {
    std::mt19937 random(7);
    std::uniform_real_distribution<CGFloat> across(10, 310);
    std::uniform_real_distribution<CGFloat> down(10, 440);
    std::vector<CGPoint> points;
    // Whole coordinates put the middle between two points on a whole or a half, and twice that is
    // a whole pixel: 11 and 14 give 12.5 and pixel 25.
    for (int i = 0; i < 50000; ++i) points.push_back({std::round(across(random)), std::round(down(random))});
    stroke(points);

    auto snapshot = surface->paintingLayer->bitmap;
    ASSERT_TRUE(snapshot);
    // The stroke runs through the middle between each two points; at scale 2.
    for (size_t i : {size_t{0}, size_t{25000}, points.size() - 2}) {
        CGPoint middle{(points[i].x + points[i + 1].x) / 2, (points[i].y + points[i + 1].y) / 2};
        EXPECT_EQ(snapshot->cgImage()->pixelAt(static_cast<size_t>(2 * middle.x),
                                               static_cast<size_t>(2 * middle.y)),
                  kRed)
            << i;
    }
}

// A finger reports many points on its way, and so does the terminal's `draw` between the points
// typed: the pencil's line and the eraser's cut, which end half-way between their last two
// points, reach the last point typed.
TEST_F(PaintingSurfaceTest, ATerminalDrawReachesItsLastPointWithThePencilAndTheEraser) {
    // A red band for the eraser to cut, drawn point by point across the board.
    std::vector<CGPoint> band;
    // These are screen points already, so they go to drawStroke without conversion. The band runs
    // past x = 200 on purpose: what lies beyond the eraser's last point must stay red.
    for (CGFloat x = 40; x <= 280; ++x) band.push_back({x, 300});
    ASSERT_TRUE(ScreenInspector::drawStroke(band));
    const Pixel kCleared{};
    struct Case {
        int brushType;
        const char* command;
        // Screen points: just short of the last point typed, and well past it.
        CGPoint end;
        Pixel atEnd;
        CGPoint past;
        Pixel pastEnd;
    } cases[] = {
        {0, "draw 60,200 200,200", {195, 200}, kRed, {240, 200}, kCleared},
        {1, "draw 60,300 200,300", {195, 300}, kCleared, {240, 300}, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        auto brush = BaseBrush::brushWithType(c.brushType);
        brush->setLineWidth(6);
        brush->setLineColor(UIColor::redColor());
        // Each case sets its own brush, but the drawing is kept from one to the next. The pencil's
        // line at y = 200 stays clear of the band at y = 300, so the eraser meets the band
        // unchanged.
        surface->setPaintBrush(brush);

        PipedVisit visit = runPipedSession(c.command + std::string("\n"),
                                           {.quiet = std::chrono::milliseconds(30),
                                            .transition = std::chrono::milliseconds(100),
                                            .linger = std::chrono::milliseconds(200)});

        ASSERT_EQ(visit.status, 0) << visit.transcript;
        auto drawn = surface->paintingLayer->bitmap;
        ASSERT_TRUE(drawn);
        // The layer's bitmap is drawn at twice the surface's points.
        auto pixelAt = [&](CGPoint onScreen) {
            // The typed points are on the screen and the bitmap is in the view's own measure, so
            // the zoom and the offset are taken out before doubling.
            CGPoint p = surface->convertPointFromView(onScreen, nullptr);
            return drawn->cgImage()->pixelAt(static_cast<size_t>(2 * p.x), static_cast<size_t>(2 * p.y));
        };
        EXPECT_EQ(pixelAt(c.end), c.atEnd);
        EXPECT_EQ(pixelAt(c.past), c.pastEnd);
    }
}

// A pencil that tells how many elements its path held when its stroke ended.
class CountingPencil : public PencilBrush {
public:
    void end() override {
        // Counted before the base class ends the stroke, so the number is that of the path as
        // drawn, whatever ending does with it. Without a path the count stays as it was.
        if (path()) heldAtEnd = path()->elements().size();
        PencilBrush::end();
    }

    size_t heldAtEnd = 0;
};

// The terminal walks each piece of a `draw` in up to 1,024 steps: a line of far-apart points is
// kept only where it crosses the board.
TEST_F(PaintingSurfaceTest, ATerminalDrawFarOffTheBoardAndBackKeepsOnlyWhatShowsOnIt) {
    auto pencil = std::make_shared<CountingPencil>();
    pencil->setLineWidth(6);
    pencil->setLineColor(UIColor::redColor());
    surface->setPaintBrush(pencil);
    const size_t points = 200;
    std::string command = "draw";
    // Even places are (160, 300) on the board and odd ones far off it, so each of the 199 pieces
    // crosses the board's edge once.
    for (size_t i = 0; i < points; ++i) command += i % 2 ? " 99999,99999" : " 160,300";

    PipedVisit visit = runPipedSession(command + "\n", {.quiet = std::chrono::milliseconds(30),
                                                        .transition = std::chrono::milliseconds(100),
                                                        .linger = std::chrono::milliseconds(200)});

    ASSERT_EQ(visit.status, 0) << visit.transcript.substr(0, 200);
    // The limit is 1600 elements. Keeping every step of the walk could take up to 199 × 1024 =
    // 203,776.
    EXPECT_LE(pencil->heldAtEnd, 8 * points) << "a few curves for each piece, where it crosses the board";
    auto drawn = surface->paintingLayer->bitmap;
    ASSERT_TRUE(drawn);
    auto pixelAt = [&](CGPoint onScreen) {
        CGPoint p = surface->convertPointFromView(onScreen, nullptr);
        return drawn->cgImage()->pixelAt(static_cast<size_t>(2 * p.x), static_cast<size_t>(2 * p.y));
    };
    // The line to the far corner falls almost as fast as it goes right, so at x = 200 it is near y
    // = 340 and at x = 280 near y = 420. The board's right edge is at about x = 288 on the screen.
    // (200, 300) is some 28 points off the line, far more than half its width.
    EXPECT_EQ(pixelAt({200, 340}), kRed) << "on the way to the far corner";
    EXPECT_EQ(pixelAt({280, 420}), kRed) << "near where it leaves the board";
    EXPECT_EQ(pixelAt({200, 300}), Pixel{}) << "beside it";
}

TEST_F(PaintingSurfaceTest, UndoAndANewPictureTakeTheStrokesAway) {
    surface->setBackgroundImage(picture({200, 100}, UIColor::blueColor()));
    stroke({{100, 280}, {200, 300}});
    surface->undo();
    EXPECT_FALSE(surface->canUndo.get());
    // Undoing the only stroke leaves no bitmap at all rather than an empty one.
    EXPECT_EQ(surface->paintingLayer->bitmap, nullptr);
    auto drawn = surface->renderedImage();
    // Pixel (80, 78) is where the stroke began: (100, 280) in the view less the picture's corner
    // (60, 241), doubled.
    EXPECT_EQ(drawn->cgImage()->pixelAt(80, 78), kBlue) << "the picture stays, the stroke goes";

    stroke({{100, 280}, {200, 300}});
    stroke({{100, 300}, {200, 320}});
    EXPECT_EQ(ImageManger::sharedImageManger().imageIndex, 1);
    // Two strokes could still be undone here, and the new picture must drop both with their
    // snapshots, since they were drawn on the old one.
    surface->setBackgroundImage(picture({100, 100}, UIColor::greenColor()));
    EXPECT_FALSE(surface->canUndo.get());
    EXPECT_EQ(ImageManger::sharedImageManger().imageIndex, -1);
    EXPECT_EQ(surface->backgroundImage()->size(), CGSizeMake(100, 100));
}

TEST_F(PaintingSurfaceTest, TheSentPictureIsTheWholeGreyViewWithoutABackgroundElseThePicturesArea) {
    stroke({{100, 100}, {200, 100}});
    auto message = surface->sendImageMessage().message;
    ASSERT_TRUE(message);
    auto bytes = readFile(ownChatPictureFile(message->imageUri).value_or(""));
    ASSERT_TRUE(bytes);
    auto sent = imageWithPNGData(*bytes);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->cgImage()->width(), 640u) << "the whole view at the screen's scale";
    EXPECT_EQ(sent->cgImage()->height(), 1136u);
    EXPECT_EQ(sent->cgImage()->pixelAt(4, 4), kGrey);
    // Pixel (300, 200) is the point (150, 100), the middle of the stroke; the whole view of 320 ×
    // 568 points gives the 640 × 1136 pixels.
    EXPECT_EQ(sent->cgImage()->pixelAt(300, 200), kRed);

    surface->setBackgroundImage(picture({1280, 960}, UIColor::blueColor()));
    auto pictureOnly = surface->renderedImage();
    // The size is that of the picture as fitted on the board, in points, and not its original 1280
    // × 960.
    EXPECT_EQ(pictureOnly->size(), CGSizeMake(320, 240));
    EXPECT_EQ(pictureOnly->cgImage()->pixelAt(4, 4), kBlue);
}

}  // namespace
