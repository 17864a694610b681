/*
 * Reaches places below the data root folder by folder, and places outside it by plain path;
 * belowDataRoot() decides which of the two applies. openDataFolder() opens what exists, while
 * makeDataFolder() also makes what is missing. Opening, reading and removing a file start from its
 * holding folder and then name only the file within it. Failures of the opening calls travel in
 * errno, so it has to be read before another call can change it.
 */
#include "Platform/Foundation/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "Platform/Foundation/FileIO.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Foundation/Log.h"

namespace {

constexpr mode_t kOwnerOnlyFolder = S_IRWXU;

// `path` relative to the data root `root`, or empty when it does not lie below it.
std::filesystem::path belowDataRoot(const std::filesystem::path& path,
                                    const std::filesystem::path& root = FileLocations::dataRootPath()) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) return {};
    // Compared as text, without looking at links: with root /data, /data/a/../b gives b, while
    // /data gives "." and /other gives ../other, both refused.
    std::filesystem::path below = absolute.lexically_normal().lexically_relative(root);
    if (below.empty() || *below.begin() == ".." || below == ".") return {};
    return below;
}

// Makes `folder` and its missing parents by path, following links: only the data root, which may
// be a link a person chose, and places outside it.
bool makeFoldersByPath(const std::filesystem::path& folder, std::error_code& error) {
    if (std::filesystem::is_directory(folder, error)) return true;
    std::filesystem::path parent = folder.parent_path();
    if (!parent.empty() && parent != folder && !makeFoldersByPath(parent, error)) return false;
    int failure = 0;
    if (::mkdir(folder.c_str(), kOwnerOnlyFolder) == 0) {
        // The umask may have taken bits the owner needs.
        if (::chmod(folder.c_str(), kOwnerOnlyFolder) != 0) failure = errno;
    } else {
        failure = errno;
        // Something already has the name: a folder, perhaps made meanwhile, is as good; anything
        // else is ENOTDIR.
        if (failure == EEXIST) failure = std::filesystem::is_directory(folder, error) ? 0 : ENOTDIR;
    }
    // The checks above may leave a code in `error` even when the folder was then made, so success
    // clears it.
    error = failure ? std::error_code(failure, std::generic_category()) : std::error_code();
    return failure == 0;
}

// The folder `name` in `parent`, made when missing; a link in its place is moved aside first.
OpenFolder makeFolderIn(const OpenFolder& parent, const std::string& name, std::error_code& error) {
    if (OpenFolder folder = parent.child(name)) return folder;
    // child() left its reason in errno: a link is moved aside, a missing folder is made below, and
    // anything else is left alone and reported.
    if (errno == ELOOP) {
        std::string aside = moveFileAsideIn(parent, name);
        if (aside.empty()) {
            error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
            return {};
        }
        logLine(name + " was a link; moved aside to " + aside);
    } else if (errno != ENOENT) {
        error = std::error_code(errno, std::generic_category());
        return {};
    }
    // Made by another meanwhile is as good.
    if (!parent.makeFolder(name) && errno != EEXIST) {
        error = std::error_code(errno, std::generic_category());
        return {};
    }
    // Opened anew even after EEXIST, as what took the name meanwhile may be no folder; that fails
    // here.
    OpenFolder folder = parent.child(name);
    if (!folder) error = std::error_code(errno, std::generic_category());
    return folder;
}

}  // namespace

int openDataFile(const std::filesystem::path& file, int flags, mode_t mode) {
    OpenFolder folder = openDataFolderHolding(file);
    if (!folder) {
        // Not there as far as the data folder goes: a write makes the folder anew (makeDataFolder).
        if (errno == ELOOP) errno = ENOENT;
        return -1;
    }
    return folder.openRegularFile(file.filename().native(), flags, mode);
}

FileReading openDataFileForReading(const std::filesystem::path& file, size_t cap) {
    return FileReading::opened(openDataFile(file, O_RDONLY), cap);
}

DataFileContents readDataFile(const std::filesystem::path& file, size_t cap) {
    return openDataFileForReading(file, cap).readAll();
}

bool isRealFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // symlink_status looks at the link itself, and a missing path has another type, so both give
    // false.
    return std::filesystem::symlink_status(folder, error).type() == std::filesystem::file_type::directory;
}

bool isWithinDataFolder(const std::filesystem::path& path) {
    return !belowDataRoot(path).empty();
}

OpenFolder openDataFolder(const std::filesystem::path& folder) {
    return openDataFolder(folder, FileLocations::dataRootPath());
}

OpenFolder openDataFolder(const std::filesystem::path& folder, const std::filesystem::path& root) {
    const std::filesystem::path below = belowDataRoot(folder, root);
    if (below.empty()) return OpenFolder::open(folder);
    return OpenFolder::open(root).descend(below);
}

OpenFolder openDataFolderHolding(const std::filesystem::path& file) {
    // A bare name such as a.json has an empty parent and lies in the current folder.
    return openDataFolder(file.parent_path().empty() ? "." : file.parent_path());
}

OpenFolder makeDataFolder(const std::filesystem::path& folder, std::error_code& error) {
    error.clear();
    const std::filesystem::path below = belowDataRoot(folder);
    // With root /data, /data/a/b has /data made by path, then a and b each in its parent; outside
    // the root `below` is empty, so the whole path is made here and the loop does nothing.
    const std::filesystem::path byPath = below.empty() ? folder : FileLocations::dataRootPath();
    if (!makeFoldersByPath(byPath, error)) return {};
    OpenFolder at = openDataFolder(byPath);
    if (!at) error = std::error_code(errno, std::generic_category());
    for (const std::filesystem::path& part : below) {
        if (!at) break;
        // A trailing slash leaves an empty last part.
        if (part.empty() || part == ".") continue;
        at = makeFolderIn(at, part.native(), error);
    }
    return at;
}

bool makeDataDirectory(const std::filesystem::path& folder, std::error_code& error) {
    return makeDataFolder(folder, error).isOpen();
}

bool removeDataFile(const std::filesystem::path& file) {
    return openDataFolderHolding(file).removeFile(file.filename().native());
}
