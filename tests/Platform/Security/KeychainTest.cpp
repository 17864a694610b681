/*
 * Checks the Keychain's file storage against a temporary data root: items by service and account,
 * file permissions, whole-file replacement, the size bound, and what happens when the file is
 * damaged, unreadable or not a plain file. The fixture points the data root at its own directory
 * and collects log lines, so a test can also check that a secret was not logged. Damaged content
 * is moved to a numbered ".broken-" file and the keychain starts empty, whereas a file that cannot
 * be read for now stays where it is and writes are refused.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "Platform/Foundation/FileLocations.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Security/Keychain.h"
#include "support/HostileFiles.h"
#include "demo-school/TemporaryDirectory.h"
#include "support/ReadFile.h"

namespace {

// Holds no quote or backslash, so it can be pasted into the JSON texts below without escaping.
const std::string kSecret = "s3cr3t-Token+/=";

mode_t modeOf(const std::filesystem::path& file) {
    // Zeroed first, so a failing stat gives mode 0, which does not match the 0600 expected by the
    // callers.
    struct stat info {};
    stat(file.c_str(), &info);
    // Drops the file type bits and keeps the permission, set-id and sticky bits.
    return info.st_mode & 07777;
}

// Tells a replaced file from one rewritten in place: writing into an existing file keeps its
// inode, renaming a new file over it does not.
ino_t inodeOf(const std::filesystem::path& file) {
    struct stat info {};
    stat(file.c_str(), &info);
    return info.st_ino;
}

}  // namespace

class KeychainTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before any Keychain call, since the keychain's path is taken from the data
        // root.
        FileLocations::setDataRoot(directory.path());
        setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    // The sink captures this fixture, so it is removed before logLines is destroyed.
    void TearDown() override { setLogSink({}); }

    bool anyLineContains(const std::string& text) const {
        for (const auto& line : logLines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    TemporaryDirectory directory;
    std::vector<std::string> logLines;
};

TEST_F(KeychainTest, ItemsAreKeptPerServiceAndAccount) {
    EXPECT_EQ(Keychain::passwordForService("app", "Password"), std::nullopt);
    // Deleting an item that does not exist returns false; the last line of the test checks the
    // same for a second delete.
    EXPECT_FALSE(Keychain::deletePasswordForService("app", "Password"));

    EXPECT_TRUE(Keychain::setPassword("one", "app", "Password"));
    EXPECT_TRUE(Keychain::setPassword("two", "app", "AccessToken"));
    EXPECT_TRUE(Keychain::setPassword("three", "other", "Password"));
    // Same service and account as "one", so it replaces that value and leaves the other two items
    // alone.
    EXPECT_TRUE(Keychain::setPassword("uno", "app", "Password"));

    EXPECT_EQ(Keychain::passwordForService("app", "Password"), "uno");
    EXPECT_EQ(Keychain::passwordForService("app", "AccessToken"), "two");
    EXPECT_EQ(Keychain::passwordForService("other", "Password"), "three");

    EXPECT_TRUE(Keychain::deletePasswordForService("app", "Password"));
    EXPECT_EQ(Keychain::passwordForService("app", "Password"), std::nullopt);
    EXPECT_EQ(Keychain::passwordForService("app", "AccessToken"), "two");
    EXPECT_FALSE(Keychain::deletePasswordForService("app", "Password"));
}

TEST_F(KeychainTest, TheFileIsReplacedWholeAndOnlyTheUserMayReadIt) {
    // With no umask the 0600 checked below has to come from the mode the keychain asks for. The
    // umask belongs to the whole process, so it is put back right after the write.
    mode_t previous = umask(0);
    std::filesystem::path file = Keychain::keychainFile();
    std::ofstream(file) << "{}";
    // Starts from a file others may read, to show that a write does not carry the old mode over.
    chmod(file.c_str(), 0644);
    ino_t before = inodeOf(file);

    EXPECT_TRUE(Keychain::setPassword(kSecret, "app", "AccessToken"));
    umask(previous);

    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_NE(inodeOf(file), before);
    // Counts names containing "Keychain" in the folder; exactly one means that no temporary file
    // with such a name was left behind.
    size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        entries += entry.path().filename().string().find("Keychain") != std::string::npos;
    }
    EXPECT_EQ(entries, 1u);
}

TEST_F(KeychainTest, ValuesNeverReachTheLog) {
    EXPECT_TRUE(Keychain::setPassword(kSecret, "app", "Password"));
    EXPECT_EQ(Keychain::passwordForService("app", "Password"), kSecret);

    // A damaged file: reading it must not quote what it holds.
    std::ofstream(Keychain::keychainFile(), std::ios::trunc) << R"({"app": {"Password": ")" << kSecret;
    EXPECT_EQ(Keychain::passwordForService("app", "Password"), std::nullopt);
    EXPECT_TRUE(anyLineContains("Keychain file unreadable"));

    // Text that is not UTF-8 cannot be stored, and says so without the value.
    EXPECT_FALSE(Keychain::setPassword(kSecret + "\xff", "app", "Password"));
    // Storing works again after the damaged file and the refused value.
    EXPECT_TRUE(Keychain::setPassword(kSecret, "app", "Password"));
    EXPECT_TRUE(Keychain::deletePasswordForService("app", "Password"));
    EXPECT_FALSE(anyLineContains(kSecret));
}

TEST_F(KeychainTest, AGarbledFileIsMovedAsideWholeAndTheKeychainStartsEmpty) {
    const std::filesystem::path file = Keychain::keychainFile();
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The first text lacks its closing brace and the list is sound JSON of the wrong shape. The
    // last two are well-formed but refused, for their depth and for their size: the filler alone
    // is as long as the bound, so the text around it takes the file past.
    const Case cases[] = {
        {"missing its last byte", R"({"app": {"Password": ")" + kSecret + R"("})"},
        {"not JSON", "\x89PNG\r\n"},
        {"a list", R"([{"app": {"Password": ")" + kSecret + R"("}}])"},
        {"empty", ""},
        {"valid but nested 100,000 deep", R"({"app": {"Password": ")" + kSecret + R"("}, "x": )" +
                                              std::string(100000, '[') + std::string(100000, ']') + "}"},
        {"valid but past the bound", R"({"app": {"Password": ")" + kSecret + R"("}, "x": ")" +
                                         std::string(Keychain::maximumFileSize, 'x') + "\"}"},
    };
    int asides = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        std::filesystem::path aside = file;
        // Earlier cases leave their aside files in place, so the numbers run on: the first case
        // gives .broken-1, the second .broken-2.
        aside += ".broken-" + std::to_string(++asides);

        // This read is what moves the file aside; the checks after it depend on it.
        EXPECT_EQ(Keychain::passwordForService("app", "Password"), std::nullopt);
        EXPECT_EQ(readFile(aside), c.bytes) << "kept as it was";
        EXPECT_EQ(modeOf(aside), 0600u);
        EXPECT_FALSE(std::filesystem::exists(file));

        EXPECT_TRUE(Keychain::setPassword("two", "app", "AccessToken"));
        EXPECT_EQ(Keychain::passwordForService("app", "AccessToken"), "two");
        EXPECT_EQ(readFile(aside), c.bytes) << "the write went to a new file";
    }
    EXPECT_FALSE(anyLineContains(kSecret));
}

TEST_F(KeychainTest, AGarbledFileIsMovedAsideAndAnItemStoredHoweverManyWereKeptBefore) {
    const std::filesystem::path file = Keychain::keychainFile();
    // Takes the numbers 1 to 999, so the next free one is 1000.
    for (int n = 1; n <= 999; ++n) std::ofstream(brokenAside(file, n)) << "kept " << n;
    std::ofstream(file) << "{\"app\": ";

    // No read comes first, so the write itself has to notice the damage, move the file aside and
    // still store the item.
    EXPECT_TRUE(Keychain::setPassword("two", "app", "AccessToken"));

    EXPECT_EQ(Keychain::passwordForService("app", "AccessToken"), "two");
    EXPECT_EQ(readFile(brokenAside(file, 1000)), "{\"app\": ");
    // An aside kept earlier must not be overwritten to make room.
    EXPECT_EQ(readFile(brokenAside(file, 999)), "kept 999");
}

TEST_F(KeychainTest, ALinkOrFifoInTheFilesPlaceIsMovedAsideUnreadAndNeverWrittenThrough) {
    const std::filesystem::path file = Keychain::keychainFile();
    // Lies beside the temporary directory and not inside it, so a write that followed the link
    // would land outside the data root. For the same reason the test removes it itself at the end.
    const std::filesystem::path outside = directory.path().parent_path() /
                                          (directory.path().filename().string() + "-outside") / "Keychain.json";
    expectEachMovedAsideAndReplaced(
        file, outside, R"({"app": {"Password": ")" + kSecret + R"("}})",
        [&](int n) { return brokenAside(file, n); },
        [] {
            // The file outside holds a Password item, so any value here would mean that the link
            // had been followed.
            EXPECT_EQ(Keychain::passwordForService("app", "Password"), std::nullopt) << "read through the link";
            EXPECT_TRUE(Keychain::setPassword("two", "app", "AccessToken"));
            EXPECT_EQ(Keychain::passwordForService("app", "AccessToken"), "two");
        });
    std::filesystem::remove_all(outside.parent_path());
}

TEST_F(KeychainTest, AnItemThatWouldTakeTheFilePastItsBoundIsRefusedAndTheRestKept) {
    ASSERT_TRUE(Keychain::setPassword("one", "app", "Password"));
    // The value alone is as long as the bound, and the JSON around it takes the file past.
    EXPECT_FALSE(Keychain::setPassword(std::string(Keychain::maximumFileSize, 'x'), "app", "Huge"));
    EXPECT_EQ(Keychain::passwordForService("app", "Huge"), std::nullopt);
    EXPECT_EQ(Keychain::passwordForService("app", "Password"), "one");
    // A refused item is no damage: the existing file stays in place and no aside appears.
    EXPECT_FALSE(std::filesystem::exists(Keychain::keychainFile().string() + ".broken-1"));
}

TEST_F(KeychainTest, AFileThatCannotBeReadNowIsNeverWrittenOver) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    ASSERT_TRUE(Keychain::setPassword("one", "app", "Password"));
    const std::filesystem::path file = Keychain::keychainFile();
    const std::string before = *readFile(file);
    // Makes opening fail while the content stays sound. That must not be treated as a garbled
    // file, because starting empty would lose the stored item.
    std::filesystem::permissions(file, std::filesystem::perms::none);

    EXPECT_EQ(Keychain::passwordForService("app", "Password"), std::nullopt);
    EXPECT_FALSE(Keychain::setPassword("two", "app", "AccessToken"));
    EXPECT_FALSE(Keychain::deletePasswordForService("app", "Password"));

    // Access is given back so that the bytes can be compared with those from before the refused
    // calls.
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(readFile(file), before);
    EXPECT_EQ(Keychain::passwordForService("app", "Password"), "one");
}

// A refusal says whether the keychain is full or the file could not be written.
TEST_F(KeychainTest, ARefusalSaysWhetherTheKeychainIsFullOrTheFileWasNotWritten) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below cannot capture; they find the file
        // through Keychain::keychainFile().
        void (*layOut)();
        std::string item;
        KeychainResult::Status status;
    };
    const Case cases[] = {
        {"room", [] {}, "two", KeychainResult::Status::Stored},
        {"an item as large as the bound", [] {}, std::string(Keychain::maximumFileSize, 'x'),
         KeychainResult::Status::Full},
        {"items near the bound",
         [] {
             // The 40 bytes left are enough for the JSON around the filler but not for a second
             // entry as well. A failed ASSERT here returns from the lambda alone, not from the
             // test.
             ASSERT_TRUE(
                 Keychain::setPassword(std::string(Keychain::maximumFileSize - 40, 'x'), "app", "Filler"));
         },
         "two", KeychainResult::Status::Full},
        {"a folder in the file's place",
         [] { std::filesystem::create_directories(Keychain::keychainFile()); }, "two",
         KeychainResult::Status::NotWritten},
        {"text that is not UTF-8", [] {}, "\xff", KeychainResult::Status::NotWritten},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears a file as well as the folder one case puts there, so that each layout starts from
        // nothing.
        std::filesystem::remove_all(Keychain::keychainFile());
        c.layOut();
        EXPECT_EQ(Keychain::setPassword(c.item, "app", "AccessToken").status, c.status);
    }
}
