#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Platform/Foundation/DataFolderLock.h"
#include "support/ChildProcess.h"
#include "support/FileModes.h"
#include "support/HostileFiles.h"
#include "support/ProcessIds.h"
#include "demo-school/TemporaryDirectory.h"

using namespace std::chrono_literals;

namespace {

// Starts `kavo` on `data` with no commands; standard error comes with its output.
ChildProcess startKavo(const std::filesystem::path& data) {
    return ChildProcess("/bin/sh", {"-c", "exec \"$0\" \"$@\" 2>&1", KAVO_PROGRAM, "--bundle",
                                    KAVO_SOURCE_DIR "/Resources", "--data", data.string()});
}

std::filesystem::path privateFolder(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    return folder;
}

// Paths relative to the test's folder.
struct UnwritableCase {
    const char* name;
    // The file that stands where the app needs a folder.
    const char* file;
    // The data directory passed.
    const char* data;
    // The folder named as the one that cannot be written.
    const char* reported;
};

void PrintTo(const UnwritableCase& c, std::ostream* os) {
    *os << c.name;
}

class UnwritableDataTest : public ::testing::TestWithParam<UnwritableCase> {};

}  // namespace

TEST_P(UnwritableDataTest, IsRefusedAtStartWithStatusTwo) {
    TemporaryDirectory directory;
    std::filesystem::path blocker = directory.path() / GetParam().file;
    std::filesystem::create_directories(blocker.parent_path());
    std::ofstream(blocker) << "not a folder";

    ChildProcess kavo = startKavo(directory.path() / GetParam().data);

    EXPECT_EQ(kavo.finish(30s), 2);
    std::filesystem::path reported = directory.path() / GetParam().reported;
    EXPECT_EQ(kavo.output(),
              "kavo: cannot write to the data directory: " + reported.string() + " (Not a directory)\n");
    EXPECT_TRUE(std::filesystem::is_regular_file(blocker));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, UnwritableDataTest,
    ::testing::Values(UnwritableCase{"DataIsAFile", "data", "data", "data"},
                      UnwritableCase{"DataLiesUnderAFile", "data", "data/inner", "data/inner"},
                      UnwritableCase{"SettingsFolderIsAFile", "data/Library/Preferences", "data",
                                     "data/Library/Preferences"},
                      UnwritableCase{"StoreFolderIsAFile", "data/Library/Application Support/KAVO", "data",
                                     "data/Library/Application Support/KAVO"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataDirectoryStartTest, AStartClearsStaleTemporaryFilesAndKeepsEverythingForTheOwner) {
    TemporaryDirectory directory;
    std::filesystem::path data = privateFolder(directory.path() / "data");
    std::filesystem::path library = privateFolder(data / "Library");
    std::filesystem::path preferences = privateFolder(library / "Preferences");
    std::filesystem::path documents = privateFolder(data / "Documents");
    std::filesystem::path chat = privateFolder(library / "Chat");
    std::filesystem::path chatImages = privateFolder(privateFolder(library / "Caches") / "ChatImages");
    std::filesystem::path photos = privateFolder(data / "Photos");
    const std::string gone = std::to_string(kPidNeverRunning);
    const std::vector<std::filesystem::path> stale = {
        preferences / ("UserDefaults.json." + gone + ".tmp"),
        library / ("Keychain.json." + gone + ".tmp"),
        documents / ("3051.pdf." + gone + ".tmp"),
        chat / ("conversations-726331.json." + gone + ".tmp"),
        chatImages / ("0f3a.png." + gone + ".tmp"),
        photos / ("IMG.png." + gone + ".tmp")};
    // A finished copy, a copy that a running process is still writing, and a person's picture.
    const std::vector<std::filesystem::path> kept = {
        documents / "3050.pdf", documents / ("3052.mp3." + std::to_string(::getpid()) + ".tmp"),
        photos / "beach.png"};
    for (const auto& file : stale) {
        std::ofstream(file) << "{\"cut\": ";
        std::filesystem::permissions(
            file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    for (const auto& file : kept) {
        std::ofstream(file) << "copy";
        std::filesystem::permissions(
            file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }

    std::optional<int> status;
    {
        ScopedUmask permissive(0);
        ChildProcess kavo = startKavo(data);
        status = kavo.finish(60s);
    }

    EXPECT_EQ(status, 0);
    for (const auto& file : stale) EXPECT_FALSE(std::filesystem::exists(file)) << file;
    for (const auto& file : kept) EXPECT_TRUE(std::filesystem::exists(file)) << file;
    EXPECT_TRUE(std::filesystem::exists(preferences / "UserDefaults.json"));
    EXPECT_TRUE(std::filesystem::exists(library / "Application Support" / "KAVO" / "KAVO49.sqlite"));
    EXPECT_EQ(entriesNotOwnerOnly(data), std::vector<std::string>{});
}

TEST(DataDirectoryStartTest, ASessionFileWithAFolderInItsPlaceIsRefusedAtStart) {
    for (const char* session : {"Library/Keychain.json", "Library/Preferences/UserDefaults.json"}) {
        SCOPED_TRACE(session);
        TemporaryDirectory directory;
        std::filesystem::path data = directory.path() / "data";
        std::filesystem::create_directories(data / session);

        ChildProcess kavo = startKavo(data);

        EXPECT_EQ(kavo.finish(30s), 2);
        EXPECT_EQ(kavo.output(), "kavo: cannot write to the data directory: " + (data / session).string() +
                                     " (Is a directory)\n");
    }
}

// Past the limit a write fails like one on a full disk, which the store survives; the signal the
// limit raises would end the app instead.
TEST(DataDirectoryStartTest, AFileSizeLimitFailsWritesInsteadOfEndingTheApp) {
    TemporaryDirectory directory;
    std::filesystem::path data = directory.path() / "data";
    // Below the store's first page; dash counts the limit in blocks of 512 bytes.
    ChildProcess kavo("/bin/sh", {"-c", "ulimit -f 4 && exec \"$0\" \"$@\" 2>&1", KAVO_PROGRAM, "--bundle",
                                  KAVO_SOURCE_DIR "/Resources", "--data", data.string()});

    EXPECT_EQ(kavo.finish(60s), 0) << kavo.output();
}

namespace {

// Every entry of `folder` and below it, with its kind, size and time of change.
std::map<std::string, std::string> stateOf(const std::filesystem::path& folder) {
    std::map<std::string, std::string> state;
    auto note = [&](const std::filesystem::path& entry) {
        struct stat status {};
        ::lstat(entry.c_str(), &status);
        state[entry.string()] = std::to_string(status.st_mode) + " " + std::to_string(status.st_size) + " " +
                                std::to_string(status.st_mtim.tv_sec) + "." +
                                std::to_string(status.st_mtim.tv_nsec);
    };
    note(folder);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) note(entry.path());
    return state;
}

}  // namespace

TEST(DataDirectoryStartTest, ASecondAppOnADataFolderInUseIsRefusedBeforeItChangesAnything) {
    TemporaryDirectory directory;
    const std::filesystem::path data = directory.path() / "data";
    ASSERT_EQ(startKavo(data).finish(60s), 0);
    std::filesystem::create_directory_symlink(data, directory.path() / "link");
    // Held as a running app holds it.
    DataFolderLock running = DataFolderLock::claim(data);
    ASSERT_EQ(running.state(), DataFolderLock::State::Held);
    const auto before = stateOf(data);

    for (const std::filesystem::path& spelt :
         {data, directory.path() / "link", std::filesystem::relative(data, std::filesystem::current_path())}) {
        SCOPED_TRACE(spelt);
        ChildProcess second = startKavo(spelt);

        EXPECT_EQ(second.finish(30s), 2);
        EXPECT_EQ(second.output(), "kavo: the data directory is in use by another kavo: " + data.string() + "\n");
        EXPECT_EQ(stateOf(data), before);
    }
}

// However the data folder is spelt, a folder of its own that is a link to one outside is never
// read or written through.
TEST(DataDirectoryStartTest, AChatFolderThatLinksOutsideIsNeitherReadNorWrittenHoweverTheDataIsSpelt) {
    TemporaryDirectory directory;
    const std::filesystem::path data = directory.path() / "data";
    const std::filesystem::path hostile = directory.path() / "hostile";
    std::filesystem::create_directories(hostile);
    const std::string user = R"({"userId":"rc1"})";
    // Cut short: a read would move it aside and write what it held anew.
    const std::string conversations = R"({"relayCursor":0,"conversations":[)";
    std::ofstream(hostile / "user.json") << user;
    std::ofstream(hostile / "conversations-726331.json") << conversations;
    const std::filesystem::path cwd = std::filesystem::current_path();
    for (const std::filesystem::path& spelt : {data, std::filesystem::path(".") / std::filesystem::relative(data, cwd),
                                               std::filesystem::relative(data, cwd)}) {
        SCOPED_TRACE(spelt);
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data / "Library");
        std::filesystem::create_directory_symlink(hostile, data / "Library" / "Chat");

        ChildProcess kavo = startKavo(spelt);

        EXPECT_EQ(kavo.finish(60s), 0) << kavo.output();
        EXPECT_EQ(bytesOf(hostile / "user.json"), user);
        EXPECT_EQ(bytesOf(hostile / "conversations-726331.json"), conversations);
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(hostile))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"conversations-726331.json", "user.json"})) << "written there";
    }
}
