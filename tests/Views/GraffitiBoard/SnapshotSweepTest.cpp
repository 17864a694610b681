#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BoardFixture.h"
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
