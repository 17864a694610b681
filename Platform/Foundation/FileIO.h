#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Whole-file reads and writes for the small files the platform keeps (user defaults, keychain).

// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& path);

// Writes `contents` to a temporary file beside `path`, flushes it to disk and renames it over
// `path`, so a reader sees the old file or the new one, never a part. Returns whether it succeeded;
// on failure `path` is untouched and the temporary file is removed.
[[nodiscard]] bool writeFileAtomically(const std::filesystem::path& path, std::string_view contents);

// The name of the temporary file that writeFileAtomically uses for `path` in this process.
std::filesystem::path temporaryPathFor(const std::filesystem::path& path);
