/*
 * Draws strokes with the board's brushes and compares the resulting pixels with committed PNG
 * files. A picture is made in one of two ways: drawnLayer drives a brush directly on a bare
 * PaintingLayer, while drawOn sends touches through a whole PaintingView, whose renderedImage is
 * then taken. Either way it ends in expectMatchesGolden, which rewrites the file first when asked
 * to and then reads it back and compares. The screen's scale of 1 is set before a test draws, so
 * one point is one pixel throughout.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BoardFixture.h"
#include "Platform/Foundation/FileIO.h"
#include "Platform/Graphics/ImageCoding.h"
#include "Views/GraffitiBoard/PaintingLayer.h"
#include "Views/GraffitiBoard/PaintingView.h"
#include "Views/GraffitiBoard/PencilBrush.h"
#include "Views/GraffitiBoard/ShapeBrushes.h"
#include "support/ReadFile.h"

namespace {

// Drawings compared with the pictures committed beside this file. KAVO_UPDATE_GOLDEN=1 writes
// them anew; look at the new pictures before committing them.
class GoldenImageTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // Scale 1 keeps the committed pictures small.
        UIScreen::mainScreen().setScale(1);
    }

    static std::filesystem::path goldenPath(const std::string& name) {
        return std::filesystem::path(KAVO_SOURCE_DIR) / "tests/Views/GraffitiBoard/golden" / (name + ".png");
    }

    // Anti-aliasing may differ a little between Cairo builds: every channel within 24 of the
    // committed one, and no more than 1 % of the pixels off by more than 4.
    static void expectMatchesGolden(const UIImagePtr& drawn, const std::string& name) {
        // An ASSERT leaves only this helper, not the test that called it, so a test with two
        // comparisons still makes the second after the first has failed.
        ASSERT_TRUE(drawn && drawn->cgImage()) << name;
        // Only the variable's presence counts, so a value of 0 also rewrites the files. The
        // comparison below still runs and then checks that the drawing survives being encoded and
        // decoded.
        if (std::getenv("KAVO_UPDATE_GOLDEN")) {
            ASSERT_TRUE(writeFileAtomically(goldenPath(name), UIImagePNGRepresentation(*drawn))) << name;
        }
        auto bytes = readFile(goldenPath(name));
        ASSERT_TRUE(bytes) << "missing " << goldenPath(name);
        auto golden = imageWithPNGData(*bytes);
        ASSERT_TRUE(golden) << name;
        const CGImage& a = *drawn->cgImage();
        const CGImage& b = *golden->cgImage();
        // Equal sizes are required before the loop, because the drawn picture's width and height
        // also bound the reads from the golden one.
        ASSERT_EQ(a.width(), b.width()) << name;
        ASSERT_EQ(a.height(), b.height()) << name;
        size_t off = 0;
        int worst = 0;
        for (size_t y = 0; y < a.height(); ++y) {
            for (size_t x = 0; x < a.width(); ++x) {
                CGImage::Pixel p = a.pixelAt(x, y), q = b.pixelAt(x, y);
                // The channel that differs most stands for the pixel: (250, 0, 0, 255) against
                // (244, 3, 0, 255) gives 6, which counts as off but stays within the limit of 24.
                int d = std::max({std::abs(p.red - q.red), std::abs(p.green - q.green),
                                  std::abs(p.blue - q.blue), std::abs(p.alpha - q.alpha)});
                worst = std::max(worst, d);
                if (d > 4) ++off;
            }
        }
        EXPECT_LE(worst, 24) << name;
        // Multiplying instead of dividing keeps the 1 % exact in whole numbers: of the 9600 pixels
        // of a 120 × 80 picture 96 may be off, and 97 fail.
        EXPECT_LE(off * 100, a.width() * a.height()) << name << ": " << off << " pixels differ";
    }

    // A painting layer of 120 × 80 on which `brush` went through `points`, as displayed.
    static UIImagePtr drawnLayer(const std::shared_ptr<PaintBrush>& brush,
                                 const std::vector<CGPoint>& points) {
        auto layer = std::make_shared<PaintingLayer>();
        layer->setFrame(CGRectMake(0, 0, 120, 80));
        layer->paintBrush = brush;
        // No touch reaches this layer, so the flag is set by hand. The brush's end is not called
        // either, so the picture shows a stroke still in progress. `points` must hold at least one
        // point.
        layer->brushShouldDraw = true;
        brush->beginAtPoint(points.front());
        for (size_t i = 1; i < points.size(); ++i) brush->moveToPoint(points[i]);
        layer->setNeedsDisplay();
        layer->displayIfNeeded();
        UIGraphicsBeginImageContextWithOptions({120, 80}, false, 1);
        layer->renderInContext(*UIGraphicsGetCurrentContext());
        auto image = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        return image;
    }

    static std::vector<CGPoint> zigzag(CGFloat left, CGFloat top) {
        std::vector<CGPoint> points;
        // Two points above, two points 40 lower, all sinking by 1 a step: zigzag(8, 10) runs (8,
        // 10), (13, 11), (18, 52), (23, 53), (28, 14) and ends at (108, 30), inside the 120 × 80
        // layer.
        for (int i = 0; i <= 20; ++i) points.push_back({left + i * 5, top + (i % 4 < 2 ? 0 : 40) + i});
        return points;
    }

    // One finger through `points` of the painting view.
    static void drawOn(PaintingView& view, const std::vector<CGPoint>& points) {
        auto at = [&](size_t i, UITouchPhase phase) {
            return std::vector<UITouch>{UITouch{
                points[i], {}, std::static_pointer_cast<UIView>(view.shared_from_this()), 1, phase, 1}};
        };
        view.touchesBegan(at(0, UITouchPhase::Began));
        for (size_t i = 1; i < points.size(); ++i) view.touchesMoved(at(i, UITouchPhase::Moved));
        // The finger lifts where it last moved to, so the end brings no new place into the stroke.
        view.touchesEnded(at(points.size() - 1, UITouchPhase::Ended));
    }
};

TEST_F(GoldenImageTest, PencilStroke) {
    auto pencil = std::make_shared<PencilBrush>();
    pencil->setLineWidth(4);
    pencil->setLineColor(UIColor::redColor());
    expectMatchesGolden(drawnLayer(pencil, zigzag(8, 10)), "pencil-stroke");
}

TEST_F(GoldenImageTest, Ellipse) {
    auto ellipse = std::make_shared<EllipseBrush>();
    ellipse->setLineWidth(3);
    ellipse->setLineColor(UIColor::blueColor());
    expectMatchesGolden(drawnLayer(ellipse, {{10, 10}, {60, 40}, {110, 70}}), "ellipse");
}

TEST_F(GoldenImageTest, EraserStrokeOverAPictureAndTheSentPicture) {
    auto view = std::make_shared<PaintingView>(UIScreen::mainScreen().bounds());
    window->addSubview(view);
    view->layoutIfNeeded();
    UIGraphicsBeginImageContextWithOptions({160, 100}, false, 1);
    UIGraphicsGetCurrentContext()->fillRect(CGRectMake(0, 0, 80, 100), UIColor::greenColor());
    UIGraphicsGetCurrentContext()->fillRect(CGRectMake(80, 0, 80, 100), UIColor::yellowColor());
    auto twoColours = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();

    auto pencil = std::make_shared<PencilBrush>();
    pencil->setLineWidth(12);
    pencil->setLineColor(UIColor::blueColor());
    view->setPaintBrush(pencil);
    drawOn(*view, zigzag(0, 0));
    // Taken before the background is set, because a new background picture takes the earlier
    // strokes away.
    expectMatchesGolden(view->renderedImage(), "sent-picture");

    // The picture lies at (80, 241) in the view.
    view->setBackgroundImage(twoColours);
    drawOn(*view, zigzag(85, 250));
    auto eraser = std::make_shared<EraserBrush>();
    eraser->setLineWidth(10);
    view->setPaintBrush(eraser);
    // The eraser starts inside the picture, which spans x 80 to 240, and crosses its colour border
    // at x = 160, so the golden picture shows the cut over both colours and over the pencil's
    // zigzag.
    drawOn(*view, {{85, 290}, {140, 292}, {200, 294}, {235, 296}});
    expectMatchesGolden(view->renderedImage(), "eraser-over-picture");
}

}  // namespace
