/*
 * Checks the file helpers that write whole files, move damaged ones aside, clear leftover
 * temporary files and make data folders. A temporary file's name carries the id of the process
 * that wrote it, so the clearing tests mix an id that does not run with the ids of running
 * processes. The move tests fill numbered names beforehand and look for the free one that is
 * taken. Links and FIFOs are put in the way throughout to show that entries are handled by
 * themselves and not by what they lead to.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Platform/Foundation/DataFile.h"
#include "Platform/Foundation/FileIO.h"
#include "support/FileModes.h"
#include "support/HostileFiles.h"
#include "support/ProcessIds.h"
#include "demo-school/TemporaryDirectory.h"
#include "support/ReadFile.h"

namespace {

// The mode is set in a second step because the one a new file gets depends on the umask.
void touch(const std::filesystem::path& file, mode_t mode = 0644) {
    std::ofstream(file) << "x";
    std::filesystem::permissions(file, static_cast<std::filesystem::perms>(mode));
}

}  // namespace

TEST(FileIOTest, TemporaryFilesOfProcessesThatNoLongerRunAreRemoved) {
    TemporaryDirectory directory;
    std::filesystem::path file = directory.path() / "UserDefaults.json";
    const std::string gone = std::to_string(kPidNeverRunning);
    struct Entry {
        std::string name;
        bool kept;
    };
    // A name is cleared when it is this file's name, a process number and ".tmp", and that process
    // is gone. Process 1 runs for as long as the system does, and getpid is the test itself, so
    // both stay. "12ab" and an empty number are no process ids, and the Keychain entry belongs to
    // another file.
    const std::vector<Entry> entries = {
        {"UserDefaults.json." + gone + ".tmp", false},
        {"UserDefaults.json.1.tmp", true},
        {"UserDefaults.json." + std::to_string(::getpid()) + ".tmp", true},
        {"UserDefaults.json", true},
        {"UserDefaults.json.corrupt", true},
        {"UserDefaults.json.12ab.tmp", true},
        {"UserDefaults.json..tmp", true},
        {"Keychain.json." + gone + ".tmp", true},
    };
    for (const Entry& entry : entries) touch(directory.path() / entry.name);

    removeStaleTemporaryFiles(file);

    for (const Entry& entry : entries)
        EXPECT_EQ(std::filesystem::exists(directory.path() / entry.name), entry.kept) << entry.name;
}

TEST(FileIOTest, AFolderAndTheFoldersBelowItAreClearedOfEveryTemporaryFileWhoseWriterNoLongerRuns) {
    TemporaryDirectory directory;
    const std::string gone = std::to_string(kPidNeverRunning);
    struct Entry {
        std::string name;
        bool kept;
    };
    // Unlike the clearing for one file, this one takes any file name before the process number, in
    // subfolders as well. Something must stand before the number, so a name that starts with the
    // dot is kept, and so is the one with a ten-digit number.
    const std::vector<Entry> entries = {
        {"3051.pdf." + gone + ".tmp", false},
        {"UserDefaults.json." + gone + ".tmp", false},
        {"Library/Chat/conversations-7531.json." + gone + ".tmp", false},
        {"Library/Caches/ChatImages/a1.png." + gone + ".tmp", false},
        {"Photos/IMG.png." + gone + ".tmp", false},
        {"Photos/beach.png", true},
        {"3051.pdf." + std::to_string(::getpid()) + ".tmp", true},
        {"3051.pdf.1.tmp", true},
        {"3051.pdf", true},
        {"notes.tmp", true},
        {"." + gone + ".tmp", true},
        {"3051.pdf.12ab.tmp", true},
        {"3051.pdf.1234567890.tmp", true},
    };
    for (const Entry& entry : entries) {
        // This also makes the Library folder, in which the link and the FIFO further down are
        // placed.
        std::filesystem::create_directories((directory.path() / entry.name).parent_path());
        touch(directory.path() / entry.name);
    }
    std::filesystem::path folderNamedLikeOne = directory.path() / ("inner." + gone + ".tmp");
    std::filesystem::create_directory(folderNamedLikeOne);
    // A folder reached through a link is not the data folder's own.
    TemporaryDirectory elsewhere;
    const std::filesystem::path notOurs = elsewhere.path() / ("holiday.png." + gone + ".tmp");
    touch(notOurs);
    std::filesystem::create_directory_symlink(elsewhere.path(), directory.path() / "Library" / "Pictures");
    const std::filesystem::path fifo = directory.path() / "Library" / ("Keychain.json." + gone + ".tmp");
    // Opening a FIFO to read waits for a writer, so clearing has to remove it by name without
    // opening it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path linkedFile = elsewhere.path() / "kept.png";
    touch(linkedFile);
    const std::filesystem::path link = directory.path() / ("kept.png." + gone + ".tmp");
    std::filesystem::create_symlink(linkedFile, link);
    const std::filesystem::path dangling = directory.path() / ("gone.png." + gone + ".tmp");
    std::filesystem::create_symlink(elsewhere.path() / "nothing.png", dangling);

    removeStaleTemporaryFilesBelow(directory.path());

    for (const Entry& entry : entries)
        EXPECT_EQ(std::filesystem::exists(directory.path() / entry.name), entry.kept) << entry.name;
    EXPECT_TRUE(std::filesystem::is_directory(folderNamedLikeOne)) << "only files are ours";
    EXPECT_TRUE(std::filesystem::exists(notOurs)) << "removed through a link";
    // Checked without following links: a plain exists is false for the dangling link even while
    // the link is still there.
    for (const std::filesystem::path& leftover : {fifo, link, dangling})
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(leftover))) << leftover;
    EXPECT_TRUE(std::filesystem::exists(linkedFile)) << "a link's file is not the link";
}

// The walk is bounded: the app keeps nothing deeper than three folders below its data root.
TEST(FileIOTest, TemporaryFilesAreClearedFromFoldersDownToFourLevelsBelowAndNoDeeper) {
    TemporaryDirectory directory;
    const std::string gone = "x.png." + std::to_string(kPidNeverRunning) + ".tmp";
    const std::string running = "x.png." + std::to_string(::getpid()) + ".tmp";
    struct Entry {
        std::filesystem::path name;
        bool kept;
    };
    // Level four is the last one cleared and level five the first one left alone. The file of the
    // running process on level four shows that the process still decides there, not the depth
    // alone.
    const std::vector<Entry> entries = {
        {gone, false},
        {std::filesystem::path("1") / gone, false},
        {std::filesystem::path("1/2/3") / gone, false},
        {std::filesystem::path("1/2/3/4") / gone, false},
        {std::filesystem::path("1/2/3/4") / running, true},
        {std::filesystem::path("1/2/3/4/5") / gone, true},
        {std::filesystem::path("1/2/3/4/5/6") / gone, true},
    };
    for (const Entry& entry : entries) {
        std::filesystem::create_directories((directory.path() / entry.name).parent_path());
        touch(directory.path() / entry.name);
    }

    removeStaleTemporaryFilesBelow(directory.path());

    for (const Entry& entry : entries)
        EXPECT_EQ(std::filesystem::exists(directory.path() / entry.name), entry.kept) << entry.name;
}

// The data folder a person named may itself be a link; below it, no link is entered.
TEST(FileIOTest, TheFolderClearedMayBeALinkButNoFolderBelowIt) {
    TemporaryDirectory chosen;
    TemporaryDirectory elsewhere;
    TemporaryDirectory links;
    const std::string gone = "x.png." + std::to_string(kPidNeverRunning) + ".tmp";
    std::filesystem::create_directory(chosen.path() / "Library");
    touch(chosen.path() / "Library" / gone);
    touch(elsewhere.path() / gone);
    std::filesystem::create_directory_symlink(elsewhere.path(), chosen.path() / "Library" / "Pictures");
    // The path handed over is itself a link, while "Pictures" is a link further down; the first
    // must be followed and the second must not.
    std::filesystem::create_directory_symlink(chosen.path(), links.path() / "data");

    removeStaleTemporaryFilesBelow(links.path() / "data");

    EXPECT_FALSE(std::filesystem::exists(chosen.path() / "Library" / gone));
    EXPECT_TRUE(std::filesystem::exists(elsewhere.path() / gone));
}

TEST(FileIOTest, AFileMovedAsideTakesTheFirstFreeNumberAndKeepsItsBytes) {
    TemporaryDirectory directory;
    std::filesystem::path file = directory.path() / "conversations.json";
    // The file moved in the first round stays, so the second round has to take number 2 instead of
    // replacing it.
    for (int n = 1; n <= 2; ++n) {
        std::ofstream(file) << "damaged " << n;
        std::filesystem::path aside = moveFileAside(file);
        EXPECT_EQ(aside.filename(), "conversations.json.broken-" + std::to_string(n));
        EXPECT_EQ(readFile(aside), "damaged " + std::to_string(n));
        // A file made by a plain stream usually starts out readable by others, so 0600 shows that
        // moving aside narrows the mode.
        EXPECT_EQ(permissionsOf(aside), 0600u);
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    // With no file to move the result is an empty path, which callers can tell from a real
    // destination.
    EXPECT_EQ(moveFileAside(file), std::filesystem::path()) << "nothing there to move";
}

TEST(FileIOTest, AFileIsMovedAsideHoweverManyWereKeptBeforeAndNeverOverOne) {
    const struct Case {
        const char* name;
        // The numbers of the files kept before.
        std::vector<int> kept;
        // The number expected: 1000 after 1 to 999, 2 when 1 and 3 are taken, and 1 when just 2
        // and 3 are.
        int movedTo;
    } cases[] = {
        {"none kept", {}, 1},
        {"a thousand less one kept", [] {
             std::vector<int> numbers;
             for (int n = 1; n <= 999; ++n) numbers.push_back(n);
             return numbers;
         }(),
         1000},
        {"a gap after the first", {1, 3}, 2},
        {"the first taken away", {2, 3}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryDirectory directory;
        const std::filesystem::path file = directory.path() / "Keychain.json";
        for (int n : c.kept) {
            std::filesystem::path kept = file;
            kept += ".broken-" + std::to_string(n);
            // Each kept file holds its own number, so one that was overwritten gives itself away
            // by its bytes.
            std::ofstream(kept) << n;
        }
        std::ofstream(file) << "damaged";

        std::filesystem::path aside = moveFileAside(file);

        EXPECT_EQ(aside.filename(), "Keychain.json.broken-" + std::to_string(c.movedTo));
        EXPECT_EQ(readFile(aside), "damaged");
        for (int n : c.kept) {
            std::filesystem::path kept = file;
            kept += ".broken-" + std::to_string(n);
            EXPECT_EQ(readFile(kept), std::to_string(n)) << "replaced";
        }
    }
}

// 1, 2, 4, ... 2^40: every number the doubling search looks at.
std::vector<uint64_t> everyNumberTheDoublingTries() {
    std::vector<uint64_t> numbers;
    // The list has 41 entries, with 4 at index 2. The loop ends when n reaches 2^41, far from
    // overflowing.
    for (uint64_t n = 1; n <= (uint64_t{1} << 40); n *= 2) numbers.push_back(n);
    return numbers;
}

TEST(FileIOTest, AFreeNameIsFoundWhenEveryNumberTheDoublingTriesIsTaken) {
    using Type = std::filesystem::file_type;
    // The expected names are spelt out in full, so that the names the test builds for itself are
    // checked as well. With 1, 2 and 4 taken, 3 is the lowest free number in all four cases.
    const struct Case {
        const char* name;
        Type takenBy;
        AsideNames names;
        std::string kept1;
        std::string kept4;
        std::string movedTo;
    } cases[] = {
        {"by files", Type::regular, {}, "Keychain.json.broken-1", "Keychain.json.broken-4",
         "Keychain.json.broken-3"},
        {"by folders", Type::directory, {}, "Keychain.json.broken-1", "Keychain.json.broken-4",
         "Keychain.json.broken-3"},
        {"by links", Type::symlink, {}, "Keychain.json.broken-1", "Keychain.json.broken-4",
         "Keychain.json.broken-3"},
        {"with a bare first name", Type::directory, {".corrupt", true}, "Keychain.json.corrupt",
         "Keychain.json.corrupt-4", "Keychain.json.corrupt-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryDirectory directory;
        const std::filesystem::path file = directory.path() / "Keychain.json";
        const std::filesystem::path outside = directory.path() / "outside.json";
        std::ofstream(outside) << "outside";
        std::vector<std::filesystem::path> taken;
        for (uint64_t n : everyNumberTheDoublingTries()) {
            std::filesystem::path kept = file;
            kept += std::string(c.names.mark);
            // Numbered names put the number straight after the mark. With a bare first name,
            // number 1 adds nothing and later ones add a dash: ".corrupt", then ".corrupt-2",
            // ".corrupt-4".
            if (!c.names.firstBare) {
                kept += std::to_string(n);
            } else if (n > 1) {
                kept += "-" + std::to_string(n);
            }
            if (c.takenBy == Type::regular) std::ofstream(kept) << n;
            if (c.takenBy == Type::directory) std::filesystem::create_directory(kept);
            // The links lead to a file that exists, so writing through one of them would change
            // the outside file checked at the end.
            if (c.takenBy == Type::symlink) std::filesystem::create_symlink(outside, kept);
            taken.push_back(kept);
        }
        // Entries 0 and 2 stand for numbers 1 and 4. If these names were off, the taken names
        // would block nothing and the test would prove nothing.
        EXPECT_EQ(taken.front().filename(), c.kept1);
        EXPECT_EQ(taken[2].filename(), c.kept4);
        std::ofstream(file) << "damaged";

        std::filesystem::path aside = moveFileAside(file, c.names);

        EXPECT_EQ(aside.filename(), c.movedTo);
        EXPECT_EQ(readFile(aside), "damaged");
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file)));
        // A folder or link that was replaced by the moved file would show here as a regular file.
        for (const auto& kept : taken) EXPECT_EQ(std::filesystem::symlink_status(kept).type(), c.takenBy) << kept;
        if (c.takenBy == Type::regular) EXPECT_EQ(readFile(taken[2]), "4");
        EXPECT_EQ(readFile(outside), "outside");
    }
}

// Whatever stands where a write makes its temporary file was not made by the write: it is
// neither opened, written through nor waited on, and the write still lands.
TEST(FileIOTest, AWriteMakesItsTemporaryFileNewWhateverStoodAtItsName) {
    TemporaryDirectory directory;
    const std::filesystem::path file = directory.path() / "Keychain.json";
    const std::filesystem::path outside = directory.path() / "outside" / "victim.txt";
    for (Hostile kind : {Hostile::LinkToOutside, Hostile::DanglingLink, Hostile::Fifo}) {
        SCOPED_TRACE(nameOf(kind));
        // This has to be the very name the write will use, or the obstacle would stand where
        // nobody looks.
        const std::filesystem::path temporary = temporaryPathFor(file);
        placeHostile(temporary, kind, outside, "victim");
        // A reader on the FIFO, so that a write that opens it goes ahead instead of hanging.
        int reader = kind == Hostile::Fifo ? ::open(temporary.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;

        EXPECT_TRUE(writeFileAtomically(file, "{}"));

        EXPECT_EQ(readFile(file), "{}");
        // Neither the obstacle nor the write's own temporary file may be left behind.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temporary)));
        if (reader >= 0) {
            char byte = 0;
            // The read does not block: it gives 0 when no writer has the FIFO open and -1 when one
            // has but wrote nothing. A result of 1 would mean that the contents went into it.
            EXPECT_LE(::read(reader, &byte, 1), 0) << "written into the FIFO";
            ::close(reader);
        }
        EXPECT_FALSE(std::filesystem::exists(outside.parent_path() / "nothing-here"));
        if (kind == Hostile::LinkToOutside) {
            EXPECT_EQ(bytesOf(outside), "victim");
        }
    }
}

TEST(FileIOTest, NewFoldersAndWrittenFilesAreTheOwnersAloneWhateverTheUmask) {
    // The two masks fail in opposite ways. Mask 0 takes nothing away, so a default mode would
    // leave files open to others. Mask 0277 takes too much: 0600 would become 0400 and 0700 would
    // become 0500, so the modes cannot be left to creation alone.
    for (mode_t mask : {mode_t{0}, mode_t{0277}}) {
        SCOPED_TRACE(mask);
        TemporaryDirectory directory;
        std::filesystem::path shared = directory.path() / "shared";
        std::filesystem::create_directory(shared);
        std::filesystem::permissions(shared, std::filesystem::perms(0755));
        // Starts out as 0644 and must end as 0600, so a write does not carry over the mode of the
        // file it replaces.
        touch(shared / "settings.json", 0644);
        // Set after the shared folder and its file are prepared, so that the mask affects just the
        // calls being tested.
        ScopedUmask umask(mask);

        std::error_code error;
        EXPECT_TRUE(makeDataDirectory(shared / "a" / "b", error)) << error.message();
        EXPECT_TRUE(writeFileAtomically(shared / "a" / "b" / "new.json", "{}"));
        EXPECT_TRUE(writeFileAtomically(shared / "settings.json", "{}"));

        EXPECT_EQ(permissionsOf(shared), 0755u) << "a folder that was there keeps its mode";
        EXPECT_EQ(permissionsOf(shared / "a"), 0700u);
        EXPECT_EQ(permissionsOf(shared / "a" / "b"), 0700u);
        EXPECT_EQ(permissionsOf(shared / "a" / "b" / "new.json"), 0600u);
        EXPECT_EQ(permissionsOf(shared / "settings.json"), 0600u);
    }
}

TEST(FileIOTest, NoFolderIsMadeWhereAFileLies) {
    TemporaryDirectory directory;
    std::filesystem::path file = directory.path() / "file";
    touch(file);
    // The file stands once at the end of the path and once in the middle; both must report the
    // same error.
    for (const std::filesystem::path& folder : {file, file / "inner"}) {
        std::error_code error;
        EXPECT_FALSE(makeDataDirectory(folder, error)) << folder;
        EXPECT_EQ(error, std::errc::not_a_directory) << folder;
    }
    // A failed attempt must not clear the file out of the way to make room for the folder.
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
}
