/*
 * Checks the image helpers mainly by looking at single pixels of what they draw: a colour swatch,
 * stretching, turning upright and icon glyphs. A small two-colour picture serves as the source, so
 * a corner pixel tells which way the result lies. Tests that depend on pixel density set the
 * shared main screen to scale 2 and reset it near the end.
 */
#include <gtest/gtest.h>

#include "Categories/ImageUtil.h"
#include "Platform/Graphics/CGImage.h"
#include "Platform/Graphics/UIGraphics.h"
#include "Platform/UIKit/UIScreen.h"
#include "support/Pixels.h"

namespace {

// 4 × 2 stored pixels: the left half red, the right half blue.
std::shared_ptr<const CGImage> halves() {
    // Scale 1 makes a point one pixel, so the picture is 4 × 2 pixels whatever scale the main
    // screen has.
    UIGraphicsBeginImageContextWithOptions({4, 2}, false, 1);
    UIGraphicsGetCurrentContext()->fillRect(CGRectMake(0, 0, 2, 2), UIColor::redColor());
    UIGraphicsGetCurrentContext()->fillRect(CGRectMake(2, 0, 2, 2), UIColor::blueColor());
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image->cgImage();
}

TEST(ImageUtilTest, ColourSwatchIsOnePointOfTheColour) {
    auto swatch = imageWithColor(UIColor::redColor());
    EXPECT_EQ(swatch->size(), CGSizeMake(1, 1));
    EXPECT_EQ(swatch->fillColor(), UIColor::redColor());
}

TEST(ImageUtilTest, RescalingStretchesAtTheRequestedScale) {
    auto source = UIImage::imageWithCGImage(halves());
    struct Case {
        const char* name;
        UIImagePtr result;
        size_t pixelWidth;
    };
    // Must come before the table, whose initialisers already do the scaling: at scale 2 the third
    // row turns 8 points into 16 pixels.
    UIScreen::mainScreen().setScale(2);
    const Case cases[] = {
        {"scale 1", imageByScalingToSize(source, {8, 8}), 8},
        {"simple", imageWithImageSimple(source, {8, 8}), 8},
        {"screen scale", scaleImage(source, {8, 8}), 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.result, nullptr);
        EXPECT_EQ(c.result->size(), CGSizeMake(8, 8));
        const auto& pixels = *c.result->cgImage();
        EXPECT_EQ(pixels.width(), c.pixelWidth);
        EXPECT_EQ(pixels.height(), c.pixelWidth) << "the aspect ratio is not kept";
        EXPECT_EQ(pixels.pixelAt(0, 0), (Pixel{255, 0, 0, 255}));
        // Opposite corners lie far from the seam between the colours, where stretching may blend
        // them.
        EXPECT_EQ(pixels.pixelAt(c.pixelWidth - 1, c.pixelWidth - 1), (Pixel{0, 0, 255, 255}));
    }
    UIScreen::mainScreen().reset();
    EXPECT_EQ(imageByScalingToSize(nullptr, {8, 8}), nullptr);
}

TEST(ImageUtilTest, FixOrientationTurnsPixelsUprightAndLeavesUprightPicturesAlone) {
    auto upright = UIImage::imageWithCGImage(halves());
    // An upright picture comes back as the same object, not as a copy.
    EXPECT_EQ(fixOrientation(upright), upright);
    auto named = UIImage::imageNamed("photo");
    EXPECT_EQ(fixOrientation(named), named);

    // Stored red on the left, blue on the right; turned right, the red half is seen on top.
    auto sideways = UIImage::imageWithCGImage(halves(), 1, UIImageOrientation::Right);
    auto fixed = fixOrientation(sideways);
    ASSERT_NE(fixed, sideways);
    EXPECT_EQ(fixed->imageOrientation(), UIImageOrientation::Up);
    // The quarter turn swaps the sides: 4 × 2 stored pixels become 2 × 4.
    EXPECT_EQ(fixed->size(), CGSizeMake(2, 4));
    const auto& pixels = *fixed->cgImage();
    ASSERT_EQ(pixels.width(), 2u);
    ASSERT_EQ(pixels.height(), 4u);
    EXPECT_EQ(pixels.pixelAt(0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(pixels.pixelAt(1, 3), (Pixel{0, 0, 255, 255}));
}

TEST(ImageUtilTest, AnIconGlyphIsDrawnInDarkGreyOnClearAcrossTheLargestCentredSquare) {
    UIScreen::mainScreen().setScale(2);
    constexpr Pixel kGlyph{85, 85, 85, 255};
    constexpr Pixel kClear{0, 0, 0, 0};
    struct Case {
        const char* glyph;
        CGSize size;
        CGPoint onStroke;
        CGPoint offStroke;
    };
    // Each row names a point on a stroke and one that must stay clear. In the wide row, x 3 lies
    // left of the centred square.
    const Case cases[] = {
        {"plus", {20, 20}, {10, 5}, {4, 4}},
        {"close", {20, 20}, {6, 6}, {10, 3}},
        {"check", {20, 20}, {8, 15}, {4, 4}},
        {"search", {20, 20}, {8, 3}, {8, 8}},
        {"arrow-right", {20, 20}, {14, 10}, {10, 10}},
        // 30 × 20: the em is the square from x 5 to 25.
        {"plus", {30, 20}, {15, 4}, {3, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.glyph);
        auto image = iconGlyphImage(c.glyph, c.size);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->size(), c.size);
        const auto& pixels = *image->cgImage();
        ASSERT_EQ(pixels.width(), static_cast<size_t>(c.size.width * 2));
        // Points are doubled to pixels: {10, 5} reads pixel (20, 10).
        auto at = [&pixels](CGPoint point) {
            return pixels.pixelAt(static_cast<size_t>(point.x * 2), static_cast<size_t>(point.y * 2));
        };
        EXPECT_EQ(at(c.onStroke), kGlyph);
        EXPECT_EQ(at(c.offStroke), kClear);
    }
    UIScreen::mainScreen().reset();
    // An unknown glyph name or a zero width gives null rather than a blank image.
    EXPECT_EQ(iconGlyphImage("no-such-glyph", {20, 20}), nullptr);
    EXPECT_EQ(iconGlyphImage("plus", {0, 20}), nullptr);
}

}  // namespace
