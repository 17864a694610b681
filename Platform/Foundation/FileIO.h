#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

class OpenFolder;

// Whole-file writes for the files the app keeps (user defaults, keychain, ...), and the owner-only
// modes every file and folder of the app's data gets: they hold tokens and personal data, so
// nobody else on the machine may read them, whatever the umask. Every change is made in a folder
// opened by descriptor (DirectoryWalk.h, DataFile.h); reads go through FileReading.h.

// Writes `contents` to a temporary file beside `path`, flushes it to disk and renames it over
// `path`, so a reader sees the old file or the new one, never a part. The file is the owner's
// alone (0600). Returns whether it succeeded; on failure `path` is untouched and the temporary
// file is removed. The folder is opened once, below the data root without following a link
// (openDataFolder), and both files are made and renamed in it: a folder swapped for a link
// meanwhile never takes the write elsewhere.
[[nodiscard]] bool writeFileAtomically(const std::filesystem::path& path, std::string_view contents);
// The same for the file named as `file`'s last part in `folder`, opened already; `file` is what
// the pause for tests is told.
[[nodiscard]] bool writeFileAtomicallyIn(const OpenFolder& folder, const std::filesystem::path& file,
                                         std::string_view contents);

// Writes `contents` whole to temporaryPathFor(`path`), flushed to disk and the owner's alone. The
// file is made new: whatever stood at that name (a link, a FIFO, a leftover) is removed first,
// never opened, so nothing is written through a link or waits for a reader; a folder there fails
// the write. On failure nothing is left at that name and errno tells why.
[[nodiscard]] bool writeTemporaryFile(const std::filesystem::path& path, std::string_view contents);

// The same for the file `name` in `folder`, opened already.
[[nodiscard]] bool writeTemporaryFileIn(const OpenFolder& folder, const std::string& name,
                                        std::string_view contents);

// The name of the temporary file that writeFileAtomically uses for `path` in this process:
// "<name>.<pid>.tmp". Writes of one file in one process must not overlap.
std::filesystem::path temporaryPathFor(const std::filesystem::path& path);

// Removes the temporary files beside `path` that writes of processes no longer running left
// behind when they were interrupted. One whose process number is running is kept. The folder is
// opened as writeFileAtomically opens it.
void removeStaleTemporaryFiles(const std::filesystem::path& path);
// Removes every temporary file of writeFileAtomically whose process no longer runs in `folder`
// and in the folders down to four levels below it (`folder`/a/b/c/d), walked by descriptor
// (walkFolders): `folder` may be a link, nothing below it is followed, even when a folder is
// swapped for a link during the walk.
void removeStaleTemporaryFilesBelow(const std::filesystem::path& folder);

// For tests: runs in each writeFileAtomically once the temporary file is written and before it
// replaces the file, so that a test can hold a write midway; empty to run none.
void setAtomicWritePauseForTesting(std::function<void(const std::filesystem::path& file)> pause);

// How the copies of a damaged file or folder are named when it is moved aside: "<name><mark><n>",
// or, for a name that stored files rely on, "<name><mark>" first and "<name><mark>-<n>" after it.
// Files named "<name><suffix>" for a suffix of `companions` go with it, to "<aside><suffix>", and
// a number is free only when it is free for each of them.
struct AsideNames {
    std::string_view mark = ".broken-";
    bool firstBare = false;
    std::span<const std::string_view> companions = {};
};

// Renames a damaged `file` (or folder, or link) to a free aside name beside it, made the owner's
// alone, so that nothing written later replaces it: the first free one when the numbers kept run
// from 1 without a gap, and else one just past a number kept, found in a few looks; when every
// number those looks try is taken, the first gap among the names the folder holds, and failing
// that a number nobody can foresee. The rename never replaces what stands at the name. It all
// happens in the folder opened once, as writeFileAtomically opens it. The new path, or an empty
// one when nothing was moved.
std::filesystem::path moveFileAside(const std::filesystem::path& file, const AsideNames& names = {});
// The same for `name` in `folder`, opened already: the aside name, or an empty one.
std::string moveFileAsideIn(const OpenFolder& folder, const std::string& name, const AsideNames& names = {});

// Makes an existing regular file the owner's alone (0600), in its folder opened as
// writeFileAtomically opens it; anything else is left as it is.
void restrictToOwner(const std::filesystem::path& file);
