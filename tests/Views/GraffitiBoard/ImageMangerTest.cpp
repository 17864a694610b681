/*
 * Takes the board's undo store through adding, undoing and clearing, and checks its index, the
 * pictures it gives back and the files it leaves. The index is the number of the snapshot on show,
 * with -1 for the blank page. An undo has three outcomes: a picture, a null picture for the blank
 * page, or nullopt when no step can be taken. Files are written through a queue, so a test drains
 * it before looking at the disk. Several tests spoil the folder on purpose, to tell what comes
 * from memory from what is read back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "BoardFixture.h"
#include "LostSnapshots.h"
#include "Platform/Foundation/FileIO.h"
#include "support/Pixels.h"
#include "demo-school/TemporaryDirectory.h"
#include "support/ReadFile.h"

namespace {

class ImageMangerTest : public BoardTest {
protected:
    ImageManger& store = ImageManger::sharedImageManger();

    // A missing step and a blank page both become a null picture here; either fails the
    // expectation and gives an all-zero pixel, so the test goes on without dereferencing null. One
    // pixel is enough because the test pictures have a single colour.
    static Pixel colourOf(const std::optional<UIImagePtr>& step) {
        UIImagePtr image = step.value_or(nullptr);
        EXPECT_TRUE(image && image->cgImage());
        return image && image->cgImage() ? image->cgImage()->pixelAt(0, 0) : Pixel{};
    }
    // Waits for the writes queued so far.
    void drain() {
        store.imageIOQueue().sync([] {});
    }
};

TEST_F(ImageMangerTest, ThreeStrokesUndoBackToTheBlankPage) {
    EXPECT_EQ(store.imageIndex, -1);
    EXPECT_FALSE(store.canUndo());
    store.addImage(picture({2, 2}, UIColor::redColor()));
    store.addImage(picture({2, 2}, UIColor::greenColor()));
    store.addImage(picture({2, 2}, UIColor::blueColor()));
    EXPECT_EQ(store.imageIndex, 2);
    drain();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::filesystem::exists(store.snapshotPath(i))) << i;
    EXPECT_TRUE(store.snapshotPath(1).filename().string().ends_with("-1.png"));
    EXPECT_EQ(store.snapshotPath(1).parent_path().filename(), "ImageCaches");

    // An undo steps the index down and returns the snapshot it lands on, not the one it leaves:
    // from 2 to 1 gives green, the second stroke.
    EXPECT_EQ(colourOf(store.imageForUndo()), kGreen);
    EXPECT_EQ(store.imageIndex, 1);
    EXPECT_EQ(colourOf(store.imageForUndo()), kRed);
    EXPECT_EQ(store.imageIndex, 0);
    EXPECT_TRUE(store.canUndo());
    // This holds only for an optional that contains a null picture. An empty optional does not
    // equal nullptr, so the blank page and "nothing to undo" stay distinct; the second is checked
    // three lines further on.
    EXPECT_EQ(store.imageForUndo(), nullptr) << "before the first stroke the page was blank";
    EXPECT_EQ(store.imageIndex, -1);
    EXPECT_FALSE(store.canUndo());
    EXPECT_EQ(store.imageForUndo(), std::nullopt);
    EXPECT_EQ(store.imageIndex, -1);
}

TEST_F(ImageMangerTest, AStrokeAfterAnUndoOverwritesTheUndoneSnapshot) {
    store.addImage(picture({2, 2}, UIColor::redColor()));
    store.addImage(picture({2, 2}, UIColor::greenColor()));
    EXPECT_EQ(colourOf(store.imageForUndo()), kRed);
    // The undo left the index at 0, so blue takes number 1 from green and white takes 2. Undoing
    // from 2 then lands on snapshot 1, which must be blue.
    store.addImage(picture({2, 2}, UIColor::blueColor()));
    EXPECT_EQ(store.imageIndex, 1);
    store.addImage(picture({2, 2}, UIColor::whiteColor()));
    EXPECT_EQ(colourOf(store.imageForUndo()), kBlue) << "snapshot 1 holds the newer stroke";
}

TEST_F(ImageMangerTest, ClearingRightAfterAStrokeWaitsForItsWriteAndLeavesNoFile) {
    // Big enough that encoding it is still under way when the clearing is asked for.
    store.addImage(picture({1200, 1200}, UIColor::redColor()));
    // Nothing is drained here on purpose: the clearing itself has to deal with the pending write.
    // A write that landed after it would leave a file and fail the check for an empty folder.
    store.removeAllImages();
    EXPECT_EQ(store.imageIndex, -1);
    EXPECT_TRUE(std::filesystem::is_directory(ImageManger::cachesFolder()));
    EXPECT_TRUE(std::filesystem::is_empty(ImageManger::cachesFolder()));
    EXPECT_EQ(store.imageForUndo(), std::nullopt);
}

// Stroke i's snapshot is a picture whose red is i.
TEST_F(ImageMangerTest, SnapshotsLostOnDiskAreUndoneFromMemoryAndPastThatTheDrawingStays) {
    // Eight strokes more than memory keeps, so that snapshots 0 to 7 can come only from the disk.
    // The stroke number is also the red value, so the total must not pass 256.
    const int strokes = static_cast<int>(KeptSnapshots::maximumCount) + 8;
    auto colour = [](int stroke) { return Pixel{static_cast<uint8_t>(stroke), 0, 0, 255}; };
    for (const auto& lost : kLostSnapshotsCases) {
        SCOPED_TRACE(lost.name);
        TemporaryDirectory elsewhere;
        // Each case starts from index -1 and a real folder again, whatever the case before it left
        // in the folder's place.
        store.removeAllImages();
        for (int i = 0; i < strokes; ++i) store.addImage(picture({2, 2}, UIColor::colorWithRGB255(i, 0, 0)));
        drain();
        lost.lose(ImageManger::cachesFolder(), elsewhere.path());

        const int oldestKept = strokes - static_cast<int>(KeptSnapshots::maximumCount);
        // Were maximumCount 20, there would be 28 strokes and snapshots 8 to 27 in memory: the
        // undos show 26 down to 8, and the next would need 7, which went with the disk.
        for (int shown = strokes - 2; shown >= oldestKept; --shown)
            ASSERT_EQ(colourOf(store.imageForUndo()), colour(shown)) << shown;
        EXPECT_EQ(store.imageForUndo(), std::nullopt) << "older snapshots went with the disk";
        EXPECT_EQ(store.imageIndex, oldestKept) << "the drawing stays as it is";
        EXPECT_FALSE(store.canUndo());

        // Listed before the new stroke, so that a file written through a link into `elsewhere`
        // would show up as an additional path once the queue is drained.
        const auto before = pathsBelow(elsewhere.path());
        store.addImage(picture({2, 2}, UIColor::whiteColor()));
        EXPECT_EQ(colourOf(store.imageForUndo()), colour(oldestKept)) << "a new stroke undoes to the drawing";
        EXPECT_FALSE(store.canUndo());
        drain();
        EXPECT_EQ(pathsBelow(elsewhere.path()), before) << "nothing is written through a link";
    }
}

TEST_F(ImageMangerTest, SnapshotsTheDiskRefusesAreKeptSoAnUndoLosesOnlyItsStroke) {
    // A file where the folder should be refuses every write, whoever runs the test.
    std::filesystem::remove_all(ImageManger::cachesFolder());
    std::ofstream(ImageManger::cachesFolder()) << "not a folder";
    store.addImage(picture({2, 2}, UIColor::redColor()));
    store.addImage(picture({2, 2}, UIColor::greenColor()));
    store.addImage(picture({2, 2}, UIColor::blueColor()));

    EXPECT_EQ(colourOf(store.imageForUndo()), kGreen);
    EXPECT_EQ(colourOf(store.imageForUndo()), kRed);
    // The two undos left the index at 0, so white takes number 1, which green had, and blue takes
    // 2.
    store.addImage(picture({2, 2}, UIColor::whiteColor()));
    store.addImage(picture({2, 2}, UIColor::blueColor()));
    EXPECT_EQ(colourOf(store.imageForUndo()), kWhite) << "a refused snapshot is replaced like a written one";
    EXPECT_EQ(colourOf(store.imageForUndo()), kRed);
    EXPECT_EQ(store.imageForUndo(), nullptr);

    store.removeAllImages();
    EXPECT_TRUE(std::filesystem::is_directory(ImageManger::cachesFolder()))
        << "the next board may write again";
    store.addImage(picture({2, 2}, UIColor::redColor()));
    store.addImage(picture({2, 2}, UIColor::greenColor()));
    EXPECT_EQ(colourOf(store.imageForUndo()), kRed);
}

// What stands in the folder's place was put there by someone: it is kept aside as it is, never
// deleted, and the next board gets a real folder.
TEST_F(ImageMangerTest, ALinkOrFileInTheFoldersPlaceIsKeptAsideAndAFolderMade) {
    using Type = std::filesystem::file_type;
    for (Type standing : {Type::symlink, Type::regular}) {
        SCOPED_TRACE(standing == Type::symlink ? "a link" : "a file");
        TemporaryDirectory elsewhere;
        // A picture by its extension, so a clean-up that followed the link and deleted pictures
        // would be noticed by its loss.
        std::ofstream(elsewhere.path() / "theirs.png") << "theirs";
        const std::filesystem::path folder = ImageManger::cachesFolder();
        std::filesystem::remove_all(folder);
        if (standing == Type::symlink) {
            std::filesystem::create_directory_symlink(elsewhere.path(), folder);
        } else {
            std::ofstream(folder) << "not a folder";
        }

        store.removeImagesOfClosedBoards();

        const std::filesystem::path aside = folder.string() + ".broken-1";
        // symlink_status looks at the entry itself. Plain status would follow the link and report
        // the directory it leads to, here and in the check of the new folder below.
        EXPECT_EQ(std::filesystem::symlink_status(aside).type(), standing) << "kept as it was";
        if (standing == Type::symlink) EXPECT_EQ(std::filesystem::read_symlink(aside), elsewhere.path());
        if (standing == Type::regular) EXPECT_EQ(readFile(aside), "not a folder");
        EXPECT_EQ(readFile(elsewhere.path() / "theirs.png"), "theirs");
        EXPECT_EQ(std::filesystem::symlink_status(folder).type(), Type::directory);
        store.addImage(picture({2, 2}, UIColor::redColor()));
        drain();
        EXPECT_TRUE(std::filesystem::exists(store.snapshotPath(store.imageIndex))) << "written there";
        // Frees the name for the second round, which expects .broken-1 again. For a link this
        // removes the link and not what it leads to.
        std::filesystem::remove(aside);
    }
}

TEST_F(ImageMangerTest, AnEarlierBoardsSnapshotsAreNeverRead) {
    store.addImage(picture({2, 2}, UIColor::redColor()));
    store.addImage(picture({2, 2}, UIColor::redColor()));
    drain();
    // The bytes are held in memory because the clearing below deletes the files; they are then put
    // back under their old names. Both are red, so a red undo later would betray that an earlier
    // board's file was read.
    std::map<std::filesystem::path, std::string> earlier;
    for (const auto& entry : std::filesystem::directory_iterator(ImageManger::cachesFolder()))
        if (entry.path().extension() == ".png") earlier[entry.path()] = *readFile(entry.path());
    ASSERT_EQ(earlier.size(), 2u);

    // A new board in a folder that kept the earlier one's files, as one that refuses changes
    // does, and that refuses this board's writes: a folder stands where each would be written.
    store.removeAllImages();
    for (const auto& [file, bytes] : earlier) ASSERT_TRUE(writeFileAtomically(file, bytes));
    // The paths are asked for after the clearing, so they are those of the new board. The inner
    // folder keeps the one in the way from being empty, so it cannot be removed or replaced as
    // simply as a file.
    for (int i = 0; i < 2; ++i)
        std::filesystem::create_directories(temporaryPathFor(store.snapshotPath(i)) / "in the way");
    store.addImage(picture({2, 2}, UIColor::greenColor()));
    store.addImage(picture({2, 2}, UIColor::blueColor()));
    EXPECT_EQ(colourOf(store.imageForUndo()), kGreen);
    EXPECT_EQ(store.imageForUndo(), nullptr);
}

// Stroke i's snapshot is a picture whose red is i, so every step back can be told apart.
TEST_F(ImageMangerTest, EveryStrokeUndoesBackToTheBlankPageHoweverLongTheDrawing) {
    // Below 256, so that each stroke has a red value of its own in one byte.
    const int strokes = 250;
    for (int i = 0; i < strokes; ++i) store.addImage(picture({2, 2}, UIColor::colorWithRGB255(i, 0, 0)));
    drain();
    for (int i = 0; i < strokes; ++i) ASSERT_TRUE(std::filesystem::exists(store.snapshotPath(i))) << i;

    for (int step = 1; step < strokes; ++step) {
        ASSERT_TRUE(store.canUndo()) << step;
        // After 250 strokes the index is 249: step 1 shows snapshot 248 and step 249 shows
        // snapshot 0. One more undo then leads to the blank page.
        ASSERT_EQ(colourOf(store.imageForUndo()),
                  (Pixel{static_cast<uint8_t>(strokes - 1 - step), 0, 0, 255}))
            << step;
    }
    ASSERT_TRUE(store.canUndo()) << "the first stroke is still on the page";
    EXPECT_EQ(store.imageForUndo(), nullptr) << "back to the blank page";
    EXPECT_FALSE(store.canUndo());
    EXPECT_EQ(store.imageIndex, -1);

    // A stroke after undoing all the way, then a fresh board, each undo back to their blank page.
    store.addImage(picture({2, 2}, UIColor::blueColor()));
    EXPECT_TRUE(store.canUndo());
    EXPECT_EQ(store.imageForUndo(), nullptr);
    store.addImage(picture({2, 2}, UIColor::redColor()));
    // Cleared with a stroke still on the page, so the next board's first undo must give its own
    // blank page and not this red picture.
    store.removeAllImages();
    EXPECT_FALSE(store.canUndo());
    store.addImage(picture({2, 2}, UIColor::redColor()));
    EXPECT_EQ(store.imageForUndo(), nullptr);
    EXPECT_FALSE(store.canUndo());
}

}  // namespace
