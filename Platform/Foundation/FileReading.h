#pragma once

#include <cstddef>
#include <string>

// The one way the app reads a file's bytes: a regular file open for reading, within a cap that
// each kind of file has of its own. A file past its cap is refused from its size before a byte of
// it is read, and one that grows past it meanwhile is refused once the reading reaches the cap;
// its owner handles it as a damaged file. Opened through OpenFolder::openForReading (a kept file,
// by descriptor) or openFileForReading (RegularFileRead.h, any file).
//
//   DataFileContents read = folder.readFile("UserDefaults.json", kLargestSettings);
//   if (read.state == DataFileState::Damaged) moveFileAsideIn(folder, "UserDefaults.json");

enum class DataFileState {
    Read,
    Missing,
    // A link, a FIFO, a device, or a regular file past its cap.
    Damaged,
    // Could not be opened or read through now (permissions, I/O errors, a folder in its place).
    CannotRead,
};

struct DataFileContents {
    DataFileState state = DataFileState::CannotRead;
    std::string bytes;
};

// What the errno of an open that failed (OpenFolder::openRegularFile, openDataFile) says of the
// file: Missing for ENOENT, Damaged for ELOOP (a link) and EINVAL (no regular file), CannotRead
// for anything else.
DataFileState dataFileStateAfter(int openError);

class FileReading {
public:
    // Takes `fd`, opened for reading without waiting for a FIFO; for -1 the errno of the failed
    // open tells the state (dataFileStateAfter).
    static FileReading opened(int fd, size_t cap);

    ~FileReading();
    FileReading(FileReading&& other) noexcept;
    FileReading& operator=(FileReading&& other) noexcept;
    FileReading(const FileReading&) = delete;
    FileReading& operator=(const FileReading&) = delete;

    // Read while the file may be read on; once a read is refused or fails, why.
    DataFileState state() const { return state_; }
    // Fills `buffer` with the next bytes, fewer only at the file's end; 0 at the end and once the
    // reading is refused or fails.
    size_t readSome(char* buffer, size_t size);
    // The rest of the file; no bytes unless it is Read.
    DataFileContents readAll();

private:
    FileReading(int fd, size_t left, DataFileState state) : fd_(fd), left_(left), state_(state) {}
    void close();

    int fd_ = -1;
    // Bytes the cap still allows.
    size_t left_ = 0;
    DataFileState state_ = DataFileState::CannotRead;
};
