#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/FileReading.h"

// Folders held open by descriptor: the one way anything below the data folder is made, opened,
// read, locked, renamed or removed. Only the first folder is opened by its path, following links,
// as a person may have named a link (openDataFolder() in DataFile.h opens it); each folder below it
// is opened relative to its parent's descriptor without following one, and its entries are looked
// at, opened and removed relative to its own. Whatever is renamed or swapped for a link meanwhile,
// nothing outside the folder first opened is reached. A walk that removes stays on the file system
// the first folder lies on, as `rm --one-file-system` does: a folder mounted below it is not entered.
//
//   OpenFolder root = openDataFolder(FileLocations::dataRoot());
//   walkFolders(root, 2, [](const OpenFolder& folder, const std::vector<FolderEntry>& entries) {
//       for (const FolderEntry& entry : entries)
//           if (!entry.isFolder && isLeftover(entry.name)) folder.removeFile(entry.name);
//   });

struct FolderEntry {
    std::string name;
    // As listed; a folder renamed or swapped since is found out when it is opened.
    bool isFolder = false;
};

class OpenFolder;
OpenFolder openDataFolder(const std::filesystem::path& folder, const std::filesystem::path& root);

class OpenFolder {
public:
    OpenFolder() = default;
    ~OpenFolder();
    OpenFolder(OpenFolder&& other) noexcept;
    OpenFolder& operator=(OpenFolder&& other) noexcept;
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    explicit operator bool() const { return isOpen(); }

    // The folder `name` in this one, never a link to one; not open (errno set: ELOOP for a link)
    // when there is none.
    OpenFolder child(std::string_view name) const;
    // The folder `relative` below this one, each part opened as child() opens it; ".." and
    // absolute paths are refused.
    OpenFolder descend(const std::filesystem::path& relative) const;
    // Whether this folder lies on the file system, and in the mount, of the folder first opened.
    bool staysOnFileSystem() const;

    // The names in the folder, "." and ".." left out; empty when it cannot be read.
    std::vector<FolderEntry> entries() const;
    // The status of `name` itself, a link's and not its target's.
    std::optional<struct stat> statusOf(std::string_view name) const;
    // Opens `name` with `flags`, never following a link in its place.
    int openFile(std::string_view name, int flags, mode_t mode = 0600) const;
    // As openFile(), never waiting for a FIFO, and only a regular file: -1 with errno EISDIR for a
    // folder, EINVAL for anything else that is no regular file, ELOOP for a link.
    int openRegularFile(std::string_view name, int flags, mode_t mode = 0600) const;
    // openRegularFile() for reading within `cap` bytes (FileReading.h).
    FileReading openForReading(std::string_view name, size_t cap) const;
    // The bytes of the regular file `name` when it holds at most `cap` of them; a file past its
    // cap is refused as Damaged before a byte of it is read.
    DataFileContents readFile(std::string_view name, size_t cap) const;
    // openRegularFile() locked with flock, exclusively and without waiting: -1 with errno
    // EWOULDBLOCK when another open file holds the lock.
    int openLockedFile(std::string_view name, int flags, mode_t mode = 0600) const;
    // Makes the folder `name`, the owner's alone whatever the umask; false (errno EEXIST when
    // anything stands there) otherwise.
    bool makeFolder(std::string_view name) const;
    // Gives the regular file `name` to its owner alone (0600); anything else is left as it is.
    void restrictToOwner(std::string_view name) const;
    // Renames `from` to `to` in this folder; with `replacing` false it fails (EEXIST) where
    // anything stands at `to`, or (EINVAL) where the file system cannot tell.
    bool rename(std::string_view from, std::string_view to, bool replacing) const;
    // Gives the file `from` the further name `to`, which must be free.
    bool link(std::string_view from, std::string_view to) const;
    // Removes `name` unless it is a folder: a link goes, never what it names.
    bool removeFile(std::string_view name) const;
    // Removes the empty folder `name`.
    bool removeFolder(std::string_view name) const;
    // Removes `name` and, when it is a folder, everything in it, entering no link and no folder
    // on another file system. A tree deeper than any the app makes is left from where it runs too
    // deep.
    bool removeTree(std::string_view name) const;

    int descriptor() const { return fd_; }

private:
    // By its path, following links: only ever the data root or a place outside it.
    friend OpenFolder openDataFolder(const std::filesystem::path& folder, const std::filesystem::path& root);
    static OpenFolder open(const std::filesystem::path& path);

    struct Mount {
        dev_t device = 0;
        // 0 where the system does not tell it; then the device alone tells.
        uint64_t id = 0;
        bool isSameAs(const Mount& other) const;
    };
    static Mount mountOf(int fd);

    OpenFolder(int fd, Mount first) : fd_(fd), first_(first) {}
    bool removeTree(std::string_view name, int depth) const;

    int fd_ = -1;
    // The mount of the folder first opened, which every folder below it is held to.
    Mount first_;
};

// For tests: runs each time a folder below the first is opened, with its name, while the folder is
// held and before anything is done in it, so that a test can swap it for a link then; empty to run
// none.
void setFolderOpenedPauseForTesting(std::function<void(std::string_view name)> pause);

// Visits `top`, then the folders below it down to `deepest` levels (1: the folders `top` lists),
// each with its entries as listed, before any folder it lists is opened. A link is never entered,
// nor a folder on another file system than the folder `top` was opened from (`top` included).
using FolderVisit = std::function<void(const OpenFolder& folder, const std::vector<FolderEntry>& entries)>;
void walkFolders(const OpenFolder& top, int deepest, const FolderVisit& visit);
