/*
 * Reads a file through a descriptor it owns, under a byte cap checked twice: against the size when
 * the descriptor is taken over, and again as bytes arrive. The descriptor stays open only while
 * the state is Read, and closing it ends all further reading. An empty result can therefore mean
 * the end or a refusal, and the state tells which.
 */
#include "Platform/Foundation/FileReading.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

constexpr size_t kPieceBytes = 64 * 1024;

}  // namespace

DataFileState dataFileStateAfter(int openError) {
    if (openError == ENOENT) return DataFileState::Missing;
    if (openError == ELOOP || openError == EINVAL) return DataFileState::Damaged;
    return DataFileState::CannotRead;
}

FileReading FileReading::opened(int fd, size_t cap) {
    // Relies on errno as the failed open left it, so no other call may come between the two.
    if (fd < 0) return FileReading(-1, 0, dataFileStateAfter(errno));
    FileReading file(fd, cap, DataFileState::Read);
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        file.state_ = DataFileState::CannotRead;
    } else if (!S_ISREG(status.st_mode) || static_cast<unsigned long long>(status.st_size) > cap) {
        file.state_ = DataFileState::Damaged;
    }
    if (file.state_ != DataFileState::Read) file.close();
    return file;
}

FileReading::~FileReading() {
    close();
}

FileReading::FileReading(FileReading&& other) noexcept
    : fd_(other.fd_), left_(other.left_), state_(other.state_) {
    // Otherwise both objects would close the same descriptor.
    other.fd_ = -1;
}

FileReading& FileReading::operator=(FileReading&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.fd_;
        left_ = other.left_;
        state_ = other.state_;
        other.fd_ = -1;
    }
    return *this;
}

void FileReading::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

size_t FileReading::readSome(char* buffer, size_t size) {
    size_t filled = 0;
    while (fd_ >= 0 && filled < size) {
        // At the cap, one byte more tells a file that grew past it from one that ends there.
        char beyond = 0;
        const bool atCap = left_ == 0;
        char* into = atCap ? &beyond : buffer + filled;
        ssize_t got = ::read(fd_, into, atCap ? 1 : std::min(size - filled, left_));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 || (got > 0 && atCap)) {
            state_ = got < 0 ? DataFileState::CannotRead : DataFileState::Damaged;
            close();
            // Bytes already put in the buffer by this call are not reported.
            return 0;
        }
        if (got == 0) {
            close();
            break;
        }
        filled += static_cast<size_t>(got);
        left_ -= static_cast<size_t>(got);
    }
    return filled;
}

DataFileContents FileReading::readAll() {
    std::string bytes;
    char piece[kPieceBytes];
    while (size_t got = readSome(piece, sizeof piece)) bytes.append(piece, got);
    // Pieces gathered before a late failure are dropped, so a partial file never passes for a
    // whole one.
    if (state_ != DataFileState::Read) return {state_, {}};
    return {DataFileState::Read, std::move(bytes)};
}
