#include "Platform/Foundation/DirectoryWalk.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr int kOpenFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
// Past any tree the app makes; bounds the descriptors a removal holds open at once.
constexpr int kDeepestTreeRemoval = 32;

// A name that stays in the folder it is looked up in.
bool staysInFolder(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

}  // namespace

OpenFolder::~OpenFolder() {
    if (fd_ >= 0) ::close(fd_);
}

OpenFolder::OpenFolder(OpenFolder&& other) noexcept : fd_(other.fd_) {
    other.fd_ = -1;
}

OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

OpenFolder OpenFolder::open(const std::filesystem::path& path) {
    return OpenFolder(::open(path.c_str(), kOpenFolderFlags));
}

OpenFolder OpenFolder::child(std::string_view name) const {
    if (fd_ < 0 || !staysInFolder(name)) {
        errno = EINVAL;
        return {};
    }
    return OpenFolder(::openat(fd_, std::string(name).c_str(), kOpenFolderFlags | O_NOFOLLOW));
}

OpenFolder OpenFolder::descend(const std::filesystem::path& relative) const {
    if (fd_ < 0 || relative.is_absolute()) {
        errno = EINVAL;
        return {};
    }
    OpenFolder at(::fcntl(fd_, F_DUPFD_CLOEXEC, 0));
    for (const std::filesystem::path& part : relative) {
        if (part.empty() || part == ".") continue;
        at = at.child(part.native());
        if (!at) return {};
    }
    return at;
}

std::vector<FolderEntry> OpenFolder::entries() const {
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
        ::fstatat(fd_, std::string(name).c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return status;
}

int OpenFolder::openFile(std::string_view name, int flags, mode_t mode) const {
    if (fd_ < 0 || !staysInFolder(name)) {
        errno = EINVAL;
        return -1;
    }
    return ::openat(fd_, std::string(name).c_str(), flags | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode);
}

bool OpenFolder::removeFile(std::string_view name) const {
    return fd_ >= 0 && staysInFolder(name) && ::unlinkat(fd_, std::string(name).c_str(), 0) == 0;
}

bool OpenFolder::removeTree(std::string_view name) const {
    return removeTree(name, 0);
}

bool OpenFolder::removeTree(std::string_view name, int depth) const {
    if (removeFile(name)) return true;
    if (errno != EISDIR && errno != EPERM) return false;
    if (depth >= kDeepestTreeRemoval) return false;
    OpenFolder folder = child(name);
    if (!folder) return false;
    for (const FolderEntry& entry : folder.entries()) folder.removeTree(entry.name, depth + 1);
    return ::unlinkat(fd_, std::string(name).c_str(), AT_REMOVEDIR) == 0;
}

namespace {

void walkFolderFrom(const OpenFolder& folder, int level, int deepest, const FolderVisit& visit) {
    const std::vector<FolderEntry> listed = folder.entries();
    visit(folder, listed);
    if (level >= deepest) return;
    for (const FolderEntry& entry : listed) {
        if (!entry.isFolder) continue;
        // A link put in the folder's place since it was listed fails to open, and is passed by.
        if (OpenFolder below = folder.child(entry.name)) walkFolderFrom(below, level + 1, deepest, visit);
    }
}

}  // namespace

void walkFolders(const OpenFolder& top, int deepest, const FolderVisit& visit) {
    if (top) walkFolderFrom(top, 0, deepest, visit);
}
