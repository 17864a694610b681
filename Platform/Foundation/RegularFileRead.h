#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// The bytes of a regular file of at most `maximumSize` bytes; nothing for anything else (a
// folder, a device such as /dev/zero, a FIFO that would block, a larger file) or when it cannot
// be read. For files whose path comes from outside the app.
std::optional<std::string> readRegularFile(const std::filesystem::path& path, size_t maximumSize);
