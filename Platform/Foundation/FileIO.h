#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

// Whole-file reads and writes for the small files the platform keeps (user defaults, keychain),
// and the owner-only modes every file and folder of the app's data gets: they hold tokens and
// personal data, so nobody else on the machine may read them, whatever the umask.

// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& path);

// Writes `contents` to a temporary file beside `path`, flushes it to disk and renames it over
// `path`, so a reader sees the old file or the new one, never a part. The file is the owner's
// alone (0600). Returns whether it succeeded; on failure `path` is untouched and the temporary
// file is removed.
[[nodiscard]] bool writeFileAtomically(const std::filesystem::path& path, std::string_view contents);

// The name of the temporary file that writeFileAtomically uses for `path` in this process.
std::filesystem::path temporaryPathFor(const std::filesystem::path& path);

// Removes the temporary files beside `path` that writes of processes no longer running left
// behind when they were interrupted.
void removeStaleTemporaryFiles(const std::filesystem::path& path);
// Removes every temporary file of writeFileAtomically in `folder` whose process no longer runs.
void removeStaleTemporaryFilesIn(const std::filesystem::path& folder);

// Renames a damaged `file` to the first free "<name>.broken-<n>" beside it, made the owner's
// alone, so that nothing written later replaces it. The new path, or an empty one when it could
// not be moved.
std::filesystem::path moveFileAside(const std::filesystem::path& file);

// Makes `folder` and its missing parents, each new one the owner's alone (0700); folders that
// exist keep their modes. False, with `error` set, when `folder` is not a folder afterwards.
bool createPrivateDirectories(const std::filesystem::path& folder, std::error_code& error);

// Makes an existing regular file the owner's alone (0600); anything else is left as it is.
void restrictToOwner(const std::filesystem::path& file);
