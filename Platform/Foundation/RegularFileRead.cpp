#include "Platform/Foundation/RegularFileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

std::optional<std::string> readRegularFile(const std::filesystem::path& path, size_t maximumSize) {
    // Non-blocking, so that opening a FIFO never waits for a writer; within the data folder a
    // link is not followed either.
    int fd = isWithinDataFolder(path) ? openDataFile(path, O_RDONLY)
                                      : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    DataFileContents contents = readOpenedFile(fd, maximumSize);
    ::close(fd);
    if (contents.state != DataFileState::Read) return std::nullopt;
    return std::move(contents.bytes);
}

DataFileContents readOpenedFile(int fd, size_t maximumSize) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return {DataFileState::CannotRead, {}};
    if (!S_ISREG(status.st_mode) || static_cast<unsigned long long>(status.st_size) > maximumSize)
        return {DataFileState::Damaged, {}};
    std::string bytes;
    char buffer[64 * 1024];
    // The file may grow while it is read: the limit holds for what is read, not only the size.
    while (bytes.size() <= maximumSize) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return {DataFileState::CannotRead, {}};
        if (got == 0) break;
        bytes.append(buffer, static_cast<size_t>(got));
    }
    if (bytes.size() > maximumSize) return {DataFileState::Damaged, {}};
    return {DataFileState::Read, std::move(bytes)};
}
