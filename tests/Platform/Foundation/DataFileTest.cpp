/*
 * Checks that reading, writing, renaming and locking below the data root stay below it, even where
 * a link, a pipe or a folder stands in the expected place. The tests build such a layout in a
 * temporary directory, run one operation, and then look both at the data folder and at a folder
 * outside it that must not have changed. Some swap a folder for a link halfway through an
 * operation, using pause hooks that the file code calls. The data root, the log sink and these
 * hooks are process-wide, so they are set for each test and the sink and hooks are cleared again.
 */
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Foundation/DataFile.h"
#include "Platform/Foundation/DataFolderLock.h"
#include "Platform/Foundation/DirectoryWalk.h"
#include "Platform/Foundation/FileIO.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RegularFileRead.h"
#include "demo-school/TemporaryDirectory.h"
#include "support/FileModes.h"
#include "support/HostileFiles.h"

namespace {

// Gives each test its own data root and a place beside it that counts as outside. Both paths are
// built from the temporary directory, so that member has to be declared first. The root is only
// named here, not created, which lets a test put a link in its place.
class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileLocations::setDataRoot(root);
        // Discards log lines while a test runs; TearDown sets an empty sink again, so later tests
        // do not inherit this one.
        setLogSink([](const std::string&) {});
    }
    void TearDown() override { setLogSink({}); }

    TemporaryDirectory directory;
    std::filesystem::path root = directory.path() / "data";
    std::filesystem::path outside = directory.path() / "outside" / "secret.json";
};

}  // namespace

