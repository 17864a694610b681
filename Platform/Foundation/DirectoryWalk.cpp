/*
 * Works on files and folders by name, relative to an open descriptor. open() starts from a path
 * and records that folder's mount; child() and descend() hand the record on, and removeTree() and
 * walkFolders() check a folder against it before listing it. Names must pass staysInFolder(), so
 * none used holds a slash or climbs with "..". Failures come back mostly as a closed folder, -1 or
 * false with the reason in errno, so some steps save errno before they close or look further. Each
 * OpenFolder owns its descriptor and closes it when destroyed.
 */
#include "Platform/Foundation/DirectoryWalk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

namespace {

constexpr int kOpenFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
constexpr mode_t kNewFolderMode = S_IRWXU;
constexpr mode_t kRestrictedFileMode = S_IRUSR | S_IWUSR;
// Past any tree the app makes; bounds the descriptors a removal holds open at once.
constexpr int kDeepestTreeRemoval = 32;

// A name that stays in the folder it is looked up in.
bool staysInFolder(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

std::mutex folderPauseMutex;
std::function<void(std::string_view)>& folderOpenedPause() {
    static std::function<void(std::string_view)> pause;
    return pause;
}

void pauseOnFolderOpened(std::string_view name) {
    std::function<void(std::string_view)> pause;
    {
        std::lock_guard lock(folderPauseMutex);
        // Copied out so that the function runs without the lock: it may open folders or replace
        // the pause itself, which would deadlock on this mutex otherwise.
        pause = folderOpenedPause();
    }
    if (pause) pause(name);
}

// Closes `fd`, keeping the errno that made the caller give it up.
void closeKeepingError(int fd, int error) {
    ::close(fd);
    errno = error;
}

}  // namespace

OpenFolder::~OpenFolder() {
    if (fd_ >= 0) ::close(fd_);
}

OpenFolder::OpenFolder(OpenFolder&& other) noexcept : fd_(other.fd_), first_(other.first_) {
    // Leaves one owner, so the descriptor is closed once.
    other.fd_ = -1;
}

OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        first_ = other.first_;
        other.fd_ = -1;
    }
    return *this;
}

bool OpenFolder::Mount::isSameAs(const Mount& other) const {
    // On one device, ids 31 and 44 differ, while 0 and 44 count as the same because one side does
    // not know its mount.
    return device == other.device && (id == 0 || other.id == 0 || id == other.id);
}

OpenFolder::Mount OpenFolder::mountOf(int fd) {
    // The mount, not only the device: a folder bound below the data folder from the same file
    // system has the device of the folder it is bound in.
    struct statx status {};
    if (::statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &status) == 0) {
        // The kernel sets the mask bit only when it filled in the id; a kernel that does not know
        // the request leaves it clear.
        uint64_t id = (status.stx_mask & STATX_MNT_ID) ? status.stx_mnt_id : 0;
        // makedev() packs the numbers as st_dev holds them, so this compares with a device taken
        // from fstat() below.
        return {makedev(status.stx_dev_major, status.stx_dev_minor), id};
    }
    struct stat plain {};
    return {::fstat(fd, &plain) == 0 ? plain.st_dev : 0, 0};
}

OpenFolder OpenFolder::open(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), kOpenFolderFlags);
    // The first folder is its own reference. Folders below receive this mount rather than their
    // own, otherwise staysOnFileSystem() would compare each with itself.
    return fd < 0 ? OpenFolder() : OpenFolder(fd, mountOf(fd));
}

OpenFolder OpenFolder::child(std::string_view name) const {
    if (fd_ < 0 || !staysInFolder(name)) {
        errno = EINVAL;
        return {};
    }
    // A string_view need not end in a null byte, which the system call needs.
    const std::string named(name);
    int fd = ::openat(fd_, named.c_str(), kOpenFolderFlags | O_NOFOLLOW);
    if (fd >= 0) {
        pauseOnFolderOpened(named);
        return OpenFolder(fd, first_);
    }
    // A link is refused as "not a folder" when a folder is asked for; its owner needs to know it
    // is a link.
    const int error = errno;
    auto status = statusOf(named);
    errno = status && S_ISLNK(status->st_mode) ? ELOOP : error;
    return {};
}

