/*
 * Opens a file by the data folder's own route or plainly by its path, and hands back its bytes
 * only when the whole read succeeded.
 */
#include "Platform/Foundation/RegularFileRead.h"

#include <fcntl.h>

#include "Platform/Foundation/DataFile.h"

FileReading openFileForReading(const std::filesystem::path& path, size_t cap) {
    if (isWithinDataFolder(path)) return openDataFileForReading(path, cap);
    // O_NONBLOCK keeps the open from waiting for a FIFO's writer; O_NOCTTY keeps a terminal from
    // becoming the controlling one.
    return FileReading::opened(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY), cap);
}

std::optional<std::string> readRegularFile(const std::filesystem::path& path, size_t cap) {
    DataFileContents contents = openFileForReading(path, cap).readAll();
    if (contents.state != DataFileState::Read) return std::nullopt;
    return std::move(contents.bytes);
}
