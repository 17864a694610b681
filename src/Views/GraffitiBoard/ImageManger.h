#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/UIKit/UIImage.h"
#include "Views/GraffitiBoard/KeptSnapshots.h"
#include "Views/GraffitiBoard/SnapshotFiles.h"

// The drawing board's undo history: one PNG snapshot of the stroke layer per finished stroke,
// "<board>-<index>.png" in "ImageCaches" of the caches folder, where the board's name is new with
// every board, so no board can read another's, not even one an earlier run left behind; the
// board's lock file tells every process that the board is open (see SnapshotFiles.h). Every stroke
// can be undone back to the blank page: the newest snapshots are also kept in memory, older ones
// are read back from disk, so a long drawing holds only a bounded few in memory. A snapshot that
// neither holds (the folder removed or replaced, the disk full) ends the undo history there, and
// the drawing stays as it is. Writes run later on the store's serial queue, so a stroke never
// waits for encoding; reads and clearing run on the same queue and so follow every write queued
// before them. The index and the board's name are the main thread's.
class ImageManger {
public:
    static ImageManger& sharedImageManger();

    ImageManger(const ImageManger&) = delete;
    ImageManger& operator=(const ImageManger&) = delete;

    // Files the picture as the newest snapshot.
    void addImage(const UIImagePtr& image);
    bool canUndo() const { return imageIndex > oldestIndex_; }
    // Steps back one snapshot and gives the picture to show then: null for the blank page before
    // the first snapshot. Nothing when there is nothing to undo, or when the snapshot is lost:
    // then the index stays, and nothing before it can be undone.
    std::optional<UIImagePtr> imageForUndo();
    // Forgets every snapshot, deletes the board's files, and begins a new board.
    void removeAllImages();
    // Deletes what boards no longer open, in this process or any other, left in the folder.
    void removeImagesOfClosedBoards();

    // The newest valid snapshot; -1 for none.
    int64_t imageIndex = -1;

    DispatchQueue& imageIOQueue() { return imageIOQueue_; }
    // The folder of the snapshots under the present data root.
    static std::filesystem::path cachesFolder();
    // The file of the present board's snapshot `index`.
    std::filesystem::path snapshotPath(int64_t index) const;

private:
    ImageManger();

    static SnapshotFolder snapshotFolder();

    std::string boardName_;
    // The index the undo history cannot go below: -1 (the blank page) unless a snapshot was lost.
    int64_t oldestIndex_ = -1;
    // Touched on the queue alone.
    KeptSnapshots kept_;
    BoardLock lock_;
    DispatchQueue imageIOQueue_{"com.Plimo.imageIOQueue"};
};
