#include "Platform/Foundation/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "Platform/Foundation/FileIO.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RegularFileRead.h"

namespace {

constexpr mode_t kOwnerOnlyFolder = S_IRWXU;

// `path` relative to the data root, or empty when it does not lie below it.
std::filesystem::path belowDataRoot(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) return {};
    std::filesystem::path below = absolute.lexically_normal().lexically_relative(FileLocations::dataRootPath());
    if (below.empty() || *below.begin() == ".." || below == ".") return {};
    return below;
}

// Makes the one folder `folder`, whose parent is a real folder.
bool makeOneFolder(const std::filesystem::path& folder, std::error_code& error) {
    struct stat status {};
    if (::lstat(folder.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) return true;
        if (!S_ISLNK(status.st_mode)) {
            error = std::make_error_code(std::errc::not_a_directory);
            return false;
        }
        std::filesystem::path aside = moveFileAside(folder);
        if (aside.empty()) {
            error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
            return false;
        }
        logLine(folder.filename().string() + " was a link; moved aside to " + aside.filename().string());
    } else if (errno != ENOENT) {
        error = std::error_code(errno, std::generic_category());
        return false;
    }
    if (::mkdir(folder.c_str(), kOwnerOnlyFolder) == 0) {
        // The umask may have taken bits the owner needs.
        if (::chmod(folder.c_str(), kOwnerOnlyFolder) == 0) return true;
    } else if (errno == EEXIST && ::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        return true;
    }
    error = std::error_code(errno, std::generic_category());
    return false;
}

// Whether a folder between the data root and `file` is a link: the file is then not the data
// folder's own, wherever the link leads.
bool isReachedThroughALink(const std::filesystem::path& file) {
    const std::filesystem::path below = belowDataRoot(file);
    if (below.empty()) return false;
    std::filesystem::path at = FileLocations::dataRootPath();
    const std::filesystem::path folders = below.parent_path();
    for (const std::filesystem::path& part : folders) {
        at /= part;
        struct stat status {};
        if (::lstat(at.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) return true;
    }
    return false;
}

}  // namespace

int openDataFile(const std::filesystem::path& file, int flags, mode_t mode) {
    // Not there as far as the data folder goes: a write makes the folder anew (makeDataDirectory).
    if (isReachedThroughALink(file)) {
        errno = ENOENT;
        return -1;
    }
    int fd = ::open(file.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode);
    if (fd < 0) return -1;
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        // Not known to be damaged: the caller must leave it where it is.
        int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    return fd;
}

DataFileState dataFileStateAfter(int openError) {
    if (openError == ENOENT) return DataFileState::Missing;
    if (openError == ELOOP || openError == EINVAL) return DataFileState::Damaged;
    return DataFileState::CannotRead;
}

DataFileContents readDataFile(const std::filesystem::path& file, size_t maximumSize) {
    int fd = openDataFile(file, O_RDONLY);
    if (fd < 0) return {dataFileStateAfter(errno), {}};
    DataFileContents contents = readOpenedFile(fd, maximumSize);
    ::close(fd);
    return contents;
}

bool isRealFolder(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::symlink_status(folder, error).type() == std::filesystem::file_type::directory;
}

bool isWithinDataFolder(const std::filesystem::path& path) {
    return !belowDataRoot(path).empty();
}

OpenFolder openDataFolder(const std::filesystem::path& folder) {
    const std::filesystem::path below = belowDataRoot(folder);
    if (below.empty()) return OpenFolder::open(folder);
    return OpenFolder::open(FileLocations::dataRootPath()).descend(below);
}

bool makeDataDirectory(const std::filesystem::path& folder, std::error_code& error) {
    error.clear();
    const std::filesystem::path below = belowDataRoot(folder);
    if (below.empty()) return createPrivateDirectories(folder, error);
    std::filesystem::path at = FileLocations::dataRoot();
    for (const std::filesystem::path& part : below) {
        if (part.empty()) continue;
        at /= part;
        if (!makeOneFolder(at, error)) return false;
    }
    return true;
}
