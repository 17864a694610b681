#pragma once

#include <filesystem>

// Keeps a data folder to one process at a time. Two processes on one folder would each write the
// files they keep whole (the conversations, the settings) over the other's, and whatever the other
// had added would be lost. The claim is an flock on "kavo.lock" in the folder, held while the
// object lives; the system drops it when the process ends, however it ends, so no claim outlives
// its process.
//
//   DataFolderLock lock = DataFolderLock::claim(FileLocations::dataRoot());
//   if (lock.state() == DataFolderLock::State::InUse) return refuse();
class DataFolderLock {
public:
    enum class State {
        Held,
        // Another process holds the folder.
        InUse,
        // The lock file could not be made or opened; error() tells why.
        Failed,
    };

    static DataFolderLock claim(const std::filesystem::path& folder);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&&) = delete;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    State state() const { return state_; }
    // The errno of a claim that Failed.
    int error() const { return error_; }
    const std::filesystem::path& file() const { return file_; }

private:
    DataFolderLock(std::filesystem::path file, State state, int fd, int error);

    std::filesystem::path file_;
    State state_;
    int fd_;
    int error_;
};
