#include "Platform/Foundation/RegularFileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

std::optional<std::string> readRegularFile(const std::filesystem::path& path, size_t maximumSize) {
    // Non-blocking, so that opening a FIFO never waits for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat status {};
    std::optional<std::string> contents;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
        static_cast<unsigned long long>(status.st_size) <= maximumSize) {
        std::string bytes;
        char buffer[64 * 1024];
        bool failed = false;
        // The file may grow while it is read: the limit holds for what is read, not only the size.
        while (bytes.size() <= maximumSize) {
            ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) failed = true;
            if (got <= 0) break;
            bytes.append(buffer, static_cast<size_t>(got));
        }
        if (!failed && bytes.size() <= maximumSize) contents = std::move(bytes);
    }
    ::close(fd);
    return contents;
}
