#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "Platform/Foundation/DirectoryWalk.h"

// The drawing board's snapshot files. A board's snapshots are "<board>-<index>.png" in the
// snapshot folder, beside "<board>.lock", which the board's process keeps locked with flock for as
// long as the board is open. Only the files of boards whose lock nobody holds are ever removed by
// anyone else: the kernel ends the lock with its process however that ends, no reused process id
// can pass for it, and it is held per open file, so even a process's own sweep sees its open board.
// Nothing here follows a link: a link or a file standing where the folder, or a folder between it
// and the data root, should be refuses every read and write.

// The snapshot folder `folder` below the data root `root`, taken together as the data root may
// change before the work with them is done.
struct SnapshotFolder {
    std::filesystem::path root;
    std::filesystem::path folder;

    // The folder, opened from the root without following a link below it (openDataFolder); every
    // read, write, lock and sweep of the folder works through it, so no folder swapped for a link
    // meanwhile leads out. Not open when it, or a folder above it, is no real folder.
    OpenFolder open() const;
    // Makes the folder when the folder above it is real; a file or link in its place is moved
    // aside ("<name>.broken-<n>") first.
    void make() const;
    std::filesystem::path snapshotFile(const std::string& board, int64_t index) const;
    std::filesystem::path lockFile(const std::string& board) const;
};

// The lock an open board holds on its snapshots. Used on one thread at a time.
class BoardLock {
public:
    BoardLock() = default;
    ~BoardLock() { release(); }
    BoardLock(const BoardLock&) = delete;
    BoardLock& operator=(const BoardLock&) = delete;

    // Holds the lock of `board`'s snapshots in `folder`, `snapshots` opened, taking it afresh when it
    // is not held or its file is no longer in its place; false when it cannot be had, and then
    // nothing of the board may be written.
    bool hold(const OpenFolder& folder, const SnapshotFolder& snapshots, const std::string& board);
    // Lets go of the lock and removes its file, unless the folder is no longer real.
    void release();

private:
    int fd_ = -1;
    SnapshotFolder snapshots_;
    std::string name_;
};

// The bytes of a snapshot; nothing when the folder is not real or the file cannot be read.
std::optional<std::string> readSnapshotFile(const SnapshotFolder& snapshots, const std::string& board,
                                            int64_t index);
// Removes the snapshots of `board`, which is closing; its lock file is the lock's to remove.
void removeSnapshotFiles(const SnapshotFolder& snapshots, const std::string& board);
// Removes every file of the folder but those of open boards, in this process or any other.
void removeFilesOfClosedBoards(const SnapshotFolder& snapshots);
