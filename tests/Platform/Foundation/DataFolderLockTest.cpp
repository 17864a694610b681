/*
 * Checks how a claim on a data folder behaves when the folder is reached by several spellings and
 * when something unexpected stands at the lock file's name. A claim lasts as long as the object
 * returned by claim, so the tests steer holding and releasing by scope alone. Both work in a
 * temporary directory of their own.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Platform/Foundation/DataFolderLock.h"
#include "support/HostileFiles.h"
#include "demo-school/TemporaryDirectory.h"

TEST(DataFolderLockTest, AFolderIsHeldByOneClaimAtATimeHoweverItIsSpelt) {
    TemporaryDirectory directory;
    const std::filesystem::path folder = directory.path() / "data";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directory_symlink(folder, directory.path() / "link");
    {
        DataFolderLock first = DataFolderLock::claim(folder);
        ASSERT_EQ(first.state(), DataFolderLock::State::Held);
        // Three routes to one folder: its plain path, a link to it, and a path through "..". A
        // lock that compared path texts would let the last two in.
        for (const std::filesystem::path& spelt : {folder, directory.path() / "link", folder / ".." / "data"}) {
            SCOPED_TRACE(spelt);
            EXPECT_EQ(DataFolderLock::claim(spelt).state(), DataFolderLock::State::InUse);
        }
    }
    EXPECT_EQ(DataFolderLock::claim(folder).state(), DataFolderLock::State::Held) << "kept past its holder";
}

TEST(DataFolderLockTest, ALinkOrFifoWhereTheLockGoesIsMovedAsideNeverFollowedOrWaitedOn) {
    TemporaryDirectory directory;
    const std::filesystem::path folder = directory.path() / "data";
    const std::filesystem::path lockFile = folder / "kavo.lock";
    const std::filesystem::path outside = directory.path() / "outside" / "victim.txt";
    int n = 0;
    for (Hostile kind : {Hostile::LinkToOutside, Hostile::DanglingLink, Hostile::Fifo}) {
        SCOPED_TRACE(nameOf(kind));
        placeHostile(lockFile, kind, outside, "victim");
        // Read before the claim, without following links, so the moved entry can be compared with
        // what was placed.
        const auto type = std::filesystem::symlink_status(lockFile).type();

        DataFolderLock lock = DataFolderLock::claim(folder);

        EXPECT_EQ(lock.state(), DataFolderLock::State::Held);
        // Entries moved in earlier rounds stay in the folder, so the expected number grows by one
        // a round: 1, 2, 3.
        EXPECT_EQ(std::filesystem::symlink_status(brokenAside(lockFile, ++n)).type(), type);
        EXPECT_EQ(std::filesystem::symlink_status(lockFile).type(), std::filesystem::file_type::regular);
    }
    EXPECT_EQ(bytesOf(outside), "victim");
    EXPECT_FALSE(std::filesystem::exists(outside.parent_path() / "nothing-here"));
}
