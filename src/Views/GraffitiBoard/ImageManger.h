#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/UIKit/UIImage.h"

// The drawing board's undo history: one PNG snapshot of the stroke layer per finished stroke,
// "<board>-<index>.png" in "ImageCaches" of the caches folder, where the board's name is new with
// every board, so no board can read another's, not even one an earlier run left behind. Every
// stroke can be undone back to the blank page; the snapshots wait on disk, so a long drawing holds
// no more than one picture in memory, unless the disk refuses them: then they are kept in memory
// as PNG, and an undo still loses only its own stroke. Writes run later on the store's serial
// queue, so a stroke never waits for encoding; reads and clearing run on the same queue and so
// follow every write queued before them. The index and the board's name are the main thread's.
class ImageManger {
public:
    static ImageManger& sharedImageManger();

    ImageManger(const ImageManger&) = delete;
    ImageManger& operator=(const ImageManger&) = delete;

    // Files the picture as the newest snapshot.
    void addImage(const UIImagePtr& image);
    bool canUndo() const { return imageIndex >= 0; }
    // Steps back one snapshot and returns the picture to show then: null for the blank page
    // before the first snapshot, when nothing is left to undo, or when the snapshot cannot be read.
    UIImagePtr imageForUndo();
    // Forgets every snapshot, deletes every file in the folder, and begins a new board.
    void removeAllImages();

    // The newest valid snapshot; -1 for none.
    int64_t imageIndex = -1;

    DispatchQueue& imageIOQueue() { return imageIOQueue_; }
    // The folder of the snapshots under the present data root.
    static std::filesystem::path cachesFolder();
    // The file of the present board's snapshot `index`.
    std::filesystem::path snapshotPath(int64_t index) const;

private:
    ImageManger();

    std::string boardName_;
    // The PNGs of the snapshots the disk refused, by index; touched on the queue alone.
    std::map<int64_t, std::string> unwritten_;
    DispatchQueue imageIOQueue_{"com.Plimo.imageIOQueue"};
};
