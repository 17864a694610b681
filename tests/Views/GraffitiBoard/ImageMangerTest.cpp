#include <gtest/gtest.h>

#include <filesystem>

#include "BoardFixture.h"
#include "support/Pixels.h"

namespace {

class ImageMangerTest : public BoardTest {
protected:
    ImageManger& store = ImageManger::sharedImageManger();

    static Pixel colourOf(const UIImagePtr& image) {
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
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::filesystem::exists(ImageManger::snapshotPath(i))) << i;
    EXPECT_EQ(ImageManger::snapshotPath(1).filename(), "1.png");
    EXPECT_EQ(ImageManger::snapshotPath(1).parent_path().filename(), "ImageCaches");

    EXPECT_EQ(colourOf(store.imageForUndo()), kGreen);
    EXPECT_EQ(store.imageIndex, 1);
    EXPECT_EQ(colourOf(store.imageForUndo()), kRed);
    EXPECT_EQ(store.imageIndex, 0);
    EXPECT_TRUE(store.canUndo());
    EXPECT_EQ(store.imageForUndo(), nullptr) << "before the first stroke the page was blank";
    EXPECT_EQ(store.imageIndex, -1);
    EXPECT_FALSE(store.canUndo());
    EXPECT_EQ(store.imageForUndo(), nullptr);
    EXPECT_EQ(store.imageIndex, -1);
}

TEST_F(ImageMangerTest, AStrokeAfterAnUndoOverwritesTheUndoneSnapshot) {
    store.addImage(picture({2, 2}, UIColor::redColor()));
    store.addImage(picture({2, 2}, UIColor::greenColor()));
    EXPECT_EQ(colourOf(store.imageForUndo()), kRed);
    store.addImage(picture({2, 2}, UIColor::blueColor()));
    EXPECT_EQ(store.imageIndex, 1);
    store.addImage(picture({2, 2}, UIColor::whiteColor()));
    EXPECT_EQ(colourOf(store.imageForUndo()), kBlue) << "1.png holds the newer stroke";
}

TEST_F(ImageMangerTest, ClearingRightAfterAStrokeWaitsForItsWriteAndLeavesNoFile) {
    // Big enough that encoding it is still under way when the clearing is asked for.
    store.addImage(picture({1200, 1200}, UIColor::redColor()));
    store.removeAllImages();
    EXPECT_EQ(store.imageIndex, -1);
    EXPECT_TRUE(std::filesystem::is_directory(ImageManger::cachesFolder()));
    EXPECT_TRUE(std::filesystem::is_empty(ImageManger::cachesFolder()));
    EXPECT_EQ(store.imageForUndo(), nullptr);
}

TEST_F(ImageMangerTest, AnUnreadableSnapshotUndoesToABlankLayer) {
    store.addImage(picture({2, 2}, UIColor::redColor()));
    store.addImage(picture({2, 2}, UIColor::greenColor()));
    drain();
    std::filesystem::remove(ImageManger::snapshotPath(0));
    EXPECT_EQ(store.imageForUndo(), nullptr);
    EXPECT_EQ(store.imageIndex, 0);
    EXPECT_TRUE(store.canUndo());
}

// Stroke i's snapshot is a picture whose red is i, so every step back can be told apart.
TEST_F(ImageMangerTest, EveryStrokeUndoesBackToTheBlankPageHoweverLongTheDrawing) {
    const int strokes = 250;
    for (int i = 0; i < strokes; ++i) store.addImage(picture({2, 2}, UIColor::colorWithRGB255(i, 0, 0)));
    drain();
    for (int i = 0; i < strokes; ++i) ASSERT_TRUE(std::filesystem::exists(ImageManger::snapshotPath(i))) << i;

    for (int step = 1; step < strokes; ++step) {
        ASSERT_TRUE(store.canUndo()) << step;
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
    store.removeAllImages();
    EXPECT_FALSE(store.canUndo());
    store.addImage(picture({2, 2}, UIColor::redColor()));
    EXPECT_EQ(store.imageForUndo(), nullptr);
    EXPECT_FALSE(store.canUndo());
}

}  // namespace