TEST_F(DataFileTest, OnlyARegularFileWithinItsSizeIsReadAndNothingElseIsFollowedOrWaitedOn) {
    const std::filesystem::path file = root / "Library" / "kept.json";
    const struct Case {
        Hostile kind;
        DataFileState state;
    } cases[] = {
        {Hostile::LinkToOutside, DataFileState::Damaged},
        {Hostile::DanglingLink, DataFileState::Damaged},
        {Hostile::Fifo, DataFileState::Damaged},
        // Left alone, as a file that cannot be used now.
        {Hostile::Folder, DataFileState::CannotRead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(nameOf(c.kind));
        placeHostile(file, c.kind, outside, "outside");
        DataFileContents read = readDataFile(file, 1024);
        EXPECT_EQ(read.state, c.state);
        // The bytes stay empty for the link too, although the file it leads to has contents.
        EXPECT_EQ(read.bytes, "");
    }

    // The last case left a folder in the file's place, so it is cleared before the plain file is
    // written.
    std::filesystem::remove_all(file);
    EXPECT_EQ(readDataFile(file, 1024).state, DataFileState::Missing);
    std::ofstream(file, std::ios::binary) << "12345";
    // The limit is inclusive: five bytes pass with a limit of 5, and with 4 the file counts as
    // damaged and is not cut short.
    EXPECT_EQ(readDataFile(file, 5).bytes, "12345");
    EXPECT_EQ(readDataFile(file, 5).state, DataFileState::Read);
    EXPECT_EQ(readDataFile(file, 4).state, DataFileState::Damaged) << "larger than allowed";
}

TEST_F(DataFileTest, AWriteReplacesALinkInTheFilesPlaceAndNeverWritesThroughIt) {
    const std::filesystem::path file = root / "Library" / "kept.json";
    for (Hostile kind : {Hostile::LinkToOutside, Hostile::DanglingLink}) {
        SCOPED_TRACE(nameOf(kind));
        placeHostile(file, kind, outside, "outside");
        // A link where the temporary file goes is not written through either.
        placeHostile(temporaryPathFor(file), kind, outside, "outside");

        EXPECT_TRUE(writeFileAtomically(file, "mine"));
        EXPECT_EQ(readDataFile(file, 1024).bytes, "mine");
        // Opening a dangling link for creation would make the file it names, so it is absence that
        // is checked here, not contents.
        EXPECT_FALSE(std::filesystem::exists(outside.parent_path() / "nothing-here"));
        if (kind == Hostile::LinkToOutside) {
            EXPECT_EQ(bytesOf(outside), "outside");
        }
        // Clears the temporary file's place for the next kind of link. Removing a path that is not
        // there is no error.
        std::filesystem::remove(temporaryPathFor(file));
    }
}

TEST_F(DataFileTest, ALinkInAFoldersPlaceBelowTheDataRootIsMovedAsideAndARealFolderMade) {
    const std::filesystem::path outsideFolder = directory.path() / "outside";
    std::filesystem::create_directories(outsideFolder);
    std::filesystem::create_directories(root / "Library");
    std::filesystem::create_directory_symlink(outsideFolder, root / "Library" / "Caches");

    std::filesystem::path images = FileLocations::cachesDirectory() / "ChatImages";
    std::error_code error;
    ASSERT_TRUE(makeDataDirectory(images, error)) << error.message();
    // symlink_status looks at the entry itself. A plain status would follow the link and report a
    // folder in both cases.
    EXPECT_EQ(std::filesystem::symlink_status(root / "Library" / "Caches").type(),
              std::filesystem::file_type::directory);
    EXPECT_EQ(std::filesystem::symlink_status(root / "Library" / "Caches.broken-1").type(),
              std::filesystem::file_type::symlink)
        << "kept as it was, for a person to look at";
    EXPECT_FALSE(std::filesystem::exists(outsideFolder / "ChatImages")) << "nothing made outside";

    // A plain file in a folder's place is no folder, and stays.
    std::ofstream(root / "Documents") << "x";
    // Only links are moved aside. A regular file may hold someone's data, so making the folder
    // fails and the file keeps its contents.
    EXPECT_FALSE(makeDataDirectory(root / "Documents" / "copies", error));
    EXPECT_EQ(bytesOf(root / "Documents"), "x");
}

// The rule against links starts below the root. The root itself is followed and stays a link, so
// the data may be kept on another disk, for instance.
TEST_F(DataFileTest, TheDataRootItselfMayBeALinkAPersonChose) {
    const std::filesystem::path real = directory.path() / "real";
    std::filesystem::create_directories(real);
    std::filesystem::create_directory_symlink(real, root);

    FileLocations::cachesDirectory();
    EXPECT_TRUE(std::filesystem::is_directory(real / "Library" / "Caches"));
    EXPECT_EQ(std::filesystem::symlink_status(root).type(), std::filesystem::file_type::symlink);
}

TEST_F(DataFileTest, ALinkBelowTheDataRootIsMovedAsideHoweverTheRootWasSpelt) {
    const std::filesystem::path cwd = std::filesystem::current_path();
    std::filesystem::create_directories(root);
    std::filesystem::create_directory_symlink(directory.path(), directory.path() / "via");
    // Six spellings of one and the same folder. Whether a path lies below the root must not depend
    // on comparing it with the text the root was given as, or a link below it would go unnoticed
    // for some of them.
    const struct Case {
        const char* name;
        std::filesystem::path spelt;
    } cases[] = {
        {"absolute", root},
        {"relative", std::filesystem::relative(root, cwd)},
        {"relative from here", std::filesystem::path(".") / std::filesystem::relative(root, cwd)},
        {"with a step back", root / ".." / "data"},
        {"with a slash at the end", root.string() + "/"},
        {"through a link", directory.path() / "via" / "data"},
    };
    const std::filesystem::path outsideFolder = directory.path() / "outside-chat";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also removes the Chat.broken-1 of the round before, so the number starts at 1 again. A
        // link met on the way is deleted itself, and the folder it leads to stays.
        std::filesystem::remove_all(root / "Library");
        std::filesystem::create_directories(outsideFolder);
        std::filesystem::create_directories(root / "Library");
        std::filesystem::create_directory_symlink(outsideFolder, root / "Library" / "Chat");
        FileLocations::setDataRoot(c.spelt);

        const std::filesystem::path chat = FileLocations::libraryDirectory() / "Chat";
        EXPECT_TRUE(isWithinDataFolder(chat / "user.json"));
        std::error_code error;
        ASSERT_TRUE(makeDataDirectory(chat, error)) << error.message();

        // Looked up through the plain root, not the spelling under test, to show that the change
        // was made in the real folder.
        EXPECT_EQ(std::filesystem::symlink_status(root / "Library" / "Chat").type(),
                  std::filesystem::file_type::directory);
        EXPECT_EQ(std::filesystem::symlink_status(root / "Library" / "Chat.broken-1").type(),
                  std::filesystem::file_type::symlink);
    }
}