OpenFolder OpenFolder::descend(const std::filesystem::path& relative) const {
    if (fd_ < 0 || relative.is_absolute()) {
        errno = EINVAL;
        return {};
    }
    // Starts from a duplicate, because each step of the loop closes the folder it replaces and
    // this one must stay open. An empty path or "." gives this same folder again.
    OpenFolder at(::fcntl(fd_, F_DUPFD_CLOEXEC, 0), first_);
    for (const std::filesystem::path& part : relative) {
        // Iterating a path with a trailing slash, such as "a/b/", yields an empty last part.
        if (part.empty() || part == ".") continue;
        // A ".." part is refused by child(), so "a/../b" fails even though it would lead back
        // inside.
        at = at.child(part.native());
        if (!at) return {};
    }
    return at;
}

bool OpenFolder::staysOnFileSystem() const {
    return fd_ >= 0 && mountOf(fd_).isSameAs(first_);
}

std::vector<FolderEntry> OpenFolder::entries() const {
    // The listing is complete before it is returned, so a caller can remove entries without
    // disturbing a directory stream still being read.
    std::vector<FolderEntry> listed;
    // The stream owns and closes the copy; the copy shares the position, so it starts afresh.
    int copy = fd_ < 0 ? -1 : ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return listed;
    DIR* stream = ::fdopendir(copy);
    if (!stream) {
        ::close(copy);
        return listed;
    }
    ::rewinddir(stream);
    while (const dirent* entry = ::readdir(stream)) {
        std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        bool isFolder = entry->d_type == DT_DIR;
        // Some file systems do not report a type in the listing, so the entry itself is looked at.
        // A link to a folder counts as no folder either way.
        if (entry->d_type == DT_UNKNOWN) {
            auto status = statusOf(name);
            isFolder = status && S_ISDIR(status->st_mode);
        }
        listed.push_back({std::string(name), isFolder});
    }
    ::closedir(stream);
    return listed;
}

std::optional<struct stat> OpenFolder::statusOf(std::string_view name) const {
    struct stat status {};
    if (fd_ < 0 || !staysInFolder(name) ||
        ::fstatat(fd_, std::string(name).c_str(), &status, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT) != 0)
        return std::nullopt;
    return status;
}

int OpenFolder::openFile(std::string_view name, int flags, mode_t mode) const {
    if (fd_ < 0 || !staysInFolder(name)) {
        errno = EINVAL;
        return -1;
    }
    // O_NOCTTY keeps a terminal device opened by name from becoming the process's controlling
    // terminal. The mode matters only when the flags create a file.
    return ::openat(fd_, std::string(name).c_str(), flags | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode);
}

