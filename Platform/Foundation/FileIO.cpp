#include "Platform/Foundation/FileIO.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <random>
#include <vector>

#include "Platform/Foundation/DataFile.h"
#include "Platform/Foundation/DirectoryWalk.h"

namespace {

constexpr mode_t kOwnerFile = S_IRUSR | S_IWUSR;
constexpr std::string_view kTemporarySuffix = ".tmp";
// Deeper than every folder the app keeps (Library/Caches/Images is three below the data root); a
// deeper tree is not the app's, and a start does not spend its time on one.
constexpr int kDeepestTemporaryFolder = 4;
// Past any number of damaged files a folder can hold.
constexpr uint64_t kLargestAsideNumber = uint64_t{1} << 40;
constexpr int kAsideAttempts = 8;

bool writeAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        contents.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

struct TemporaryFileName {
    std::string_view name;
    pid_t owner = 0;
};

// "<name>.<pid>.tmp" split into the name of the file written and the writer's process id, or
// nothing when `entry` is not such a name.
std::optional<TemporaryFileName> parseTemporaryFileName(std::string_view entry) {
    if (!entry.ends_with(kTemporarySuffix)) return std::nullopt;
    entry.remove_suffix(kTemporarySuffix.size());
    size_t dot = entry.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return std::nullopt;
    std::string_view digits = entry.substr(dot + 1);
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    pid_t pid = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        pid = pid * 10 + (c - '0');
    }
    return TemporaryFileName{entry.substr(0, dot), pid};
}

bool processIsGone(pid_t pid) {
    return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Removes the temporary files in `folder` whose writers have ended and, when `name` is given,
// that were to become the file of that name.
void removeStaleTemporaryFilesIn(const OpenFolder& folder, const std::vector<FolderEntry>& entries,
                                 std::optional<std::string_view> name) {
    for (const FolderEntry& entry : entries) {
        auto temporary = parseTemporaryFileName(entry.name);
        if (!temporary || (name && temporary->name != *name) || !processIsGone(temporary->owner)) continue;
        // Whatever a write left there goes, a FIFO or a link too (the link, never what it names);
        // removing opens nothing, so no FIFO is waited on. A folder is not a write's.
        folder.removeFile(entry.name);
    }
}

std::mutex pauseMutex;
std::function<void(const std::filesystem::path&)>& atomicWritePause() {
    static std::function<void(const std::filesystem::path&)> pause;
    return pause;
}

void pauseAtomicWrite(const std::filesystem::path& file) {
    std::function<void(const std::filesystem::path&)> pause;
    {
        std::lock_guard lock(pauseMutex);
        pause = atomicWritePause();
    }
    if (pause) pause(file);
}

// Makes the temporary file `name` in `folder` new. What stands at its name was not made by this
// write, so it is never opened: a link would be written through and a FIFO would wait for a reader.
int createTemporaryFile(const OpenFolder& folder, const std::string& name) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK;
    int fd = folder.openFile(name, kFlags, kOwnerFile);
    if (fd < 0 && errno == EEXIST && folder.removeFile(name)) fd = folder.openFile(name, kFlags, kOwnerFile);
    return fd;
}

// "<name><mark><n>"; for a mark kept bare, "<name><mark>" is the first and "<name><mark>-<n>" the rest.
std::string asideName(const std::string& name, const AsideNames& names, uint64_t n) {
    std::string aside = name + std::string(names.mark);
    if (!names.firstBare) {
        aside += std::to_string(n);
    } else if (n > 1) {
        aside += "-" + std::to_string(n);
    }
    return aside;
}