TEST_F(DataFileTest, AFileInAFolderThatIsALinkIsNotReadThroughIt) {
    const std::filesystem::path outsideFolder = directory.path() / "outside-chat";
    std::filesystem::create_directories(outsideFolder);
    std::ofstream(outsideFolder / "user.json") << R"({"userId": "someone else"})";
    std::filesystem::create_directories(root / "Library");
    std::filesystem::create_directory_symlink(outsideFolder, root / "Library" / "Chat");
    const std::filesystem::path file = root / "Library" / "Chat" / "user.json";

    // The file counts as missing, not damaged: the search for it stops at the linked folder, so
    // nothing is known of a file behind it.
    EXPECT_EQ(readDataFile(file, 1024).state, DataFileState::Missing);
    EXPECT_EQ(readRegularFile(file, 1024), std::nullopt);

    std::error_code error;
    // Making the folder moves the link aside, and so the write that follows has a real folder to
    // land in. Without this step the write would be refused.
    ASSERT_TRUE(makeDataDirectory(file.parent_path(), error)) << error.message();
    ASSERT_TRUE(writeFileAtomically(file, "{}"));
    EXPECT_EQ(readDataFile(file, 1024).bytes, "{}");
    EXPECT_EQ(bytesOf(outsideFolder / "user.json"), R"({"userId": "someone else"})");
}

// A folder below the data root swapped for a link, before a write or while it is under way: the
// write never lands where the link leads, and one under way ends in the folder it began in.
TEST_F(DataFileTest, AWriteNeverFollowsAFolderSwappedForALink) {
    const std::filesystem::path folder = root / "Library" / "Chat";
    const std::filesystem::path parked = root / "Library" / "Chat.parked";
    const std::filesystem::path outsideFolder = directory.path() / "outside-chat";
    const std::filesystem::path file = folder / "user.json";
    // Renames the real folder and does not delete it, so that an operation still holding it has
    // somewhere to finish and the result can be found under the parked name.
    auto swap = [&] {
        std::filesystem::rename(folder, parked);
        std::filesystem::create_directory_symlink(outsideFolder, folder);
    };
    for (bool midway : {false, true}) {
        SCOPED_TRACE(midway ? "while the write is under way" : "before the write");
        std::filesystem::remove_all(directory.path() / "outside-chat");
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(outsideFolder);
        std::ofstream(outsideFolder / "user.json") << "theirs";
        std::filesystem::create_directories(folder);
        if (midway) {
            // The hook runs inside the write, once its folder is already held. It takes itself out
            // first, so the swap happens once; a second rename would fail.
            setAtomicWritePauseForTesting([&](const std::filesystem::path&) {
                setAtomicWritePauseForTesting(nullptr);
                swap();
            });
        } else {
            swap();
        }

        bool written = writeFileAtomically(file, "mine");
        setAtomicWritePauseForTesting(nullptr);

        // With the link in place beforehand the write is refused. Swapped midway, it succeeds, and
        // the file is found in the parked folder.
        EXPECT_EQ(written, midway);
        EXPECT_EQ(bytesOf(outsideFolder / "user.json"), "theirs");
        // A count of one also rules out a temporary file left behind outside.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outsideFolder), {}), 1);
        if (midway) EXPECT_EQ(bytesOf(parked / "user.json"), "mine");
    }
}

// Moving a damaged file aside renames in the folder below the data root, never in one a link in
// that folder's place leads to.
TEST_F(DataFileTest, NothingIsMovedAsideThroughAFolderSwappedForALink) {
    const std::filesystem::path outsideFolder = directory.path() / "outside-chat";
    std::filesystem::create_directories(outsideFolder);
    std::ofstream(outsideFolder / "user.json") << "theirs";
    std::filesystem::create_directories(root / "Library");
    std::filesystem::create_directory_symlink(outsideFolder, root / "Library" / "Chat");

    // An empty path says that nothing was moved.
    EXPECT_EQ(moveFileAside(root / "Library" / "Chat" / "user.json"), std::filesystem::path());

    EXPECT_EQ(bytesOf(outsideFolder / "user.json"), "theirs");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outsideFolder), {}), 1);
}

