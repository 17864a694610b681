#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "Platform/Foundation/DataFile.h"

// The bytes of a regular file of at most `maximumSize` bytes; nothing for anything else (a
// folder, a device such as /dev/zero, a FIFO that would block, a larger file) or when it cannot
// be read, and within the data folder a link. For files whose path comes from outside the app.
std::optional<std::string> readRegularFile(const std::filesystem::path& path, size_t maximumSize);

// Reads the open `fd` through: Damaged when it is no regular file or holds more than
// `maximumSize` bytes (also when it grows past that while read), CannotRead on a read error.
DataFileContents readOpenedFile(int fd, size_t maximumSize);
