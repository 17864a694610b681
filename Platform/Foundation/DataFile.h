#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

#include "Platform/Foundation/DirectoryWalk.h"

// Opening and making what the app keeps under its data root without following links. Whoever can
// put a link there could otherwise have the app read its files from, or write them to, any place
// the user can reach. A link, like anything else that is no regular file, reads as damaged, for
// its owner to move aside; only a folder reads as a file that cannot be used now, and is left
// alone. A link in place of a folder is moved aside and a real folder made.
//
//   DataFileContents read = readDataFile(file, kLargest);
//   if (read.state == DataFileState::Damaged) moveFileAside(file);

// Whether `folder` is a folder itself, not a link to one.
bool isRealFolder(const std::filesystem::path& folder);

// Whether `path` lies below the data root, where nothing is read or written through a link.
bool isWithinDataFolder(const std::filesystem::path& path);

// Opens `file` with `flags` in its folder opened by openDataFolder(), never following a link in its
// last part and never waiting for a FIFO's other end; it must be a regular file. Below the data
// root, a file in a folder that is a link there is missing. A descriptor, or -1 with errno set
// (ELOOP for a link, EISDIR for a folder, EINVAL for anything else that is no regular file, ENOENT
// for a missing one).
int openDataFile(const std::filesystem::path& file, int flags, mode_t mode = 0600);

// Opens `file` as openDataFile() does, for reading within `cap` bytes (FileReading.h).
FileReading openDataFileForReading(const std::filesystem::path& file, size_t cap);

// The bytes of `file` when it is a regular file of at most `cap` bytes; one past its cap is
// refused as Damaged before a byte of it is read.
DataFileContents readDataFile(const std::filesystem::path& file, size_t cap);

// Opens `folder` for whatever makes, writes, locks, renames or removes in it (DirectoryWalk): below
// the data root, the root by its path and each folder under it without following a link, so that
// a folder swapped for a link meanwhile leads nowhere; the root itself, and a place outside it (one
// a person chose), by its path.
OpenFolder openDataFolder(const std::filesystem::path& folder);
// The same below the data root `root` taken earlier, which may have changed since.
OpenFolder openDataFolder(const std::filesystem::path& folder, const std::filesystem::path& root);
// The folder `file` lies in, opened as openDataFolder() opens it.
OpenFolder openDataFolderHolding(const std::filesystem::path& file);

// Makes `folder` and its missing parents, each new one the owner's alone (0700), and opens it as
// openDataFolder() does; folders that exist keep their modes. Below the data root each folder is
// made in its parent opened by descriptor, and a link in place of a folder is moved aside
// ("<name>.broken-<n>") and a folder made there; the data root itself may be a link a person chose.
// Not open, with `error` set, when `folder` is not a folder afterwards.
OpenFolder makeDataFolder(const std::filesystem::path& folder, std::error_code& error);
// The same, for whoever needs only the folder made.
bool makeDataDirectory(const std::filesystem::path& folder, std::error_code& error);

// Removes the file `file` (a link itself, never what it names; not a folder) in its folder opened
// by openDataFolder(). Whether it was removed.
bool removeDataFile(const std::filesystem::path& file);
