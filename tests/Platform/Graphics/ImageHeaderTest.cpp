/*
 * Checks that a picture's header alone decides whether its pixels are decoded, and that the ways
 * of reading a picture agree on that. The corpus files go through the header reader, the decodable
 * test and the image source, which must give matching sizes and frame counts. GIF frame counts are
 * also held against stb_image itself, the decoder they have to match. Further tests cover which
 * files may be opened and how a JPEG's orientation is found in well-formed and damaged Exif data.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/Foundation/FileIO.h"
#include "Platform/Graphics/CGImageSource.h"
#include "Platform/Graphics/GifBlocks.h"
#include "Platform/Graphics/ImageCoding.h"
#include "Platform/Graphics/ImageHeader.h"
#include "Platform/UIKit/UIImagePickerController.h"
#include "demo-school/TemporaryDirectory.h"
#include "support/ExifJpeg.h"
#include "support/PictureCorpus.h"

TEST(ImageHeaderTest, PicturesPastTheLimitsAreRefusedBeforeAnyPixelIsDecoded) {
    // Size in pixels does not settle a case. At four channels, 6000 square with 8 bits each is
    // 144,000,000 bytes and is accepted, while 5000 square with 16 bits each is 200,000,000 and is
    // refused despite fewer pixels. Eleven GIF frames of 2000 square come to 176,000,000 at four
    // bytes a pixel and are refused too.
    const struct Case {
        const char* file;
        int width;
        int height;
        size_t frames;
        bool decodable;
    } cases[] = {
        {"png_3x2", 3, 2, 1, true},
        {"png_claims_20000_square", 20000, 20000, 1, false},
        {"jpeg_header_640x480", 640, 480, 1, true},
        {"jpeg_claims_65535_square", 65535, 65535, 1, false},
        {"gif_three_frames", 4, 4, 3, true},
        {"gif_11_frames_of_2000_square", 2000, 2000, 11, false},
        {"gif_hidden_frames_on_6000_square", 6000, 6000, 15, false},
        // Counted by bytes: deeper pixels, a progressive JPEG's coefficients, a GIF's frames.
        {"png_8_bit_6000_square", 6000, 6000, 1, true},
        {"png_16_bit_5000_square", 5000, 5000, 1, false},
        {"jpeg_baseline_6000_square", 6000, 6000, 1, true},
        {"jpeg_progressive_6000_square", 6000, 6000, 1, false},
        {"hdr_2000_square", 0, 0, 0, false},
        {"not_a_picture", 0, 0, 0, false},
        {"empty", 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string bytes = pictureCorpusFile(c.file);
        auto header = readImageHeader(bytes);
        // A width of 0 in the table stands for bytes that give no header. A readable header is not
        // yet permission to decode: the 20000 square PNG reports its size and is still refused.
        EXPECT_EQ(header.has_value(), c.width > 0);
        if (header) {
            EXPECT_EQ(header->width, c.width);
            EXPECT_EQ(header->height, c.height);
            EXPECT_EQ(header->frames, c.frames);
        }
        EXPECT_EQ(isDecodablePicture(bytes), c.decodable);
        if (!c.decodable) {
            // A refused picture still makes a source, but one that offers no frames, so callers
            // that loop up to the count do nothing.
            EXPECT_EQ(CGImageSource(bytes).count(), 0u);
            EXPECT_FALSE(CGImageSource(bytes).createImageAtIndex(0));
            EXPECT_FALSE(imageWithPNGData(bytes));
        }
    }
    // Small pictures must get through the same calls, or refusing everything would pass the checks
    // above.
    EXPECT_TRUE(imageWithPNGData(pictureCorpusFile("png_3x2")));
    EXPECT_EQ(CGImageSource(pictureCorpusFile("gif_three_frames")).count(), 3u);
}

namespace {

// The frames stb_image decodes from the whole file, as it would if it were handed the bytes.
size_t framesStbDecodes(const std::string& bytes) {
    int width = 0, height = 0, layers = 0, components = 0;
    // The null argument is for the frame delays, which are not needed here, and the final 4 asks
    // for four channels. stb_image returns null when it can decode nothing, which is reported
    // below as 0 frames.
    stbi_uc* rgba = stbi_load_gif_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                              static_cast<int>(bytes.size()), nullptr, &width, &height,
                                              &layers, &components, 4);
    stbi_image_free(rgba);
    return rgba ? static_cast<size_t>(layers) : 0;
}

}  // namespace

TEST(ImageHeaderTest, AGifHasTheFramesTheDecoderFindsAndEachOfThemDecodes) {
    const struct Case {
        const char* file;
        size_t frames;
    } cases[] = {
        {"gif_1x1", 1},
        {"gif_three_frames", 3},
        // Graphic controls of one byte, each followed by an image that a walk by sub-blocks
        // would take for their data.
        {"gif_hidden_frames", 4},
        // Bytes past the end read as zero, so the cut image is a frame of its own.
        {"gif_cut_in_the_last_frame", 2},
        {"gif_cut_in_a_frame", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string bytes = pictureCorpusFile(c.file);
        EXPECT_EQ(framesStbDecodes(bytes), c.frames);
        // Asserted because the next line reads the header without testing that there is one.
        ASSERT_TRUE(isDecodablePicture(bytes));
        EXPECT_EQ(readImageHeader(bytes)->frames, c.frames);
        // The prepared input must make the decoder stop after the number of frames asked for. For
        // the three-frame file, asking for 3 gives 3 and asking for 1 gives 1, so an early frame
        // can be had without decoding the later ones.
        EXPECT_EQ(framesStbDecodes(gifDecoderInput(bytes, c.frames)), c.frames);
        EXPECT_EQ(framesStbDecodes(gifDecoderInput(bytes, 1)), 1u) << "no frame past the ones asked for";
        CGImageSource source(bytes);
        EXPECT_EQ(source.count(), c.frames);
        for (size_t i = 0; i < c.frames; ++i) EXPECT_TRUE(source.createImageAtIndex(i)) << i;
        // Indexes run from 0 to the count less one, so the count itself is the first that must
        // fail.
        EXPECT_FALSE(source.createImageAtIndex(c.frames));
    }
}

TEST(ImageHeaderTest, FramesThatRestoreThePreviousOneDecodeWithinTheirPicture) {
    CGImageSource source(pictureCorpusFile("gif_restores_previous_frames"));
    ASSERT_EQ(source.count(), 4u);
    // Goes straight to the last frame, which in a GIF may build on the ones before it, without
    // asking for those first.
    auto last = source.createImageAtIndex(3);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->width(), 1000u);
}

TEST(ImageHeaderTest, APhotoFileIsReadOnlyWhenItIsARegularFileWithinTheSizeLimit) {
    TemporaryDirectory folder;
    auto small = folder.path() / "small.png";
    // The same bytes are read from this file and refused from the large one, so the size alone
    // makes the difference.
    ASSERT_TRUE(writeFileAtomically(small, pictureCorpusFile("png_3x2")));
    auto large = folder.path() / "large.png";
    {
        // The inner scope closes the stream, and so writes out its buffer, before the file is
        // resized.
        std::ofstream out(large, std::ios::binary);
        out << pictureCorpusFile("png_3x2");
    }
    // One byte over the limit. Growing the file adds zeros after a valid picture, so its start
    // would still decode.
    std::filesystem::resize_file(large, ImageHeader::maximumFileSize + 1);
    auto fifo = folder.path() / "fifo.png";
    // Nothing ever opens the other end. A plain blocking open for reading would wait here for a
    // writer and hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

    EXPECT_TRUE(imageWithContentsOfFile(small));
    EXPECT_FALSE(CGImageSource::createWithURL(large));
    EXPECT_FALSE(CGImageSource::createWithURL(fifo)) << "a FIFO never blocks the reader";
    // A device that never reaches its end: reading until the end of the file would not finish.
    EXPECT_FALSE(CGImageSource::createWithURL("/dev/zero"));
    EXPECT_FALSE(CGImageSource::createWithURL(folder.path()));
}

TEST(ImageHeaderTest, AJpegsOrientationIsReadFromItsExifSegmentAndNothingPastIt) {
    // Unequal sides let the checks below notice a header or frame that has been turned.
    const std::string jpeg = jpegOf(CGImage(16, 8, std::vector<uint32_t>(16 * 8, 0xff3366ccu)));
    // In Exif, 0x010F is the camera make and type 2 is text. It is an entry the reader has to step
    // over to reach the orientation.
    const ExifEntry make{.tag = 0x010F, .type = 2, .count = 4, .value = 0x4B41};
    // The sound block that the damaged cases cut or patch. Its orientation 6 means Right, so a
    // result of Up shows that the damage was noticed.
    const std::string right = exifTiff({{.value = 6}});
    // A TIFF block opens with two bytes of byte order, two of a fixed mark and a four-byte
    // directory offset, then at that offset a two-byte entry count. Keeping 4 bytes and adding
    // 7FFFFFF0 therefore points the directory far past the end, and replacing bytes 8 and 9 with
    // FFFF claims 65535 entries where one exists. Each kind of damage falls back to Up and leaves
    // the picture readable.
    const struct Case {
        const char* name;
        std::string bytes;
        ExifOrientation orientation;
    } cases[] = {
        {"no Exif segment", jpeg, ExifOrientation::Up},
        {"big-endian", withExif(jpeg, right), ExifOrientation::Right},
        {"little-endian", withExif(jpeg, exifTiff({{.value = 3}}, false)), ExifOrientation::Down},
        {"after the camera's make", withExif(jpeg, exifTiff({make, {.value = 8}})), ExifOrientation::Left},
        {"none among the entries", withExif(jpeg, exifTiff({make})), ExifOrientation::Up},
        {"a value past the eight", withExif(jpeg, exifTiff({{.value = 9}})), ExifOrientation::Up},
        {"two values", withExif(jpeg, exifTiff({{.count = 2, .value = 6}})), ExifOrientation::Up},
        {"no TIFF", withExif(jpeg, "XX" + right.substr(2)), ExifOrientation::Up},
        {"cut in the entry", withExif(jpeg, right.substr(0, right.size() - 8)), ExifOrientation::Up},
        {"a directory past the end", withExif(jpeg, right.substr(0, 4) + std::string("\x7F\xFF\xFF\xF0", 4)),
         ExifOrientation::Up},
        {"entries claimed past the end",
         withExif(jpeg, right.substr(0, 8) + "\xFF\xFF" + exifTiff({make}).substr(10)), ExifOrientation::Up},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto header = readImageHeader(c.bytes);
        ASSERT_TRUE(header) << "the picture is read whatever its Exif data";
        EXPECT_EQ(header->width, 16);
        EXPECT_EQ(header->height, 8);
        EXPECT_EQ(header->orientation, c.orientation);
        CGImageSource source(c.bytes);
        // The orientation is only reported. The frame keeps its stored 16 by 8 even for Left and
        // Right, so whoever displays it has to do the turning.
        EXPECT_EQ(source.orientation(), c.orientation);
        auto stored = source.createImageAtIndex(0);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->width(), 16u) << "the frame as stored";
    }
}
