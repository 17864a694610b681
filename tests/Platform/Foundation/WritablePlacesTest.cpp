/*
 * Checks unwritablePlace, which is given folders, store files and settings files and answers with
 * the first one that cannot be written, as "path (reason)", or with an empty string. Folders still
 * to be made are created by the check itself, and some tests build on that. The table covers
 * layouts with a file or folder in the wrong place. The tests after it cover permissions, the
 * different treatment of store and settings files, and links or FIFOs put where the check would
 * open something.
 */
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Platform/Foundation/WritablePlaces.h"
#include "support/FileModes.h"
#include "support/HostileFiles.h"
#include "demo-school/TemporaryDirectory.h"

namespace {

// One layout of the root and the answer expected for it. The name also becomes part of the test's
// name, so it may hold only letters, digits and underscores.
struct PlacesCase {
    const char* name;
    // Lays out the root; the places checked are root/data, root/data/Library and the file
    // root/data/Library/Store.sqlite.
    void (*prepare)(const std::filesystem::path& root);
    // The place reported, relative to the root; empty when everything can be written.
    const char* unwritable;
    // The system's error text, which the answer carries in parentheses. Not used when unwritable
    // is empty.
    const char* reason;
};

// Found by GoogleTest through the argument's namespace, so it has to stay beside PlacesCase. A
// failure then shows the case's name instead of its raw bytes.
void PrintTo(const PlacesCase& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace

class WritablePlacesTest : public ::testing::TestWithParam<PlacesCase> {};

TEST_P(WritablePlacesTest, NamesTheFirstPlaceThatCannotBeWritten) {
    TemporaryDirectory root;
    GetParam().prepare(root.path());
    std::filesystem::path data = root.path() / "data";

    std::string place = unwritablePlace({data, data / "Library"}, {data / "Library" / "Store.sqlite"});

    std::string expected;
    // The first character of an empty string is its terminating zero, so this is true only where a
    // place is expected.
    if (*GetParam().unwritable)
        expected = (root.path() / GetParam().unwritable).string() + " (" + GetParam().reason + ")";
    EXPECT_EQ(place, expected);
    if (expected.empty()) {
        EXPECT_EQ(entriesNotOwnerOnly(data), std::vector<std::string>{}) << "made for the owner alone";
        size_t entries = 0;
        // Adds one for each name with the check file's prefix, at any depth under data.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
            entries += entry.path().filename().string().starts_with(".kavo-write-check");
        }
        EXPECT_EQ(entries, 0u) << "no probe left behind";
    }
}

// Where data is a file, data/Library cannot be made either, but the answer names data because it
// comes first in the list.
INSTANTIATE_TEST_SUITE_P(
    Places, WritablePlacesTest,
    ::testing::Values(
        PlacesCase{"Fresh", [](const std::filesystem::path&) {}, "", ""},
        PlacesCase{"DataIsAFile",
                   [](const std::filesystem::path& root) { std::ofstream(root / "data") << "x"; }, "data",
                   "Not a directory"},
        PlacesCase{"LibraryIsAFile",
                   [](const std::filesystem::path& root) {
                       std::filesystem::create_directory(root / "data");
                       std::ofstream(root / "data" / "Library") << "x";
                   },
                   "data/Library", "Not a directory"},
        // The store set-up moves a folder in the store's place aside; it does not stop a start.
        PlacesCase{"StoreIsAFolder",
                   [](const std::filesystem::path& root) {
                       // Parents come first because create_directory makes only one level.
                       for (const char* folder : {"data", "data/Library", "data/Library/Store.sqlite"}) {
                           std::filesystem::create_directory(root / folder);
                           // A new folder's mode depends on the umask and is often open to others.
                           // The test asks for owner-only entries wherever all is writable, so the
                           // layout has to meet that itself.
                           std::filesystem::permissions(root / folder, std::filesystem::perms::owner_all);
                       }
                   },
                   "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WritablePlacesPermissionTest, AReadOnlyFolderOrFileCannotBeWritten) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    TemporaryDirectory root;
    std::filesystem::path data = root.path() / "data";
    std::filesystem::create_directories(data / "Library");
    std::filesystem::path store = data / "Library" / "Store.sqlite";
    std::ofstream(store) << "x";

    std::filesystem::permissions(store, std::filesystem::perms(0400));
    EXPECT_EQ(unwritablePlace({data / "Library"}, {store}), store.string() + " (Permission denied)");

    // Mode 0500 lets the owner list and enter the folder but not create files in it. The store is
    // still read-only from the step above, so the answer also shows that folders are checked ahead
    // of files.
    std::filesystem::permissions(data / "Library", std::filesystem::perms(0500));
    EXPECT_EQ(unwritablePlace({data / "Library"}, {store}),
              (data / "Library").string() + " (Permission denied)");
    // Write permission is given back because files cannot be removed from a read-only folder when
    // the temporary directory is cleared.
    std::filesystem::permissions(data / "Library", std::filesystem::perms(0700));
}

TEST(WritablePlacesSettingsTest, ASettingsFileWithAFolderInItsPlaceCannotBeWritten) {
    TemporaryDirectory root;
    std::filesystem::path library = root.path() / "Library";
    std::filesystem::path keychain = library / "Keychain.json";
    // The Library folder does not exist yet. This call makes it, and writing keychain below
    // depends on that.
    EXPECT_EQ(unwritablePlace({library}, {}, {keychain}), "") << "a file still to be made is no obstacle";

    std::ofstream(keychain) << "{}";
    EXPECT_EQ(unwritablePlace({library}, {}, {keychain}), "");

    std::filesystem::remove(keychain);
    std::filesystem::create_directory(keychain);
    EXPECT_EQ(unwritablePlace({library}, {}, {keychain}), keychain.string() + " (Is a directory)");
    // The same folder at the same path, now passed as a store file, is no obstacle. Only the list
    // it is passed in differs.
    EXPECT_EQ(unwritablePlace({library}, {keychain}), "") << "a store's own file is moved aside by the store";
}

// A dangling link or a FIFO must not count as unwritable. No reader is attached to the FIFO here,
// so a check that opened it for writing in the ordinary way would hang the test.
TEST(WritablePlacesSettingsTest, ALinkOrFifoInASettingsFilesPlaceIsLeftToItsOwnerAndNeverOpened) {
    TemporaryDirectory root;
    const std::filesystem::path keychain = root.path() / "Library" / "Keychain.json";
    const std::filesystem::path outside = root.path() / "elsewhere" / "Keychain.json";
    for (Hostile kind : {Hostile::LinkToOutside, Hostile::DanglingLink, Hostile::Fifo}) {
        SCOPED_TRACE(nameOf(kind));
        placeHostile(keychain, kind, outside, "{}");
        EXPECT_EQ(unwritablePlace({keychain.parent_path()}, {}, {keychain}), "") << "the start was refused";
    }
}

// Whoever knows the app's process id can guess the name of its check file in a folder.
TEST(WritablePlacesProbeTest, WhatStandsWhereTheCheckFileGoesIsNeitherWrittenThroughNorWaitedOn) {
    TemporaryDirectory root;
    const std::filesystem::path folder = root.path() / "data";
    const std::filesystem::path outside = root.path() / "victim.txt";
    // The names the check could use in this process, with and without the .tmp ending. Both are
    // taken before it runs.
    const std::vector<std::filesystem::path> guessed = {
        folder / (".kavo-write-check." + std::to_string(::getpid())),
        folder / (".kavo-write-check." + std::to_string(::getpid()) + ".tmp")};
    for (Hostile kind : {Hostile::LinkToOutside, Hostile::Fifo}) {
        SCOPED_TRACE(nameOf(kind));
        std::vector<int> readers;
        for (const auto& place : guessed) {
            placeHostile(place, kind, outside, "victim");
            // A reader on the FIFO, so that a check that opens it goes ahead instead of hanging.
            if (kind == Hostile::Fifo) readers.push_back(::open(place.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        }

        // With both names taken, the folder must still be found writable.
        EXPECT_EQ(unwritablePlace({folder}, {}), "");

        EXPECT_EQ(bytesOf(outside), "victim") << "written through the link";
        for (int reader : readers) {
            char byte = 0;
            // With nothing written, read gives 0 when no writer has the FIFO open, or -1 when one
            // has. A result of 1 would mean a byte had arrived.
            EXPECT_LE(::read(reader, &byte, 1), 0) << "written into the FIFO";
            ::close(reader);
        }
    }
}
