#include "Views/GraffitiBoard/SnapshotFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <string_view>
#include <vector>

#include "Platform/Foundation/DataFile.h"
#include "Platform/Foundation/FileIO.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Graphics/ImageHeader.h"

namespace {

constexpr std::string_view kLockSuffix = ".lock";
constexpr std::string_view kSnapshotSuffix = ".png";
// Taking a fresh lock file can lose to a sweep that locked it a moment before, judging it a closed
// board's; the sweep then removes it, and the next try makes a new one.
constexpr int kLockAttempts = 3;

// Whether `name` in `folder` still names the file open as `fd`.
bool namesOpenFileIn(int fd, const OpenFolder& folder, const std::string& name) {
    struct stat opened {};
    auto named = folder.statusOf(name);
    return ::fstat(fd, &opened) == 0 && named && opened.st_dev == named->st_dev &&
           opened.st_ino == named->st_ino;
}

// The board a file of the folder belongs to, and whether it is the board's lock:
// "<board>.lock", "<board>-<index>.png", or a temporary file of a snapshot being written,
// "<board>-<index>.png.<…>". Nothing for any other name.
struct BoardFileName {
    std::string board;
    bool isLock = false;
};

std::optional<BoardFileName> parseBoardFileName(std::string_view name) {
    if (name.ends_with(kLockSuffix) && name.size() > kLockSuffix.size())
        return BoardFileName{std::string(name.substr(0, name.size() - kLockSuffix.size())), true};
    size_t suffix = name.rfind(kSnapshotSuffix);
    if (suffix == std::string_view::npos) return std::nullopt;
    std::string_view rest = name.substr(suffix + kSnapshotSuffix.size());
    if (!rest.empty() && rest.front() != '.') return std::nullopt;
    std::string_view stem = name.substr(0, suffix);
    size_t dash = stem.rfind('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == stem.size()) return std::nullopt;
    for (char c : stem.substr(dash + 1))
        if (c < '0' || c > '9') return std::nullopt;
    return BoardFileName{std::string(stem.substr(0, dash)), false};
}

// The lock of a board that is no longer open, held while its files go, so that a sweep running
// beside this one leaves them to it. A missing lock file, or anything but a file in its place, is no
// open board's.
class ClosedBoardLock {
public:
    ClosedBoardLock(const OpenFolder& folder, std::string name) : folder_(folder), name_(std::move(name)) {
        fd_ = folder_.openLockedFile(name_, O_RDONLY);
        if (fd_ < 0) {
            closed_ = errno == ENOENT || errno == ELOOP || errno == EINVAL || errno == EISDIR;
            return;
        }
        // Locked after a sweep before this one removed the file, it would be no board's lock.
        closed_ = namesOpenFileIn(fd_, folder_, name_);
    }
    ~ClosedBoardLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    ClosedBoardLock(const ClosedBoardLock&) = delete;
    ClosedBoardLock& operator=(const ClosedBoardLock&) = delete;

    bool closed() const { return closed_; }
    void removeFile() const { folder_.removeFile(name_); }

private:
    const OpenFolder& folder_;
    std::string name_;
    int fd_ = -1;
    bool closed_ = false;
};

}  // namespace

OpenFolder SnapshotFolder::open() const {
    return openDataFolder(folder, root);
}

void SnapshotFolder::make() const {
    OpenFolder parent = openDataFolder(folder.parent_path(), root);
    const std::string name = folder.filename().string();
    auto status = parent.statusOf(name);
    // Whatever stands in the folder's place is someone's, kept as the data folder keeps a link.
    if (status && !S_ISDIR(status->st_mode)) {
        std::string aside = moveFileAsideIn(parent, name);
        if (!aside.empty()) logLine(name + " was no folder; moved aside to " + aside);
    }
    parent.makeFolder(name);
}

std::filesystem::path SnapshotFolder::snapshotFile(const std::string& board, int64_t index) const {
    return folder / (board + "-" + std::to_string(index) + std::string(kSnapshotSuffix));
}

std::filesystem::path SnapshotFolder::lockFile(const std::string& board) const {
    return folder / (board + std::string(kLockSuffix));
}

bool BoardLock::hold(const OpenFolder& folder, const SnapshotFolder& snapshots, const std::string& board) {
    const std::string name = snapshots.lockFile(board).filename().string();
    if (fd_ >= 0 && snapshots.folder == snapshots_.folder && name == name_ &&
        namesOpenFileIn(fd_, folder, name_))
        return true;
    release();
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        int fd = folder.openLockedFile(name, O_RDWR | O_CREAT);
        if (fd < 0 && errno != EWOULDBLOCK) return false;
        if (fd >= 0 && namesOpenFileIn(fd, folder, name)) {
            fd_ = fd;
            snapshots_ = snapshots;
            name_ = name;
            return true;
        }
        if (fd >= 0) ::close(fd);
    }
    return false;
}

void BoardLock::release() {
    if (fd_ < 0) return;
    OpenFolder folder = snapshots_.open();
    if (folder && namesOpenFileIn(fd_, folder, name_)) folder.removeFile(name_);
    ::close(fd_);
    fd_ = -1;
    name_.clear();
}

std::optional<std::string> readSnapshotFile(const SnapshotFolder& snapshots, const std::string& board,
                                            int64_t index) {
    DataFileContents contents = snapshots.open().readFile(
        snapshots.snapshotFile(board, index).filename().string(), ImageHeader::maximumFileSize);
    if (contents.state != DataFileState::Read) return std::nullopt;
    return std::move(contents.bytes);
}

void removeSnapshotFiles(const SnapshotFolder& snapshots, const std::string& board) {
    OpenFolder folder = snapshots.open();
    for (const FolderEntry& entry : folder.entries()) {
        auto parsed = parseBoardFileName(entry.name);
        if (parsed && parsed->board == board && !parsed->isLock) folder.removeFile(entry.name);
    }
}

void removeFilesOfClosedBoards(const SnapshotFolder& snapshots) {
    // A walk of the folder alone: it stays on the data folder's file system.
    walkFolders(snapshots.open(), 0, [&](const OpenFolder& folder, const std::vector<FolderEntry>& entries) {
        std::map<std::string, std::vector<std::string>> snapshotsByBoard;
        for (const FolderEntry& entry : entries) {
            auto parsed = parseBoardFileName(entry.name);
            if (!parsed) {
                folder.removeTree(entry.name);
                continue;
            }
            auto& names = snapshotsByBoard[parsed->board];
            if (!parsed->isLock) names.push_back(entry.name);
        }
        for (const auto& [board, names] : snapshotsByBoard) {
            ClosedBoardLock lock(folder, snapshots.lockFile(board).filename().string());
            if (!lock.closed()) continue;
            for (const std::string& name : names) folder.removeFile(name);
            lock.removeFile();
        }
    });
}