// The number `entry` bears as a name `file` or a companion of it was moved aside under; 0 for any
// other name.
uint64_t asideNumberOf(std::string_view entry, std::string_view file, const AsideNames& names) {
    if (!entry.starts_with(file) || !entry.substr(file.size()).starts_with(names.mark)) return 0;
    std::string_view digits = entry.substr(file.size() + names.mark.size());
    for (std::string_view suffix : names.companions) {
        if (digits.ends_with(suffix)) {
            digits.remove_suffix(suffix.size());
            break;
        }
    }
    if (names.firstBare) {
        if (digits.empty()) return 1;
        if (!digits.starts_with('-')) return 0;
        digits.remove_prefix(1);
    }
    if (digits.empty() || digits.front() == '0') return 0;
    uint64_t n = 0;
    const char* end = digits.data() + digits.size();
    // A number past what the type holds is past any folder's: it leaves no gap that matters.
    auto [stop, error] = std::from_chars(digits.data(), end, n);
    return error == std::errc() && stop == end ? n : 0;
}

// A link already there, even one to nothing, is someone's damaged file too.
bool isTaken(const OpenFolder& folder, const std::string& name) {
    errno = 0;
    return folder.statusOf(name) || errno != ENOENT;
}

// The first number no entry of the folder bears; 0 when the folder cannot be listed.
uint64_t firstNumberInAGap(const OpenFolder& folder, const std::string& name, const AsideNames& names) {
    std::vector<uint64_t> taken;
    for (const FolderEntry& entry : folder.entries()) {
        if (uint64_t n = asideNumberOf(entry.name, name, names)) taken.push_back(n);
    }
    std::sort(taken.begin(), taken.end());
    uint64_t free = 1;
    for (uint64_t n : taken) {
        if (n > free) break;
        if (n == free) ++free;
    }
    return free;
}

bool isNumberTaken(const OpenFolder& folder, const std::string& name, const AsideNames& names, uint64_t n) {
    const std::string aside = asideName(name, names, n);
    if (isTaken(folder, aside)) return true;
    for (std::string_view suffix : names.companions) {
        if (isTaken(folder, aside + std::string(suffix))) return true;
    }
    return false;
}

// A free number after a kept one (1 when that is free), found by doubling past the numbers kept
// and halving back: a few looks, however many files were kept. When every number the doubling
// tries is taken, the folder's names are read for the first gap. 0 when none is found.
uint64_t freeAsideNumber(const OpenFolder& folder, const std::string& name, const AsideNames& names) {
    if (!isNumberTaken(folder, name, names, 1)) return 1;
    uint64_t kept = 1;
    uint64_t vacant = 2;
    while (isNumberTaken(folder, name, names, vacant)) {
        if (vacant >= kLargestAsideNumber) return firstNumberInAGap(folder, name, names);
        kept = vacant;
        vacant *= 2;
    }
    while (vacant - kept > 1) {
        uint64_t middle = kept + (vacant - kept) / 2;
        (isNumberTaken(folder, name, names, middle) ? kept : vacant) = middle;
    }
    return vacant;
}

// A number past every one the search above hands out, that nobody can foresee.
uint64_t unforeseeableAsideNumber() {
    static std::mutex mutex;
    static std::mt19937_64 generator{std::random_device{}()};
    std::lock_guard lock(mutex);
    return kLargestAsideNumber * 2 + generator() % kLargestAsideNumber;
}

// Makes `to` new for `from` to be renamed over, where the file system cannot rename without
// replacing: a folder takes an empty folder's place, anything else a file's.
bool reserveAsideName(const OpenFolder& folder, const std::string& from, const std::string& to) {
    auto status = folder.statusOf(from);
    if (!status) return false;
    if (S_ISDIR(status->st_mode)) return folder.makeFolder(to);
    int fd = folder.openFile(to, O_WRONLY | O_CREAT | O_EXCL, kOwnerFile);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// Renames `from` to `to` in `folder` unless something stands there; 0, or the errno of the
// failure (EEXIST when `to` is taken).
int renameWithoutReplacing(const OpenFolder& folder, const std::string& from, const std::string& to) {
    if (folder.rename(from, to, false)) return 0;
    if (errno != EINVAL) return errno;
    if (!reserveAsideName(folder, from, to)) return errno;
    if (folder.rename(from, to, true)) return 0;
    int error = errno;
    if (!folder.removeFile(to)) folder.removeFolder(to);
    return error;
}

}  // namespace

