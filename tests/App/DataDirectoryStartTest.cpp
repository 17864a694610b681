#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/CoreData/CoreDataStack.h"
#include "Platform/Foundation/DataFolderLock.h"
#include "Platform/Foundation/DirectoryWalk.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Foundation/WritablePlaces.h"
#include "Platform/Security/Keychain.h"
#include "TerminalVisit.h"
#include "demo-school/TemporaryDirectory.h"
#include "support/ChildProcess.h"
#include "support/FileModes.h"
#include "support/HostileFiles.h"
#include "support/ProcessIds.h"
#include "support/ReadFile.h"
#include "support/ReadWatch.h"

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
    const std::vector<std::filesystem::path> stale = {preferences / ("UserDefaults.json." + gone + ".tmp"),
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

// Read whole, such a file held up the first screen for a minute and took gigabytes; past its cap
// it is moved aside unread, as a damaged one is, and the app starts on fresh settings.
TEST(DataDirectoryStartTest, SettingsOfFourGibibytesAreMovedAsideUnreadAndTheFirstScreenShows) {
    TemporaryDirectory directory;
    const std::filesystem::path data = directory.path() / "data";
    ASSERT_EQ(startKavo(data).finish(60s), 0);
    const std::filesystem::path settings = data / "Library" / "Preferences" / "UserDefaults.json";
    ASSERT_FALSE(readFile(settings).value_or("").empty()) << "the first start keeps its settings";
    const off_t claimed = off_t{4} << 30;
    ASSERT_EQ(::truncate(settings.c_str(), claimed), 0);
    ReadWatch watch(settings);

    ChildProcess kavo = startKavo(data);

    EXPECT_EQ(kavo.finish(60s), 0);
    EXPECT_NE(kavo.output().find("---- screen ----"), std::string::npos) << kavo.output();
    EXPECT_FALSE(watch.wasRead());
    std::filesystem::path aside = settings;
    aside += ".corrupt";
    ASSERT_TRUE(std::filesystem::is_regular_file(aside));
    EXPECT_EQ(std::filesystem::file_size(aside), static_cast<uintmax_t>(claimed)) << "kept as it was";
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
         {data, directory.path() / "link",
          std::filesystem::relative(data, std::filesystem::current_path())}) {
        SCOPED_TRACE(spelt);
        ChildProcess second = startKavo(spelt);

        EXPECT_EQ(second.finish(30s), 2);
        EXPECT_EQ(second.output(),
                  "kavo: the data directory is in use by another kavo: " + data.string() + "\n");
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
    for (const std::filesystem::path& spelt :
         {data, std::filesystem::path(".") / std::filesystem::relative(data, cwd),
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
        EXPECT_EQ(names, (std::vector<std::string>{"conversations-726331.json", "user.json"}))
            << "written there";
    }
}

namespace {

// The status of a start in a namespace that was not to be had.
constexpr int kNoMountNamespace = 77;

// Writes `text` to `file`; for the child between fork and exec, which may only make system calls.
bool writeWhole(const char* file, const std::string& text) {
    int fd = ::open(file, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return written;
}

// Starts `kavo` on `data` with no commands in a mount namespace of its own, where each folder of
// `binds` is bound over the folder it is paired with; its exit status, kNoMountNamespace where the
// machine gives no namespace, or nothing when it does not end within a minute.
std::optional<int> startKavoWithBinds(
    const std::filesystem::path& data,
    const std::vector<std::pair<std::filesystem::path, std::filesystem::path>>& binds) {
    // Everything the child needs is made before the fork.
    const std::vector<std::string> arguments = {KAVO_PROGRAM, "--bundle", KAVO_SOURCE_DIR "/Resources",
                                                "--data", data.string()};
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const std::string uidMap = "0 " + std::to_string(::getuid()) + " 1";
    const std::string gidMap = "0 " + std::to_string(::getgid()) + " 1";
    pid_t pid = ::fork();
    if (pid == 0) {
        // As root a namespace of mounts alone will do; elsewhere one of users with it.
        if (::unshare(CLONE_NEWNS) != 0 &&
            (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !writeWhole("/proc/self/setgroups", "deny") ||
             !writeWhole("/proc/self/uid_map", uidMap) || !writeWhole("/proc/self/gid_map", gidMap)))
            ::_exit(kNoMountNamespace);
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) ::_exit(kNoMountNamespace);
        for (const auto& [from, over] : binds)
            if (::mount(from.c_str(), over.c_str(), nullptr, MS_BIND, nullptr) != 0)
                ::_exit(kNoMountNamespace);
        int nothing = ::open("/dev/null", O_RDWR);
        ::dup2(nothing, STDIN_FILENO);
        ::dup2(nothing, STDOUT_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (pid < 0) return std::nullopt;
    int ended = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    pollfd watch{ended, POLLIN, 0};
    if (ended < 0 || ::poll(&watch, 1, 60'000) != 1) ::kill(pid, SIGKILL);
    if (ended >= 0) ::close(ended);
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
}

}  // namespace

// A folder bound into the data folder belongs to another file system: neither the start's clearing
// of temporary files nor the drawing board's sweep of its snapshot folder enters it.
TEST(DataDirectoryStartTest, AStartRemovesNothingInAFolderMountedInTheDataFolder) {
    TemporaryDirectory directory;
    const std::filesystem::path data = privateFolder(directory.path() / "data");
    const std::filesystem::path documents = privateFolder(data / "Documents");
    const std::filesystem::path snapshots = privateFolder(data / "Library" / "Caches" / "ImageCaches");
    const std::filesystem::path boundDocuments = privateFolder(directory.path() / "theirs" / "documents");
    const std::filesystem::path boundPictures = privateFolder(directory.path() / "theirs" / "pictures");
    const std::string gone = std::to_string(kPidNeverRunning);
    const std::filesystem::path ownStale = documents / ("3050.pdf." + gone + ".tmp");
    const std::vector<std::filesystem::path> theirs = {boundDocuments / ("3051.pdf." + gone + ".tmp"),
                                                       boundPictures / "beach.png",
                                                       boundPictures / "C0FFEE-0.png"};
    for (const auto& file : theirs) std::ofstream(file) << "theirs";
    std::ofstream(ownStale) << "{\"cut\": ";

    std::optional<int> status =
        startKavoWithBinds(data, {{boundDocuments, privateFolder(documents / "bound")},
                                  {boundPictures, privateFolder(snapshots / "junk")}});

    if (status == kNoMountNamespace)
        GTEST_SKIP() << "this machine gives no mount namespace to bind folders in";
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(std::filesystem::exists(ownStale)) << "the data folder's own file system is cleared";
    for (const auto& file : theirs) EXPECT_EQ(bytesOf(file), "theirs") << file;
}

// The folders the start makes and checks, as the start names them: `Library` swapped for a link at
// any moment they are made leads nothing of theirs outside.
TEST(DataDirectoryStartTest, TheStartMakesNoFolderWhereALibrarySwappedForALinkLeads) {
    TemporaryDirectory directory;
    const std::filesystem::path data = directory.path() / "data";
    const std::filesystem::path library = data / "Library";
    const std::filesystem::path outside = directory.path() / "outside";
    const std::filesystem::path previousRoot = FileLocations::dataRootPath();
    FileLocations::setDataRoot(data);
    bool swapped = true;
    int moments = 0;
    for (int moment = 1; swapped && moment < 64; ++moment) {
        SCOPED_TRACE(moment);
        std::filesystem::remove_all(directory.path() / "");
        std::filesystem::create_directories(library);
        std::filesystem::create_directories(outside);
        int opened = 0;
        swapped = false;
        setFolderOpenedPauseForTesting([&](std::string_view name) {
            if (name != "Library" || ++opened != moment) return;
            swapped = true;
            ++moments;
            std::filesystem::rename(library, data / "Library.parked");
            std::filesystem::create_directory_symlink(outside, library);
        });

        // A swap may be found out by the check, which then refuses the folder.
        (void)unwritablePlace({FileLocations::dataRoot(), UserDefaults::storagePath().parent_path(),
                               Keychain::keychainFile().parent_path(), CoreDataStack::storeFolder()},
                              {});
        setFolderOpenedPauseForTesting(nullptr);

        EXPECT_TRUE(std::filesystem::is_empty(outside));
    }
    FileLocations::setDataRoot(previousRoot);
    EXPECT_GT(moments, 1) << "the start opens Library more than once";
}

// Signing out forgets whose conversations the chat client keeps in the data folder's own
// Library/Chat, never in the folder a link there names.
TEST_F(TerminalVisitTest, SigningOutRemovesNoRecordWhereAChatFolderThatIsALinkLeads) {
    const std::filesystem::path hostile = directory.path() / "hostile";
    std::filesystem::create_directories(hostile);
    std::ofstream(hostile / "user.json") << R"({"userId":"rc1"})";
    std::filesystem::create_directories(dataFolder / "Library");
    std::filesystem::create_directory_symlink(hostile, dataFolder / "Library" / "Chat");
    const std::vector<Step> steps = signedIn({
        {"wait 学习", {}},
        {"tab 我", {}},
        {"tap 设置", {}},
        {"tap 退出登录", {}},
        {"alert 确定", {"field placeholder \"输入密码\""}},
    });

    std::string transcript = visit(steps);

    expectEachScreen(transcript, steps);
    EXPECT_EQ(bytesOf(hostile / "user.json"), R"({"userId":"rc1"})");
}
