/*
 * Checks drawing, PNG coding and frame reading by comparing pixels with known colours. The drawing
 * steps keep one order: begin an image context, draw, take the image, end the context. The image
 * comes from whichever context is current, so it has to be taken before the end call. Two helpers
 * build source pictures whose colour layout shows where a stored part landed, and a third samples
 * a result at its four quadrants. Loops over case tables name the case in a scoped trace, so a
 * failure tells which row broke.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "Platform/Graphics/CGContext.h"
#include "Platform/Graphics/CGImageSource.h"
#include "Platform/Graphics/ImageCoding.h"
#include "Platform/Graphics/UIGraphics.h"
#include "support/Pixels.h"
#include "support/ReadFile.h"

namespace {

// A picture of four one-colour quadrants, `side` pixels each: red top left, green top right,
// blue bottom left, white bottom right (as seen in its stored pixels).
std::shared_ptr<const CGImage> quadrants(CGFloat width, CGFloat height) {
    // Scale 1 makes a point equal a pixel, so a call with (8, 4) gives a picture of 8 by 4 stored
    // pixels with quadrants of 4 by 2.
    UIGraphicsBeginImageContextWithOptions({width, height}, false, 1);
    CGContext* context = UIGraphicsGetCurrentContext();
    context->fillRect(CGRectMake(0, 0, width / 2, height / 2), UIColor::redColor());
    context->fillRect(CGRectMake(width / 2, 0, width / 2, height / 2), UIColor::greenColor());
    context->fillRect(CGRectMake(0, height / 2, width / 2, height / 2), UIColor::blueColor());
    context->fillRect(CGRectMake(width / 2, height / 2, width / 2, height / 2), UIColor::whiteColor());
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    // Ended here so that the caller's own context, if it has one, is not left covered by this one.
    // The image taken above outlives the context.
    UIGraphicsEndImageContext();
    return image->cgImage();
}

// The colours at the middle of each quadrant of a picture: top left, top right, bottom left,
// bottom right.
std::vector<Pixel> quadrantColours(const CGImage& image) {
    size_t w = image.width(), h = image.height();
    // Samples sit well inside their quadrants, away from edges where scaling could mix colours.
    // For 8 by 4 pixels the columns are 2 and 6 and the rows 1 and 3.
    return {image.pixelAt(w / 4, h / 4), image.pixelAt(3 * w / 4, h / 4), image.pixelAt(w / 4, 3 * h / 4),
            image.pixelAt(3 * w / 4, 3 * h / 4)};
}

TEST(GraphicsTest, ImageContextDrawsTopDownAndKeepsItsScale) {
    // Four by two points at scale 2 make 8 by 4 pixels. The rectangle one point high covers pixel
    // rows 0 and 1, so (7, 1) is the last red pixel and row 2 is the first clear one.
    UIGraphicsBeginImageContextWithOptions({4, 2}, false, 2);
    UIGraphicsGetCurrentContext()->fillRect(CGRectMake(0, 0, 4, 1), UIColor::redColor());
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    // Begin and end must balance: with the only context ended, none is current.
    EXPECT_EQ(UIGraphicsGetCurrentContext(), nullptr);

    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), CGSizeMake(4, 2));
    EXPECT_EQ(image->scale(), 2);
    ASSERT_EQ(image->cgImage()->width(), 8u);
    ASSERT_EQ(image->cgImage()->height(), 4u);
    EXPECT_EQ(image->cgImage()->pixelAt(0, 0), kRed) << "y grows downwards";
    EXPECT_EQ(image->cgImage()->pixelAt(7, 1), kRed);
    EXPECT_EQ(image->cgImage()->pixelAt(0, 2), Pixel{}) << "the rest stays clear";
}

TEST(GraphicsTest, PngRoundTripKeepsPixelsAndColourPicturesEncodeTheirColour) {
    auto original = UIImage::imageWithCGImage(quadrants(8, 8));
    std::string png = UIImagePNGRepresentation(*original);
    // A PNG starts with an eight-byte signature whose letters "PNG" follow one leading byte, hence
    // the offset 1 below.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    auto decoded = imageWithPNGData(png);
    ASSERT_NE(decoded, nullptr);
    // Whole pixel buffers are compared, which is fair because PNG is lossless.
    EXPECT_EQ(decoded->cgImage()->words(), original->cgImage()->words());

    // Three different channel values would show red and blue being swapped in either direction of
    // the coding, which a grey or white swatch would hide.
    auto swatch = UIImage::imageWithColor(UIColor::colorWithRGB255(51, 181, 229), {1, 1});
    auto swatchPixels = imageWithPNGData(UIImagePNGRepresentation(*swatch));
    ASSERT_NE(swatchPixels, nullptr);
    EXPECT_EQ(swatchPixels->cgImage()->pixelAt(0, 0), (Pixel{51, 181, 229, 255}));

    // An image without pixels encodes to an empty string, and bytes that are no picture decode to
    // null; neither case throws.
    EXPECT_TRUE(UIImagePNGRepresentation(*UIImage::imageNamed("no-pixels")).empty());
    EXPECT_EQ(imageWithPNGData("not a png"), nullptr);
}

TEST(GraphicsTest, DrawingTurnsStoredPixelsUpright) {
    // Stored pixels: red top left, green top right, blue bottom left, white bottom right.
    struct Case {
        // The orientation says how the stored pixels must be turned for display; the stored pixels
        // themselves stay the same in every case.
        UIImageOrientation orientation;
        std::vector<Pixel> upright;  // top left, top right, bottom left, bottom right
    };
    using enum UIImageOrientation;
    // Right, for example, turns the stored picture a quarter clockwise: the blue bottom left
    // corner comes to the top left and the red top left to the top right, giving blue, red, white,
    // green. LeftMirrored swaps rows with columns, so red and white stay put while green and blue
    // change places.
    const Case cases[] = {
        {Up, {kRed, kGreen, kBlue, kWhite}},           {Down, {kWhite, kBlue, kGreen, kRed}},
        {Left, {kGreen, kWhite, kRed, kBlue}},         {Right, {kBlue, kRed, kWhite, kGreen}},
        {UpMirrored, {kGreen, kRed, kWhite, kBlue}},   {DownMirrored, {kBlue, kWhite, kRed, kGreen}},
        {LeftMirrored, {kRed, kBlue, kGreen, kWhite}}, {RightMirrored, {kWhite, kGreen, kBlue, kRed}},
    };
    // The sides differ on purpose: a square would hide a forgotten swap of width and height.
    auto pixels = quadrants(8, 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        auto image = UIImage::imageWithCGImage(pixels, 1, c.orientation);
        bool sideways = UIImageOrientationIsSideways(c.orientation);
        // The image reports its size as displayed, so 8 by 4 stored pixels become 4 by 8 for the
        // sideways orientations. The context below takes that size, and the drawing fills it
        // exactly.
        EXPECT_EQ(image->size(), sideways ? CGSizeMake(4, 8) : CGSizeMake(8, 4));
        UIGraphicsBeginImageContextWithOptions(image->size(), false, 1);
        UIImageDrawInRect(*image, CGRect{{0, 0}, image->size()});
        auto drawn = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        EXPECT_EQ(quadrantColours(*drawn->cgImage()), c.upright);
    }
}

// A picture stored red in its first half along its longer side and blue in the other half.
std::shared_ptr<const CGImage> halves(size_t width, size_t height) {
    // Words hold alpha, red, green and blue from the highest byte down; both colours are opaque.
    constexpr uint32_t red = 0xffff0000, blue = 0xff0000ff;
    std::vector<uint32_t> words(width * height);
    for (size_t y = 0; y < height; ++y) {
        // The longer side decides the split, and a square counts as wide. At 1 by 40000 the rows 0
        // to 19999 are red and the rest blue.
        for (size_t x = 0; x < width; ++x)
            words[y * width + x] = (width >= height ? x < width / 2 : y < height / 2) ? red : blue;
    }
    return std::make_shared<CGImage>(width, height, std::move(words));
}

TEST(GraphicsTest, APicturePastCairosSideLimitIsDrawnWhole) {
    struct Case {
        const char* name;
        size_t width;
        size_t height;
        CGSize into;
    };
    // Cairo image surfaces take at most 32767 pixels a side, so 40000 is past the limit and 32767
    // just at it. A height of 70000 is more than twice the limit, so it cannot be covered by two
    // pieces, and a wrongly placed piece would shift the colours sampled below.
    const Case cases[] = {{"one column", 1, 40000, {1, 1136}},
                          {"one row", 40000, 1, {1136, 1}},
                          {"near the limit", 1, 32767, {1, 1136}},
                          {"several tiles tall", 2, 70000, {2, 70}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIGraphicsBeginImageContextWithOptions(c.into, false, 1);
        UIImageDrawInRect(*UIImage::imageWithCGImage(halves(c.width, c.height)), CGRect{{0, 0}, c.into});
        // Keeps the pixels themselves, since the image wrapped around them is a temporary that
        // goes at the end of this statement.
        auto drawn = UIGraphicsGetImageFromCurrentImageContext()->cgImage();
        UIGraphicsEndImageContext();
        // Must be the same rule as in halves, or the samples would run across the split instead of
        // along it.
        bool wide = c.width >= c.height;
        // Maps a fraction of the longer side to a pixel. With 1136 pixels the split is at 568, and
        // 0.45 and 0.55 give pixels 511 and 624, clear of any blending there. The last sample uses
        // 0.999, pixel 1134, because 1.0 would be index 1136, one past the end.
        auto at = [&](double along) {
            return wide ? drawn->pixelAt(static_cast<size_t>(along * c.into.width), 0)
                        : drawn->pixelAt(0, static_cast<size_t>(along * c.into.height));
        };
        EXPECT_EQ(at(0), kRed);
        EXPECT_EQ(at(0.45), kRed);
        EXPECT_EQ(at(0.55), kBlue);
        EXPECT_EQ(at(0.999), kBlue);
    }
}

TEST(GraphicsTest, APictureDrawnIntoNoRoomLeavesTheContextDrawing) {
    // No width, no height, and a width that is not a number, which compares false with everything
    // and so slips past a plain test for zero or less.
    for (CGSize room : {CGSizeMake(0, 4), CGSizeMake(4, 0), CGSizeMake(NAN, 4)}) {
        SCOPED_TRACE(room.width);
        UIGraphicsBeginImageContextWithOptions({4, 4}, false, 1);
        CGContext* context = UIGraphicsGetCurrentContext();
        UIImageDrawInRect(*UIImage::imageWithCGImage(quadrants(4, 4)), CGRect{{0, 0}, room});
        // Cairo keeps an error once a context has one and ignores later drawing. Scaling a picture
        // into no room can cause such an error, so this fill reaches the pixels only if the call
        // above left the context usable.
        context->fillRect(CGRectMake(0, 0, 4, 4), UIColor::greenColor());
        auto drawn = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        EXPECT_EQ(drawn->cgImage()->pixelAt(2, 2), kGreen);
    }
}

TEST(GraphicsTest, GifSourceCountsAndDecodesFramesOneAtATime) {
    auto data = readFile(std::filesystem::path(KAVO_SOURCE_DIR) / "Resources" / "009.gif");
    ASSERT_TRUE(data);
    auto gif = CGImageSource::createWithData(*data);
    // Asserted, not just expected, because the indexes below depend on it: with 8 frames the last
    // index is 7, and 8 must give null.
    ASSERT_EQ(gif->count(), 8u);
    auto first = gif->createImageAtIndex(0);
    auto second = gif->createImageAtIndex(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->width(), 64u);
    EXPECT_NE(first->words(), second->words()) << "each frame shows a different step";
    EXPECT_EQ(gif->createImageAtIndex(8), nullptr);

    struct Case {
        const char* name;
        std::string data;
        size_t frames;
    };
    // Damaged or foreign data must count no frames, even when it starts with a proper GIF
    // signature. A still PNG counts as one frame.
    const Case cases[] = {
        {"empty", "", 0},
        {"not a picture", "hello", 0},
        {"header only", "GIF89a", 0},
        {"cut inside the first image", data->substr(0, 60), 0},
        {"png", UIImagePNGRepresentation(*UIImage::imageWithColor(UIColor::redColor(), {2, 2})), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Data that cannot be read still gives a source, one with a count of 0, whereas a file
        // that cannot be opened gives no source at all, as the last check shows.
        auto source = CGImageSource::createWithData(c.data);
        EXPECT_EQ(source->count(), c.frames);
        if (c.frames > 0) {
            EXPECT_NE(source->createImageAtIndex(0), nullptr);
        }
    }
    EXPECT_EQ(CGImageSource::createWithURL("/nonexistent/009.gif"), nullptr);
}

}  // namespace