namespace {

// The names in `folder`, sorted.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    // A directory is listed in no particular order, so sorting is what makes the result comparable
    // with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// Each kind of change below the data root, in a folder that is a link to one outside: put there
// before the change, or swapped in once the change holds the folder. Nothing outside changes, and
// a change under way is made in the folder it holds.
TEST_F(DataFileTest, NoKindOfChangeReachesWhereAFolderThatIsALinkLeads) {
    const std::filesystem::path folder = root / "Library" / "Chat";
    const std::filesystem::path parked = root / "Library" / "Chat.parked";
    const std::filesystem::path outsideFolder = directory.path() / "outside-chat";
    const std::filesystem::path file = folder / "user.json";
    // The change is kept as a function because it must run after the folders are laid out and the
    // hook is set. The check is given the folder to look in, since by then the held folder goes by
    // its parked name.
    struct Case {
        const char* kind;
        std::function<void()> change;
        // Whether the change is found made in the folder it held.
        std::function<bool(const std::filesystem::path& held)> made;
    };
    const Case cases[] = {
        {"making a folder",
         [&] {
             std::error_code error;
             (void)makeDataDirectory(folder / "Pictures", error);
         },
         [](const auto& held) { return std::filesystem::is_directory(held / "Pictures"); }},
        {"opening for writing",
         [&] {
             // A negative descriptor means the open was refused, as may happen with the link
             // already in place, and then there is nothing to close.
             int fd = openDataFile(folder / "new.json", O_WRONLY | O_CREAT);
             if (fd >= 0) ::close(fd);
         },
         [](const auto& held) { return std::filesystem::exists(held / "new.json"); }},
        {"locking", [&] { DataFolderLock::claim(folder); },
         [](const auto& held) { return std::filesystem::exists(held / "kavo.lock"); }},
        {"removing", [&] { removeDataFile(file); },
         [](const auto& held) { return !std::filesystem::exists(held / "user.json"); }},
        {"renaming", [&] { moveFileAside(file); },
         [](const auto& held) { return std::filesystem::exists(brokenAside(held / "user.json", 1)); }},
        {"giving to the owner alone", [&] { restrictToOwner(file); },
         [](const auto& held) { return permissionsOf(held / "user.json") == 0600; }},
    };
    for (bool whileHeld : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.kind) + (whileHeld ? ", swapped while held" : ", a link before"));
            // Every round starts from nothing, as the round before left a link in the folder's
            // place and the real folder parked. Removing the root takes both away without touching
            // the folder outside.
            std::filesystem::remove_all(root);
            std::filesystem::remove_all(outsideFolder);
            std::filesystem::create_directories(folder);
            std::filesystem::create_directories(outsideFolder);
            // The same name exists on both sides with different bytes, so a change that went
            // astray would show. The mode is set outright, whatever the umask, because one case
            // narrows it to 0600 and the outer file must keep 0644.
            for (const auto& [at, bytes] :
                 {std::pair{file, "mine"}, std::pair{outsideFolder / "user.json", "theirs"}}) {
                std::ofstream(at) << bytes;
                std::filesystem::permissions(at, std::filesystem::perms(0644));
            }
            auto swap = [&] {
                std::filesystem::rename(folder, parked);
                std::filesystem::create_directory_symlink(outsideFolder, folder);
            };
            if (whileHeld) {
                setFolderOpenedPauseForTesting([&](std::string_view name) {
                    // The hook is called with the name of a folder just opened. Acting on an
                    // earlier one, such as Library, would put the link there before Chat is held,
                    // which is the other half of the test.
                    if (name != "Chat") return;
                    setFolderOpenedPauseForTesting(nullptr);
                    swap();
                });
            } else {
                swap();
            }

            c.change();
            // Clears the hook in case it never fired. It refers to locals of this round, so it
            // must not outlive them.
            setFolderOpenedPauseForTesting(nullptr);

            EXPECT_EQ(namesIn(outsideFolder), std::vector<std::string>{"user.json"});
            EXPECT_EQ(bytesOf(outsideFolder / "user.json"), "theirs");
            EXPECT_EQ(permissionsOf(outsideFolder / "user.json"), 0644u);
            // Checked only for a swap under way. With the link there from the start, a change may
            // be refused or may first put a real folder in the link's place, so just the outside
            // is compared.
            if (whileHeld) EXPECT_TRUE(c.made(parked));
        }
    }
}
