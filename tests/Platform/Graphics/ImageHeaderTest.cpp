#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/Foundation/FileIO.h"
#include "Platform/Graphics/CGImageSource.h"
#include "Platform/Graphics/ImageCoding.h"
#include "Platform/Graphics/ImageHeader.h"
#include "Platform/UIKit/UIImagePickerController.h"
#include "support/PictureCorpus.h"
#include "support/TemporaryDirectory.h"

TEST(ImageHeaderTest, PicturesPastTheLimitsAreRefusedBeforeAnyPixelIsDecoded) {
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
        {"not_a_picture", 0, 0, 0, false},
        {"empty", 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string bytes = pictureCorpusFile(c.file);
        auto header = readImageHeader(bytes);
        EXPECT_EQ(header.has_value(), c.width > 0);
        if (header) {
            EXPECT_EQ(header->width, c.width);
            EXPECT_EQ(header->height, c.height);
            EXPECT_EQ(header->frames, c.frames);
        }
        EXPECT_EQ(isDecodablePicture(bytes), c.decodable);
        if (!c.decodable) {
            EXPECT_EQ(CGImageSource(bytes).count(), 0u);
            EXPECT_FALSE(CGImageSource(bytes).createImageAtIndex(0));
            EXPECT_FALSE(imageWithPNGData(bytes));
        }
    }
    EXPECT_TRUE(imageWithPNGData(pictureCorpusFile("png_3x2")));
    EXPECT_EQ(CGImageSource(pictureCorpusFile("gif_three_frames")).count(), 3u);
}

TEST(ImageHeaderTest, APhotoFileIsReadOnlyWhenItIsARegularFileWithinTheSizeLimit) {
    TemporaryDirectory folder;
    auto small = folder.path() / "small.png";
    ASSERT_TRUE(writeFileAtomically(small, pictureCorpusFile("png_3x2")));
    auto large = folder.path() / "large.png";
    {
        std::ofstream out(large, std::ios::binary);
        out << pictureCorpusFile("png_3x2");
    }
    std::filesystem::resize_file(large, ImageHeader::maximumFileSize + 1);
    auto fifo = folder.path() / "fifo.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

    EXPECT_TRUE(imageWithContentsOfFile(small));
    EXPECT_FALSE(CGImageSource::createWithURL(large));
    EXPECT_FALSE(CGImageSource::createWithURL(fifo)) << "a FIFO never blocks the reader";
    EXPECT_FALSE(CGImageSource::createWithURL("/dev/zero"));
    EXPECT_FALSE(CGImageSource::createWithURL(folder.path()));
}
