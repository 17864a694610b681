/*
 * Checks the size cap of kept files from both sides: a copy of exactly the cap is written and
 * recognised, while one byte more is refused at writing. A copy that grows past the cap on disk is
 * moved aside under another name, together with its content type, when it is next checked. The
 * data root points to a temporary directory meanwhile.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Platform/Foundation/FileLocations.h"
#include "Platform/Foundation/KeptFile.h"
#include "demo-school/TemporaryDirectory.h"

// Past its cap, a copy would be moved aside at its next opening and fetched again, every time.
TEST(KeptFileTest, ACopyIsKeptUpToItsCapAndOnePastItIsNeitherWrittenNorTakenForTheCopy) {
    TemporaryDirectory directory;
    const auto previousRoot = FileLocations::dataRootPath();
    FileLocations::setDataRoot(directory.path());
    const auto file = FileLocations::documentsDirectory() / "7.pdf";
    auto aside = file;
    // Appends to the name without a separator, giving "7.pdf.broken-1" in the same folder.
    aside += ".broken-1";

    EXPECT_FALSE(writeKeptFile(file, std::string(maximumKeptFileSize + 1, 'x'), "application/pdf"));
    EXPECT_EQ(checkKeptFile(file), KeptFileState::Missing) << "nothing written";

    ASSERT_TRUE(writeKeptFile(file, std::string(maximumKeptFileSize, 'x'), "application/pdf"));
    EXPECT_EQ(checkKeptFile(file), KeptFileState::Kept);

    // Grows the kept copy directly on disk, since writeKeptFile() refuses this size.
    ASSERT_EQ(::truncate(file.c_str(), static_cast<off_t>(maximumKeptFileSize + 1)), 0);
    EXPECT_EQ(checkKeptFile(file), KeptFileState::Missing) << "moved aside, to be fetched again";
    EXPECT_EQ(std::filesystem::file_size(aside), maximumKeptFileSize + 1);
    EXPECT_EQ(keptFileContentType(aside), "application/pdf") << "with its type";
    FileLocations::setDataRoot(previousRoot);
}