int OpenFolder::openRegularFile(std::string_view name, int flags, mode_t mode) const {
    // Without O_NONBLOCK, opening a FIFO to read would wait for a writer. The type is checked on
    // the descriptor afterwards, not by name beforehand, so the file checked is the file used.
    int fd = openFile(name, flags | O_NONBLOCK, mode);
    if (fd < 0) return -1;
    struct stat status {};
    // Not known to be damaged when it cannot be looked at: the caller must leave it where it is.
    if (::fstat(fd, &status) != 0) {
        closeKeepingError(fd, errno);
        return -1;
    }
    if (!S_ISREG(status.st_mode)) {
        // A folder opens without error for reading, so the errno the caller expects has to be set
        // by hand.
        closeKeepingError(fd, S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
        return -1;
    }
    return fd;
}

FileReading OpenFolder::openForReading(std::string_view name, size_t cap) const {
    return FileReading::opened(openRegularFile(name, O_RDONLY), cap);
}

DataFileContents OpenFolder::readFile(std::string_view name, size_t cap) const {
    return openForReading(name, cap).readAll();
}

int OpenFolder::openLockedFile(std::string_view name, int flags, mode_t mode) const {
    int fd = openRegularFile(name, flags, mode);
    // One return serves both a failed open (-1) and a lock obtained. The lock belongs to the open
    // file, not the process: a second open of the same file is refused even within this process,
    // and the lock lasts until the descriptor and its duplicates are closed.
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    closeKeepingError(fd, errno);
    return -1;
}

bool OpenFolder::makeFolder(std::string_view name) const {
    if (fd_ < 0 || !staysInFolder(name)) {
        errno = EINVAL;
        return false;
    }
    if (::mkdirat(fd_, std::string(name).c_str(), kNewFolderMode) != 0) return false;
    // The umask may have taken bits the owner needs.
    OpenFolder made = child(name);
    return made && ::fchmod(made.fd_, kNewFolderMode) == 0;
}

void OpenFolder::restrictToOwner(std::string_view name) const {
    // The mode is changed through this descriptor, so it lands on the file found to be regular
    // even if the name is swapped meanwhile.
    int fd = openRegularFile(name, O_RDONLY);
    if (fd < 0) return;
    ::fchmod(fd, kRestrictedFileMode);
    ::close(fd);
}

bool OpenFolder::rename(std::string_view from, std::string_view to, bool replacing) const {
    if (fd_ < 0 || !staysInFolder(from) || !staysInFolder(to)) {
        errno = EINVAL;
        return false;
    }
    // RENAME_NOREPLACE makes the check and the rename one step, so nothing can take `to` in
    // between. renameWithoutReplacing() in FileIO.cpp turns to a reserved name when this gives
    // EINVAL.
    return ::renameat2(fd_, std::string(from).c_str(), fd_, std::string(to).c_str(),
                       replacing ? 0 : RENAME_NOREPLACE) == 0;
}

bool OpenFolder::link(std::string_view from, std::string_view to) const {
    if (fd_ < 0 || !staysInFolder(from) || !staysInFolder(to)) {
        errno = EINVAL;
        return false;
    }
    // With flags 0 a symbolic link at `from` gets the further name itself; its target is not
    // followed.
    return ::linkat(fd_, std::string(from).c_str(), fd_, std::string(to).c_str(), 0) == 0;
}

bool OpenFolder::removeFile(std::string_view name) const {
    return fd_ >= 0 && staysInFolder(name) && ::unlinkat(fd_, std::string(name).c_str(), 0) == 0;
}

bool OpenFolder::removeFolder(std::string_view name) const {
    return fd_ >= 0 && staysInFolder(name) && ::unlinkat(fd_, std::string(name).c_str(), AT_REMOVEDIR) == 0;
}

bool OpenFolder::removeTree(std::string_view name) const {
    return removeTree(name, 0);
}

bool OpenFolder::removeTree(std::string_view name, int depth) const {
    if (removeFile(name)) return true;
    // Trying to unlink first saves a look at the type. Linux answers EISDIR for a folder and POSIX
    // allows EPERM; any other error ends the removal here.
    if (errno != EISDIR && errno != EPERM) return false;
    // The name first given is depth 0, so folders at depths 0 to 31 are entered, each holding one
    // descriptor while its contents are removed. A folder at depth 32 stays, and so do those above
    // it, since they are not empty.
    if (depth >= kDeepestTreeRemoval) return false;
    OpenFolder folder = child(name);
    if (!folder) return false;
    if (!folder.staysOnFileSystem()) {
        errno = EXDEV;
        return false;
    }
    // Single failures are not checked here: the rest is still removed, and whatever stays makes
    // removeFolder() fail, so the result tells of it.
    for (const FolderEntry& entry : folder.entries()) folder.removeTree(entry.name, depth + 1);
    return removeFolder(name);
}

namespace {

void walkFolderFrom(const OpenFolder& folder, int level, int deepest, const FolderVisit& visit) {
    if (!folder.staysOnFileSystem()) return;
    const std::vector<FolderEntry> listed = folder.entries();
    visit(folder, listed);
    // `top` is level 0, so a `deepest` of 0 visits it alone. Each level keeps its folder open
    // while those below are walked, at most `deepest` + 1 at once.
    if (level >= deepest) return;
    // Goes by the list taken before the visit: a folder the visitor makes is not entered, and one
    // it removes fails to open and is skipped.
    for (const FolderEntry& entry : listed) {
        if (!entry.isFolder) continue;
        // A link put in the folder's place since it was listed fails to open, and is passed by.
        if (OpenFolder below = folder.child(entry.name)) walkFolderFrom(below, level + 1, deepest, visit);
    }
}

}  // namespace

void walkFolders(const OpenFolder& top, int deepest, const FolderVisit& visit) {
    // When `top` is not open, `visit` is not called at all.
    if (top) walkFolderFrom(top, 0, deepest, visit);
}

void setFolderOpenedPauseForTesting(std::function<void(std::string_view name)> pause) {
    // The same lock as in pauseOnFolderOpened(), so a folder opened on another thread copies
    // either the old function or the new one whole.
    std::lock_guard lock(folderPauseMutex);
    folderOpenedPause() = std::move(pause);
}
