/*
 * Checks walking, listing, descending into and removing folders through open folder handles, with
 * links placed where a path-based walk would be led astray. Folders are told apart by inode rather
 * than by name, since the tests rename them and put links in their place. What lies outside the
 * walked tree is given files of the same names, so that straying there would show as a missing
 * file or a visited inode.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "Platform/Foundation/DataFile.h"
#include "Platform/Foundation/DirectoryWalk.h"
#include "demo-school/TemporaryDirectory.h"

namespace {

void touchWalked(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

// Gives the inode of the entry itself, a link's own rather than its target's, or 0 when there is
// none.
ino_t walkedInode(const std::filesystem::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// Asks the open descriptor, so the answer stays that of the opened folder even after its name has
// been given to something else.
ino_t walkedInode(const OpenFolder& folder) {
    struct stat status {};
    return ::fstat(folder.descriptor(), &status) == 0 ? status.st_ino : 0;
}

// Folders get a trailing slash so that name and kind are compared in one go; sorting is needed
// because a directory has no fixed order.
std::vector<std::string> listedNames(const std::vector<FolderEntry>& entries) {
    std::vector<std::string> names;
    for (const FolderEntry& entry : entries) names.push_back(entry.name + (entry.isFolder ? "/" : ""));
    std::sort(names.begin(), names.end());
    return names;
}

// Also true for a link whose target is gone, which a plain exists would report as missing.
bool existsUnfollowed(const std::filesystem::path& path) {
    return std::filesystem::exists(std::filesystem::symlink_status(path));
}

}  // namespace

// Whenever a folder of the walk is swapped for a link to a folder outside, nothing outside is
// visited or removed; a folder swapped once open is still walked where it went.
TEST(DirectoryWalkTest, AFolderSwappedForALinkAtAnyMomentLeadsTheWalkNowhereOutside) {
    enum class Swap { BeforeTheWalk, AfterItsParentListedIt, AfterItWasOpened };
    struct Case {
        const char* name;
        Swap moment;
        // Whether the moved folder's files are expected to be removed at the place it was moved
        // to.
        bool walkedWhereItWent;
    };
    const Case cases[] = {
        {"before the walk", Swap::BeforeTheWalk, false},
        {"between its parent's listing and its opening", Swap::AfterItsParentListedIt, false},
        {"once it was open", Swap::AfterItWasOpened, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryDirectory top;
        TemporaryDirectory outside;
        // The real folder is moved out of the top directory altogether, so after the swap the walk
        // can reach it just through a handle it already has.
        TemporaryDirectory parking;
        const std::filesystem::path folder = top.path() / "a";
        const std::filesystem::path parked = parking.path() / "a";
        for (const auto& file : {folder / "victim", folder / "b" / "victim", outside.path() / "victim",
                                 outside.path() / "b" / "victim", top.path() / "victim"})
            touchWalked(file);
        // Inodes are taken before anything is swapped; afterwards the name "a" belongs to the link
        // and would give the wrong number.
        const std::set<ino_t> outsideFolders = {walkedInode(outside.path()),
                                                walkedInode(outside.path() / "b")};
        const ino_t topInode = walkedInode(top.path());
        const ino_t folderInode = walkedInode(folder);
        // The folder is moved first because the link needs its name to be free.
        auto swap = [&] {
            std::filesystem::rename(folder, parked);
            std::filesystem::create_directory_symlink(outside.path(), folder);
        };
        if (c.moment == Swap::BeforeTheWalk) swap();

        std::set<ino_t> visited;
        // A depth of 4 is more than the two levels below the top need, so the limit cannot be what
        // keeps the walk from a folder.
        walkFolders(openDataFolder(top.path()), 4,
                    [&](const OpenFolder& at, const std::vector<FolderEntry>& entries) {
                        const ino_t inode = walkedInode(at);
                        visited.insert(inode);
                        // The visitor runs after a folder is listed and before those below it are
                        // opened. Swapping during the visit to the top therefore leaves "a" listed
                        // as a folder but a link by the time it is opened. Swapping during the
                        // visit to "a" itself leaves its handle on the moved folder, and both the
                        // removal below and the step into "b" go through that handle.
                        if ((c.moment == Swap::AfterItsParentListedIt && inode == topInode) ||
                            (c.moment == Swap::AfterItWasOpened && inode == folderInode))
                            swap();
                        for (const FolderEntry& entry : entries)
                            if (entry.name == "victim") at.removeFile(entry.name);
                    });

        for (ino_t inode : outsideFolders) EXPECT_EQ(visited.count(inode), 0u) << "visited outside";
        EXPECT_TRUE(existsUnfollowed(outside.path() / "victim"));
        EXPECT_TRUE(existsUnfollowed(outside.path() / "b" / "victim"));
        EXPECT_FALSE(existsUnfollowed(top.path() / "victim"));
        // Once open, "a" is emptied where it now lies; in the other two cases its files are
        // untouched.
        EXPECT_EQ(existsUnfollowed(parked / "victim"), !c.walkedWhereItWent);
        EXPECT_EQ(existsUnfollowed(parked / "b" / "victim"), !c.walkedWhereItWent);
        EXPECT_TRUE(std::filesystem::is_symlink(folder)) << "a link is removed only when asked for";
    }
}

TEST(DirectoryWalkTest, TheWalkStopsAtTheDepthAskedFor) {
    TemporaryDirectory top;
    std::filesystem::create_directories(top.path() / "1" / "2" / "3");
    // Each level holds a single folder, so visits equal levels: depth 0 visits the top alone and
    // depth 3 visits the top, 1, 2 and 3.
    for (int deepest : {0, 1, 2, 3}) {
        int levels = 0;
        walkFolders(openDataFolder(top.path()), deepest,
                    [&](const OpenFolder&, const std::vector<FolderEntry>&) { ++levels; });
        EXPECT_EQ(levels, deepest + 1) << deepest;
    }
}

// Each listing reads the whole folder, however often the same open folder is listed.
TEST(DirectoryWalkTest, AFolderListsItsNamesAndWhichAreFoldersEachTimeItIsListed) {
    TemporaryDirectory top;
    touchWalked(top.path() / "file");
    std::filesystem::create_directory(top.path() / "folder");
    std::filesystem::create_directory_symlink(top.path() / "folder", top.path() / "link");
    OpenFolder folder = openDataFolder(top.path());
    // The link leads to a folder but is listed without a slash, so a walk that goes by this flag
    // does not enter it.
    const std::vector<std::string> expected = {"file", "folder/", "link"};

    // Listed twice on one handle, because a directory stream left at its end would make the second
    // listing empty.
    EXPECT_EQ(listedNames(folder.entries()), expected);
    EXPECT_EQ(listedNames(folder.entries()), expected);
}

TEST(DirectoryWalkTest, AFolderBelowIsOpenedOnlyThroughFoldersThatAreNoLinks) {
    TemporaryDirectory top;
    TemporaryDirectory outside;
    std::filesystem::create_directories(top.path() / "a" / "b");
    std::filesystem::create_directories(outside.path() / "b");
    std::filesystem::create_directory_symlink(outside.path(), top.path() / "link");
    std::filesystem::create_directory_symlink(outside.path() / "b", top.path() / "a" / "last");
    struct Case {
        std::filesystem::path relative;
        bool opens;
    };
    // Single dots and a trailing slash are harmless, but ".." is refused even in "a/../a", which
    // would end inside the tree. An absolute path is refused although it names a folder below the
    // root. Links are refused in the middle of a path and at its end.
    const Case cases[] = {
        {"a/b", true},     {"a/./b/", true},          {".", true},
        {"link/b", false}, {"a/last", false},         {"a/../a", false},
        {"../x", false},   {top.path() / "a", false}, {"a/none", false},
    };
    OpenFolder root = openDataFolder(top.path());
    for (const Case& c : cases) {
        OpenFolder below = root.descend(c.relative);
        EXPECT_EQ(below.isOpen(), c.opens) << c.relative;
        // "." opens the root itself; the other two paths that open must both arrive at a/b.
        if (below && c.relative != ".")
            EXPECT_EQ(walkedInode(below), walkedInode(top.path() / "a" / "b")) << c.relative;
    }
}

TEST(DirectoryWalkTest, ATreeIsRemovedWithoutEnteringALinkInIt) {
    TemporaryDirectory top;
    TemporaryDirectory outside;
    touchWalked(outside.path() / "kept" / "photo.png");
    const std::filesystem::path tree = top.path() / "tree";
    touchWalked(tree / "x" / "y" / "file");
    std::filesystem::create_directory_symlink(outside.path() / "kept", tree / "x" / "link");
    std::filesystem::create_directory_symlink(outside.path() / "kept", top.path() / "link");
    touchWalked(top.path() / "file");
    OpenFolder folder = openDataFolder(top.path());

    // A folder with contents, a link to a folder and a plain file all go through the same call.
    // For the link just the entry is removed, and the same holds for the one inside the tree.
    for (const char* name : {"tree", "link", "file"}) {
        EXPECT_TRUE(folder.removeTree(name)) << name;
        EXPECT_FALSE(existsUnfollowed(top.path() / name)) << name;
    }
    EXPECT_TRUE(existsUnfollowed(outside.path() / "kept" / "photo.png"));
    EXPECT_FALSE(folder.removeFile("..")) << "a name never leaves its folder";
}
