#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Folders held open by descriptor, for every walk that removes or writes in the data folder. Only
// the first folder is opened by its path, following links, as a person may have named a link;
// each folder below it is opened relative to its parent's descriptor without following one, and
// its entries are looked at, opened and removed relative to its own. Whatever is renamed or swapped
// for a link meanwhile, nothing outside the folder first opened is reached.
//
//   OpenFolder root = OpenFolder::open(dataRoot);
//   walkFolders(root, 2, [](const OpenFolder& folder, const std::vector<FolderEntry>& entries) {
//       for (const FolderEntry& entry : entries)
//           if (!entry.isFolder && isLeftover(entry.name)) folder.removeFile(entry.name);
//   });

struct FolderEntry {
    std::string name;
    // As listed; a folder renamed or swapped since is found out when it is opened.
    bool isFolder = false;
};

class OpenFolder {
public:
    OpenFolder() = default;
    ~OpenFolder();
    OpenFolder(OpenFolder&& other) noexcept;
    OpenFolder& operator=(OpenFolder&& other) noexcept;
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    // The folder at `path`, following links on the way; not open (errno set) when it is no folder.
    static OpenFolder open(const std::filesystem::path& path);

    bool isOpen() const { return fd_ >= 0; }
    explicit operator bool() const { return isOpen(); }

    // The folder `name` in this one, never a link to one; not open (errno set) when there is none.
    OpenFolder child(std::string_view name) const;
    // The folder `relative` below this one, each part opened as child() opens it; ".." and
    // absolute paths are refused.
    OpenFolder descend(const std::filesystem::path& relative) const;

    // The names in the folder, "." and ".." left out; empty when it cannot be read.
    std::vector<FolderEntry> entries() const;
    // The status of `name` itself, a link's and not its target's.
    std::optional<struct stat> statusOf(std::string_view name) const;
    // Opens `name` with `flags`, never following a link in its place.
    int openFile(std::string_view name, int flags, mode_t mode = 0600) const;
    // Removes `name` unless it is a folder: a link goes, never what it names.
    bool removeFile(std::string_view name) const;
    // Removes `name` and, when it is a folder, everything in it, entering no link. A tree deeper
    // than any the app makes is left from where it runs too deep.
    bool removeTree(std::string_view name) const;

    int descriptor() const { return fd_; }

private:
    explicit OpenFolder(int fd) : fd_(fd) {}
    bool removeTree(std::string_view name, int depth) const;

    int fd_ = -1;
};

// Visits `top`, then the folders below it down to `deepest` levels (1: the folders `top` lists),
// each with its entries as listed, before any folder it lists is opened. A link is never entered.
using FolderVisit = std::function<void(const OpenFolder& folder, const std::vector<FolderEntry>& entries)>;
void walkFolders(const OpenFolder& top, int deepest, const FolderVisit& visit);
