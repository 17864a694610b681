#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "Platform/Foundation/FileReading.h"

// Opens `path` for reading within `cap` bytes (FileReading.h), never waiting for a FIFO: within
// the data folder as openDataFile() opens it, never through a link; elsewhere (the bundle, a
// folder a person chose) by its path.
FileReading openFileForReading(const std::filesystem::path& path, size_t cap);

// The bytes of a regular file of at most `cap` bytes, opened as openFileForReading() opens it;
// nothing for anything else (a folder, a device such as /dev/zero, a FIFO, a larger file, within
// the data folder a link) or when it cannot be read.
std::optional<std::string> readRegularFile(const std::filesystem::path& path, size_t cap);
