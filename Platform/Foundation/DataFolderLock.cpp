/*
 * Claims a folder by locking one file in it and keeps the descriptor as the claim. claim() turns
 * the outcome into a state: a descriptor means Held, and without one the errno tells a taken lock
 * from a failure.
 */
#include "Platform/Foundation/DataFolderLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "Platform/Foundation/DataFile.h"
#include "Platform/Foundation/FileIO.h"

namespace {

constexpr const char* kLockFileName = "kavo.lock";

// A link or a FIFO in the lock file's place is moved aside like any damaged file, once.
int openLockFile(const OpenFolder& folder) {
    int fd = folder.openLockedFile(kLockFileName, O_RDWR | O_CREAT);
    if (fd < 0 && dataFileStateAfter(errno) == DataFileState::Damaged &&
        !moveFileAsideIn(folder, kLockFileName).empty())
        fd = folder.openLockedFile(kLockFileName, O_RDWR | O_CREAT);
    return fd;
}

}  // namespace

DataFolderLock DataFolderLock::claim(const std::filesystem::path& folder) {
    std::filesystem::path file = folder / kLockFileName;
    int fd = openLockFile(openDataFolder(folder));
    if (fd >= 0) return DataFolderLock(std::move(file), State::Held, fd, 0);
    int error = errno;
    // Only EWOULDBLOCK means the lock is taken; any other errno counts as Failed.
    State state = error == EWOULDBLOCK ? State::InUse : State::Failed;
    return DataFolderLock(std::move(file), state, -1, error);
}

DataFolderLock::DataFolderLock(std::filesystem::path file, State state, int fd, int error)
    : file_(std::move(file)), state_(state), fd_(fd), error_(error) {}

// The source gives up its descriptor, so that one destructor alone closes it and the lock lasts
// until then.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : file_(std::move(other.file_)),
      state_(other.state_),
      fd_(std::exchange(other.fd_, -1)),
      error_(other.error_) {}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}
