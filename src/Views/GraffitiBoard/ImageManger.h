#pragma once

#include <cstdint>
#include <filesystem>

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/UIKit/UIImage.h"

// The drawing board's undo history: one PNG snapshot of the stroke layer per finished stroke,
// "<index>.png" in "ImageCaches" of the caches folder. Undo reaches back `undoDepth` strokes;
// older snapshots are deleted, so a long drawing keeps a bounded number of files. Writes run later
// on the store's serial queue, so a stroke never waits for encoding; reads, deletions and clearing
// run on the same queue and so follow every write queued before them. The indexes are the main
// thread's alone.
class ImageManger {
public:
    static constexpr int64_t undoDepth = 20;

    static ImageManger& sharedImageManger();

    ImageManger(const ImageManger&) = delete;
    ImageManger& operator=(const ImageManger&) = delete;

    // Files the picture as the newest snapshot.
    void addImage(const UIImagePtr& image);
    bool canUndo() const { return imageIndex > oldestIndex_; }
    // Steps back one snapshot and returns the picture to show then: null for the blank page
    // before the first snapshot, when nothing is left to undo, or when the file cannot be read.
    UIImagePtr imageForUndo();
    // Forgets every snapshot and deletes their files.
    void removeAllImages();

    // The newest valid snapshot; -1 for none.
    int64_t imageIndex = -1;

    DispatchQueue& imageIOQueue() { return imageIOQueue_; }
    // The folder of the snapshots under the present data root.
    static std::filesystem::path cachesFolder();
    static std::filesystem::path snapshotPath(int64_t index);

private:
    ImageManger();

    // The index undo stops at: -1 (the blank page) until snapshots fall off the history.
    int64_t oldestIndex_ = -1;
    DispatchQueue imageIOQueue_{"com.Plimo.imageIOQueue"};
};
