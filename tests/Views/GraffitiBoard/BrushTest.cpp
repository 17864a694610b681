/*
 * Exercises the drawing-board brushes without a board: a brush gets a width and a colour, then
 * begin and move points, and is judged by its path, its redraw rectangle or the pixels it leaves
 * in a bitmap context. Pencil tests cover point filtering, curve building, drawing in pieces and
 * dropping curves outside the visible rectangle. Shape tests cover the area to redraw and the
 * rectangle spanned by two corners. Pixels are read after drawInContext, through makeImage.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "Platform/Graphics/CGContext.h"
#include "Views/GraffitiBoard/PencilBrush.h"
#include "Views/GraffitiBoard/ShapeBrushes.h"
#include "support/Pixels.h"

namespace {

// A context of `size` points at scale 1 whose user space has y going down, as a layer draws.
std::unique_ptr<CGContext> layerContext(CGSize size) {
    // A bitmap context has its origin at the bottom left. Moving the origin up by the height and
    // then flipping y puts (0, 0) at the top left; in the other order the shift would go the wrong
    // way.
    auto context = std::make_unique<CGContext>(size, 1);
    context->translateCTM(0, size.height);
    context->scaleCTM(1, -1);
    return context;
}

TEST(BrushTest, TypesMakeTheirKindsWithNoWidthAndNoColourUntilSet) {
    struct Case {
        int type;
        const std::type_info& kind;
    };
    const Case cases[] = {{0, typeid(PencilBrush)},
                          {1, typeid(EraserBrush)},
                          {2, typeid(LineBrush)},
                          {4, typeid(RectangleBrush)},
                          {6, typeid(EllipseBrush)}};
    for (const Case& c : cases) {
        auto brush = BaseBrush::brushWithType(c.type);
        ASSERT_TRUE(brush) << c.type;
        // Binding to a reference first lets typeid report the dynamic type of the brush with a
        // plain name as its operand.
        const auto& made = *brush;
        EXPECT_EQ(typeid(made), c.kind) << c.type;
        EXPECT_EQ(brush->lineWidth(), 0) << c.type;
        EXPECT_FALSE(brush->lineColor()) << c.type;
        EXPECT_FALSE(brush->needsDraw()) << c.type;
    }
    // The known numbers have gaps, so a caller has to expect null for those in between as well as
    // for those out of range.
    for (int unknown : {3, 5, 7, -1}) EXPECT_FALSE(BaseBrush::brushWithType(unknown)) << unknown;
}

// A point counts only if its squared distance from the last accepted one reaches (width / 2)
// squared, here 4. (1, 1) gives 2 and is dropped; (3, 0) gives 9 and adds a curve that ends
// halfway, at (1.5, 0), with the accepted point (0, 0) as its control point.
TEST(BrushTest, PencilDropsPointsCloserThanHalfItsWidthAndCurvesThroughMidPoints) {
    PencilBrush pencil;
    pencil.setLineWidth(4);
    pencil.beginAtPoint({0, 0});
    EXPECT_TRUE(pencil.needsDraw());

    pencil.moveToPoint({1, 1});
    EXPECT_FALSE(pencil.needsDraw()) << "squared distance 2 is less than 4";
    EXPECT_EQ(pencil.path()->elements().size(), 2u) << "the dot only";

    pencil.moveToPoint({3, 0});
    EXPECT_TRUE(pencil.needsDraw());
    EXPECT_EQ(pencil.currentMiddlePoint, CGPointMake(1.5, 0));
    EXPECT_EQ(pencil.previousMiddlePoint, CGPointMake(0, 0));
    EXPECT_EQ(pencil.previousPoint, CGPointMake(3, 0));
    const auto& curve = pencil.path()->elements().back();
    EXPECT_EQ(curve.kind, CGMutablePath::ElementKind::QuadCurveTo);
    EXPECT_EQ(curve.first, CGPointMake(0, 0)) << "the last accepted point steers the curve";
    EXPECT_EQ(curve.second, CGPointMake(1.5, 0));
    // Around the two mid-points and the newest point, half the width out.
    EXPECT_EQ(pencil.redrawRect(), CGRectMake(-2, -2, 7, 4));
}

TEST(BrushTest, PencilLetsGoOfItsPathAtTheEndAndStartsAFreshOne) {
    PencilBrush pencil;
    pencil.setLineWidth(2);
    pencil.beginAtPoint({5, 5});
    pencil.moveToPoint({20, 5});
    pencil.end();
    EXPECT_EQ(pencil.path(), nullptr);
    EXPECT_FALSE(pencil.needsDraw());

    pencil.beginAtPoint({40, 40});
    ASSERT_NE(pencil.path(), nullptr);
    // Only the two elements of the new dot are there, so nothing of the finished stroke is carried
    // into the next one.
    ASSERT_EQ(pencil.path()->elements().size(), 2u);
    EXPECT_EQ(pencil.path()->elements().front().first, CGPointMake(40, 40));
}

TEST(BrushTest, ATapWithThePencilLeavesARoundDotOfTheWidth) {
    PencilBrush pencil;
    pencil.setLineWidth(10);
    pencil.setLineColor(UIColor::blueColor());
    pencil.beginAtPoint({20, 20});
    auto context = layerContext({40, 40});
    pencil.drawInContext(*context);
    auto pixels = context->makeImage();
    EXPECT_EQ(pixels->pixelAt(20, 20), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(pixels->pixelAt(23, 20).alpha, 255) << "inside the radius of 5";
    EXPECT_EQ(pixels->pixelAt(28, 20).alpha, 0) << "outside it";
    // The near corner of this pixel is about 5.7 from the centre, outside the radius of 5, yet a
    // square cap would reach it.
    EXPECT_EQ(pixels->pixelAt(24, 24).alpha, 0) << "round, not square";
}

TEST(BrushTest, ALongPencilStrokeIsDrawnInPiecesThatMeetWithoutAGap) {
    PencilBrush pencil;
    pencil.setLineWidth(2);
    pencil.setLineColor(UIColor::blueColor());
    // Points one apart just meet the limit for width 2, so each adds a curve. That gives 3 *
    // elementsPerPiece + 10 elements with the dot's two, enough to cross several joins between
    // pieces.
    const size_t length = 3 * PencilBrush::elementsPerPiece + 10;
    pencil.beginAtPoint({2, 5});
    for (size_t x = 3; x <= length; ++x) pencil.moveToPoint({static_cast<CGFloat>(x), 5});
    ASSERT_GT(pencil.path()->elements().size(), 3 * PencilBrush::elementsPerPiece);
    auto context = layerContext({static_cast<CGFloat>(length + 4), 10});
    pencil.drawInContext(*context);
    auto pixels = context->makeImage();
    // Each column is compared in full colour, since a gap at a join would show as a lower alpha.
    // The last columns are left out because the final curve stops at a mid-point, short of the
    // last point.
    for (size_t x = 2; x + 1 < length; ++x) EXPECT_EQ(pixels->pixelAt(x, 5), (Pixel{0, 0, 255, 255})) << x;
    EXPECT_EQ(pixels->pixelAt(length / 2, 8).alpha, 0) << "no wider than the width";
}

// The points a finger reports every 4 points along the straight pieces through `corners`.
std::vector<CGPoint> walkThrough(std::initializer_list<CGPoint> corners) {
    // Each piece is cut into whole steps of at least 4 points, so its last step lands on the
    // corner itself. From (20, 10) to (420, 10) that makes 100 steps. A piece shorter than 4 would
    // add no point, so corners have to lie further apart.
    std::vector<CGPoint> walk{*corners.begin()};
    for (auto to = corners.begin() + 1; to != corners.end(); ++to) {
        CGPoint from = walk.back();
        int steps = static_cast<int>(std::hypot(to->x - from.x, to->y - from.y) / 4);
        for (int step = 1; step <= steps; ++step)
            walk.push_back(
                {from.x + (to->x - from.x) * step / steps, from.y + (to->y - from.y) * step / steps});
    }
    return walk;
}

// Two pencils follow the same walk, and only one knows the visible rectangle. That one must keep
// few elements and still give identical pixels inside it. The first walk adds 205 points, of which
// at most 20 elements may remain. The walk that never leaves may keep everything: the dot's 2 plus
// one curve for each of its 29 points.
TEST(BrushTest, APencilKeepsNoCurveWhollyOutsideItsVisibleRectAndDrawsTheSameThere) {
    const CGRect visible = CGRectMake(0, 0, 40, 40);
    struct Case {
        const char* name;
        std::vector<CGPoint> walk;
        size_t mostKept;
    };
    const Case cases[] = {
        {"far out, back along another line", walkThrough({{20, 10}, {420, 10}, {420, 30}, {20, 30}}), 20},
        {"out at the right, in from below",
         walkThrough({{20, 10}, {300, 10}, {300, 300}, {30, 300}, {30, 30}}), 20},
        {"across and back, over and over",
         walkThrough({{20, 5}, {400, 5}, {400, 15}, {-300, 15}, {-300, 25}, {400, 25}, {400, 35}, {20, 35}}),
         60},
        {"along just outside the top edge", walkThrough({{20, 20}, {20, -1}, {400, -1}, {400, 30}, {30, 30}}),
         40},
        // Passes that overlap shade their edges twice where they lie in different pieces.
        {"out and back over and over, across itself",
         walkThrough({{20, 20}, {400, 30}, {20, 20}, {400, 10}, {20, 20}, {-300, 25}, {20, 20}}), 60},
        {"never out", walkThrough({{4, 4}, {36, 4}, {36, 36}, {4, 36}, {20, 20}}), 2 + 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PencilBrush kept, whole;
        for (PencilBrush* pencil : {&kept, &whole}) {
            pencil->setLineWidth(4);
            pencil->setLineColor(UIColor::blueColor());
        }
        // Set before the stroke begins, so that it applies from the first point on.
        kept.setVisibleRect(visible);
        kept.beginAtPoint(c.walk.front());
        whole.beginAtPoint(c.walk.front());
        for (size_t i = 1; i < c.walk.size(); ++i) {
            kept.moveToPoint(c.walk[i]);
            whole.moveToPoint(c.walk[i]);
        }
        EXPECT_LE(kept.path()->elements().size(), c.mostKept) << "of " << whole.path()->elements().size();

        auto keptContext = layerContext(visible.size);
        auto wholeContext = layerContext(visible.size);
        kept.drawInContext(*keptContext);
        whole.drawInContext(*wholeContext);
        // Compares the raw pixel words, so even a slight difference in edge shading fails.
        EXPECT_EQ(keptContext->makeImage()->words(), wholeContext->makeImage()->words());
    }
}

// The previous point belongs to the area because the shape drawn to it has to be wiped. Start (0,
// 0), previous (50, 0) and current (20, 30) span 50 by 30, and half the width of 2 on each side
// makes 52 by 32.
TEST(BrushTest, ShapesRedrawAroundStartPreviousAndCurrentPoint) {
    LineBrush line;
    line.setLineWidth(2);
    line.beginAtPoint({0, 0});
    line.moveToPoint({50, 0});
    line.moveToPoint({20, 30});
    EXPECT_TRUE(line.needsDraw()) << "for the whole stroke";
    EXPECT_EQ(line.redrawRect(), CGRectMake(-1, -1, 52, 32));
    line.end();
    EXPECT_FALSE(line.needsDraw());

    RectangleBrush rectangle;
    rectangle.beginAtPoint({10, 10});
    // The drag runs leftwards, from x 10 to 4; the rectangle still comes out with a positive size,
    // starting at the smaller x.
    rectangle.moveToPoint({4, 20});
    EXPECT_EQ(rectangle.rectToDraw(), CGRectMake(4, 10, 6, 10));
}

TEST(BrushTest, EllipseStrokesTheEllipseInTheRectanglesRect) {
    EllipseBrush ellipse;
    ellipse.setLineWidth(2);
    ellipse.setLineColor(UIColor::redColor());
    // Dragged from the top right to the bottom left, which must give the same rectangle as any
    // other pair of opposite corners. The circle has its centre at (20, 20) and radius 10, so a
    // stroke of width 2 covers distances 9 to 11.
    ellipse.beginAtPoint({30, 10});
    ellipse.moveToPoint({10, 30});
    EXPECT_EQ(ellipse.rectToDraw(), CGRectMake(10, 10, 20, 20));
    auto context = layerContext({40, 40});
    ellipse.drawInContext(*context);
    auto pixels = context->makeImage();
    EXPECT_EQ(pixels->pixelAt(20, 10).alpha, 255) << "top of the circle";
    EXPECT_EQ(pixels->pixelAt(10, 20).alpha, 255) << "left of it";
    EXPECT_EQ(pixels->pixelAt(20, 20).alpha, 0) << "stroked, not filled";
    EXPECT_EQ(pixels->pixelAt(11, 11).alpha, 0) << "the corner of the rectangle stays clear";
}

TEST(BrushTest, EraserClearsWhereItPassesWhateverItsColour) {
    auto context = layerContext({40, 20});
    // The ground is opaque, so cleared pixels can be told from ones never drawn on.
    context->fillRect(CGRectMake(0, 0, 40, 20), UIColor::greenColor());
    EraserBrush eraser;
    eraser.setLineWidth(6);
    // Given white on purpose: an eraser that painted its colour would leave alpha 255, not 0.
    eraser.setLineColor(UIColor::whiteColor());
    eraser.beginAtPoint({5, 10});
    eraser.moveToPoint({35, 10});
    eraser.moveToPoint({36, 10});
    eraser.drawInContext(*context);
    auto pixels = context->makeImage();
    EXPECT_EQ(pixels->pixelAt(15, 10).alpha, 0);
    // The stroke is 6 wide around y 10 and covers y 7 to 13, so row 2 keeps its green.
    EXPECT_EQ(pixels->pixelAt(15, 2), (Pixel{0, 255, 0, 255})) << "outside the stroke";
}

}  // namespace
