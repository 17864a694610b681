#pragma once

#include <cstdint>
#include <filesystem>

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/UIKit/UIImage.h"

// The drawing board's undo history: one PNG snapshot of the stroke layer per finished stroke,
// "<index>.png" in "ImageCaches" of the caches folder. Every stroke can be undone back to the
// blank page; the snapshots wait on disk, so a long drawing holds no more than one picture in
// memory. Writes run later on the store's serial queue, so a stroke never waits for encoding;
// reads and clearing run on the same queue and so follow every write queued before them. The
// index is the main thread's alone.
class ImageManger {
public:
    static ImageManger& sharedImageManger();

    ImageManger(const ImageManger&) = delete;
    ImageManger& operator=(const ImageManger&) = delete;

    // Files the picture as the newest snapshot.
    void addImage(const UIImagePtr& image);
    bool canUndo() const { return imageIndex >= 0; }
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

    DispatchQueue imageIOQueue_{"com.Plimo.imageIOQueue"};
};