std::filesystem::path temporaryPathFor(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    // Appended piecewise: GCC 12 reports a false -Wrestrict on the joined temporary at -O3.
    temporary += ".";
    temporary += std::to_string(::getpid());
    temporary += kTemporarySuffix;
    return temporary;
}

bool writeTemporaryFile(const std::filesystem::path& path, std::string_view contents) {
    OpenFolder folder = openDataFolderHolding(path);
    return folder && writeTemporaryFileIn(folder, path.filename().string(), contents);
}

bool writeTemporaryFileIn(const OpenFolder& folder, const std::string& name, std::string_view contents) {
    const std::string temporary = temporaryPathFor(name).string();
    int fd = createTemporaryFile(folder, temporary);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, kOwnerFile) == 0 && writeAll(fd, contents) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        folder.removeFile(temporary);
        errno = error;
    }
    return ok;
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view contents) {
    OpenFolder folder = openDataFolderHolding(path);
    return folder && writeFileAtomicallyIn(folder, path, contents);
}

bool writeFileAtomicallyIn(const OpenFolder& folder, const std::filesystem::path& file,
                           std::string_view contents) {
    const std::string name = file.filename().string();
    if (!writeTemporaryFileIn(folder, name, contents)) return false;
    const std::string temporary = temporaryPathFor(name).string();
    pauseAtomicWrite(file);
    if (folder.rename(temporary, name, true)) return true;
    folder.removeFile(temporary);
    return false;
}

void setAtomicWritePauseForTesting(std::function<void(const std::filesystem::path& file)> pause) {
    std::lock_guard lock(pauseMutex);
    atomicWritePause() = std::move(pause);
}

void removeStaleTemporaryFiles(const std::filesystem::path& path) {
    OpenFolder folder = openDataFolderHolding(path);
    removeStaleTemporaryFilesIn(folder, folder.entries(), path.filename().string());
}

void removeStaleTemporaryFilesBelow(const std::filesystem::path& folder) {
    walkFolders(openDataFolder(folder), kDeepestTemporaryFolder,
                [](const OpenFolder& below, const std::vector<FolderEntry>& entries) {
                    removeStaleTemporaryFilesIn(below, entries, std::nullopt);
                });
}

std::filesystem::path moveFileAside(const std::filesystem::path& file, const AsideNames& names) {
    // Looked at, renamed and restricted in the folder opened once, so that a folder swapped for a
    // link meanwhile never has something moved where the link leads.
    std::string aside = moveFileAsideIn(openDataFolderHolding(file), file.filename().string(), names);
    return aside.empty() ? std::filesystem::path() : file.parent_path() / aside;
}

std::string moveFileAsideIn(const OpenFolder& folder, const std::string& name, const AsideNames& names) {
    if (!folder || !isTaken(folder, name)) return {};
    // Another process may take the number between the look and the rename: the rename never
    // replaces what it finds, and the look is taken again; after a few such losses, or when no
    // number is found, a number nobody can foresee.
    for (int attempt = 0; attempt < kAsideAttempts * 2; ++attempt) {
        uint64_t n = attempt < kAsideAttempts ? freeAsideNumber(folder, name, names) : 0;
        if (n == 0) n = unforeseeableAsideNumber();
        const std::string aside = asideName(name, names, n);
        int error = renameWithoutReplacing(folder, name, aside);
        if (error == 0) {
            folder.restrictToOwner(aside);
            for (std::string_view suffix : names.companions) {
                const std::string companion = name + std::string(suffix);
                const std::string companionAside = aside + std::string(suffix);
                if (!isTaken(folder, companion)) continue;
                if (renameWithoutReplacing(folder, companion, companionAside) == 0)
                    folder.restrictToOwner(companionAside);
            }
            return aside;
        }
        if (error != EEXIST && error != ENOTEMPTY) return {};
    }
    return {};
}

void restrictToOwner(const std::filesystem::path& file) {
    openDataFolderHolding(file).restrictToOwner(file.filename().string());
}
