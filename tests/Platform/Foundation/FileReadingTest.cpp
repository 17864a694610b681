/*
 * Checks that a file is read whole up to a byte cap and refused past it, whether it was too large
 * when opened or grew afterwards. The first test sends each case down one path: write the file,
 * open it for reading, append to it, read it all, then compare bytes and state. The second reads a
 * small file piece by piece through a buffer that does not divide its length evenly.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/Foundation/DataFile.h"
#include "Platform/Foundation/FileReading.h"
#include "demo-school/TemporaryDirectory.h"
#include "support/ReadWatch.h"

namespace {

// A file as it stands when opened, what is written to its end after that, and what reading it
// within its cap gives.
struct CapCase {
    const char* name;
    std::string bytes;
    // Past the bytes, a hole up to this size; 0 for none.
    size_t holeTo;
    // Inclusive: five bytes under a cap of 5 are read, a sixth makes the file Damaged.
    size_t cap;
    std::string grownOnceOpened;
    DataFileState state;
    std::string read;
};

TEST(FileReadingTest, AFileIsReadWithinItsCapAndRefusedPastItEvenWhenItGrowsOnceOpened) {
    const CapCase cases[] = {
        {"empty", "", 0, 0, "", DataFileState::Read, ""},
        {"as large as its cap", "12345", 0, 5, "", DataFileState::Read, "12345"},
        {"one byte past its cap", "12345", 1024 * 1024 + 1, 1024 * 1024, "", DataFileState::Damaged, ""},
        {"grown to its cap once opened", "12345", 0, 8, "678", DataFileState::Read, "12345678"},
        {"grown past its cap once opened", "12345", 0, 8, "6789", DataFileState::Damaged, ""},
        {"grown one byte past its cap once opened", "12345", 0, 5, "6", DataFileState::Damaged, ""},
    };
    TemporaryDirectory directory;
    const auto file = directory.path() / "kept.json";
    for (const CapCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        // Growing a file with truncate adds zero bytes without writing them out: 5 bytes become
        // 1048577, one past the cap of 1048576.
        if (c.holeTo) ASSERT_EQ(::truncate(file.c_str(), static_cast<off_t>(c.holeTo)), 0);
        // Made before the file is opened, so that a read during opening counts too.
        ReadWatch watch(file);

        FileReading reading = openDataFolderHolding(file).openForReading(file.filename().native(), c.cap);
        // The temporary stream closes at the end of this statement, so the added bytes are in the
        // file before readAll() starts.
        std::ofstream(file, std::ios::binary | std::ios::app) << c.grownOnceOpened;
        DataFileContents contents = reading.readAll();

        EXPECT_EQ(contents.state, c.state);
        EXPECT_EQ(contents.bytes, c.read);
        EXPECT_EQ(reading.state(), c.state);
        if (c.holeTo) EXPECT_FALSE(watch.wasRead()) << "refused from its size, unread";
    }
}

TEST(FileReadingTest, PiecesFillTheBufferAndEndAtTheFilesEnd) {
    TemporaryDirectory directory;
    const auto file = directory.path() / "kept.json";
    std::ofstream(file, std::ios::binary) << "0123456789";
    FileReading reading = openDataFileForReading(file, 10);
    char piece[4];
    std::string pieces;
    while (size_t got = reading.readSome(piece, sizeof piece)) pieces += std::string(piece, got) + "|";
    // Ten bytes through a buffer of four: two full pieces, a short one of two, then a 0 that ends
    // the loop.
    EXPECT_EQ(pieces, "0123|4567|89|");
    EXPECT_EQ(reading.state(), DataFileState::Read);
    // Asking again after the end goes on giving 0.
    EXPECT_EQ(reading.readSome(piece, sizeof piece), 0u);
}

}  // namespace
