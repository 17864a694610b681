#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "Views/GraffitiBoard/SnapshotFiles.h"
#include "support/ChildProcess.h"

using namespace std::chrono_literals;

namespace {

// Boards of other processes on the same data: "OPEN" is open in a process that holds its lock,
// "ENDED" was open in a process that has ended, "C0FFEE" and "0.png" are left without a lock.
class SnapshotSweepTest : public BoardTest {
protected:
    ImageManger& store = ImageManger::sharedImageManger();

    std::filesystem::path folder() const { return ImageManger::cachesFolder(); }

    // A process that locks the board's lock file as an open board does, and holds it while it
    // runs when `stays` is set.
    std::unique_ptr<ChildProcess> lockHolder(const std::string& board, bool stays) {
        std::string script = "exec 9>>\"$0\" && flock -x 9 && echo locked";
        if (stays) script += " && exec sleep 600";
        auto holder = std::make_unique<ChildProcess>(
            "/bin/sh", std::vector<std::string>{"-c", script, (folder() / (board + ".lock")).string()});
        EXPECT_EQ(holder->readLine(10s), "locked");
        return holder;
    }

    void write(const std::string& name) { std::ofstream(folder() / name) << "snapshot"; }

    // This board with three strokes on disk, "OPEN" held by `openElsewhere`, "ENDED" after its process.
    void layOut() {
        for (int i = 0; i < 3; ++i) store.addImage(picture({2, 2}, UIColor::redColor()));
        store.imageIOQueue().sync([] {});
        openElsewhere = lockHolder("OPEN", true);
        lockHolder("ENDED", false)->finish(10s);
        for (const char* name :
             {"OPEN-0.png", "OPEN-1.png", "ENDED-0.png", "ENDED-1.png.4242.tmp", "C0FFEE-0.png", "0.png"})
            write(name);
    }

    std::vector<std::string> thisBoardsFiles() const {
        std::vector<std::string> files;
        for (int i = 0; i < 3; ++i) files.push_back(store.snapshotPath(i).filename().string());
        return files;
    }

    std::unique_ptr<ChildProcess> openElsewhere;
};

struct SweepExpectation {
    const char* file;
    bool kept;
};

const SweepExpectation kAfterSweep[] = {
    {"OPEN-0.png", true},
    {"OPEN-1.png", true},
    {"OPEN.lock", true},
    {"ENDED-0.png", false},
    {"ENDED-1.png.4242.tmp", false},
    {"ENDED.lock", false},
    {"C0FFEE-0.png", false},
    {"0.png", false},
};

TEST_F(SnapshotSweepTest, ASweepRemovesOnlyTheFilesOfBoardsNoProcessHoldsOpen) {
    layOut();
    store.removeImagesOfClosedBoards();
    for (const auto& [file, kept] : kAfterSweep)
        EXPECT_EQ(std::filesystem::exists(folder() / file), kept) << file;
    for (const auto& file : thisBoardsFiles()) EXPECT_TRUE(std::filesystem::exists(folder() / file)) << file;

    // This board closes and the next opens: the board open elsewhere keeps its snapshots.
    store.removeAllImages();
    for (const auto& file : thisBoardsFiles()) EXPECT_FALSE(std::filesystem::exists(folder() / file)) << file;
    EXPECT_TRUE(std::filesystem::exists(folder() / "OPEN-1.png"));

    openElsewhere.reset();
    store.removeImagesOfClosedBoards();
    EXPECT_TRUE(std::filesystem::is_empty(folder())) << "its process has ended";
}

// Whatever links stand in the folder, its place or a folder above it, the sweep removes the links
// and never what they name.
TEST_F(SnapshotSweepTest, ASweepRemovesNothingALinkNames) {
    TemporaryDirectory outside;
    const std::vector<std::filesystem::path> outsideFiles = {
        outside.path() / "victim.png", outside.path() / "C0FFEE-1.png", outside.path() / "LINKED.lock",
        outside.path() / "ImageCaches" / "0.png", outside.path() / "ImageCaches" / "ENDED-0.png"};
    for (const auto& file : outsideFiles) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "theirs";
    }
    store.removeImagesOfClosedBoards();
    struct Link {
        std::filesystem::path at;
        std::filesystem::path to;
    };
    const Link links[] = {
        {folder() / "junk", outside.path()},
        {folder() / "tree" / "inner" / "away", outside.path()},
        {folder() / "C0FFEE-1.png", outside.path() / "C0FFEE-1.png"},
        {folder() / "LINKED-0.png", outside.path() / "victim.png"},
        {folder() / "LINKED.lock", outside.path() / "LINKED.lock"},
    };
    for (const Link& link : links) {
        std::filesystem::create_directories(link.at.parent_path());
        std::filesystem::create_symlink(link.to, link.at);
    }

    store.removeImagesOfClosedBoards();

    for (const Link& link : links) EXPECT_FALSE(std::filesystem::is_symlink(link.at)) << link.at;
    EXPECT_FALSE(std::filesystem::exists(folder() / "tree"));

    // A folder above the snapshots' swapped for a link after the board made its folders: nothing
    // below it is the data folder's.
    const std::filesystem::path caches = folder().parent_path();
    std::filesystem::rename(caches, directory.path() / "Caches.moved");
    std::filesystem::create_directory_symlink(outside.path(), caches);
    removeFilesOfClosedBoards(SnapshotFolder{directory.path(), caches / "ImageCaches"});
    removeSnapshotFiles(SnapshotFolder{directory.path(), caches / "ImageCaches"}, "ENDED");

    for (const auto& file : outsideFiles) EXPECT_TRUE(std::filesystem::exists(file)) << file;
}

TEST_F(SnapshotSweepTest, AnotherProcessStartingWhileABoardIsOpenLeavesItsSnapshots) {
    layOut();
    ChildProcess launch("/bin/sh", {"-c", "exec \"$0\" \"$@\" 2>&1", KAVO_PROGRAM, "--bundle",
                                    KAVO_SOURCE_DIR "/Resources", "--data", directory.path().string()});
    ASSERT_EQ(launch.finish(60s), 0) << launch.output();

    for (const auto& [file, kept] : kAfterSweep)
        EXPECT_EQ(std::filesystem::exists(folder() / file), kept) << file;
    for (const auto& file : thisBoardsFiles()) EXPECT_TRUE(std::filesystem::exists(folder() / file)) << file;
}

}  // namespace
