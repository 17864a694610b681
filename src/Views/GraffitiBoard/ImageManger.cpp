/*
 * Moves the undo index on the calling thread and hands the snapshot work to one queue, each block
 * carrying its own copy of the board name and folder. A new snapshot goes to memory first and then
 * to disk, and an undo searches in the same order. Clearing waits for its block to run before it
 * takes a new board name, so writes queued under the old name come before the removal.
 */
#include "Views/GraffitiBoard/ImageManger.h"

#include <unistd.h>

#include <chrono>

#include "Platform/Crypto/Random.h"
#include "Platform/Foundation/FileIO.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Graphics/ImageCoding.h"

namespace {

// A name that no other board's snapshots bear, in this run or an earlier one.
std::string newBoardName() {
    if (auto name = randomUUIDString()) return *name;
    return std::to_string(::getpid()) + "." +
           std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

ImageManger& ImageManger::sharedImageManger() {
    static ImageManger shared;
    return shared;
}

ImageManger::ImageManger() : boardName_(newBoardName()) {
    imageIOQueue_.sync([snapshots = snapshotFolder()] { snapshots.make(); });
}

std::filesystem::path ImageManger::cachesFolder() {
    return FileLocations::cachesDirectory() / "ImageCaches";
}

SnapshotFolder ImageManger::snapshotFolder() {
    return {FileLocations::dataRoot(), cachesFolder()};
}

std::filesystem::path ImageManger::snapshotPath(int64_t index) const {
    return snapshotFolder().snapshotFile(boardName_, index);
}

void ImageManger::addImage(const UIImagePtr& image) {
    ++imageIndex;
    // The folder is taken now: the data root may change before the queue gets to the work.
    imageIOQueue_.async([this, image, index = imageIndex, board = boardName_, snapshots = snapshotFolder()] {
        std::string png = image ? UIImagePNGRepresentation(*image) : std::string();
        // Runs even for an empty PNG, because keeping also drops the undone snapshots from this
        // index on.
        kept_.keep(index, png);
        const OpenFolder folder = snapshots.open();
        if (!folder) return;
        std::filesystem::path file = snapshots.snapshotFile(board, index);
        // The checks run left to right: without PNG bytes the lock is not asked for, and without
        // the lock nothing is written. Any failure falls through to the removal below.
        if (!png.empty() && lock_.hold(folder, snapshots, board) && writeFileAtomicallyIn(folder, file, png))
            return;
        // An undone snapshot left at this index must not stand for the new one.
        folder.removeFile(file.filename().string());
    });
}

std::optional<UIImagePtr> ImageManger::imageForUndo() {
    if (!canUndo()) return std::nullopt;
    int64_t old = imageIndex;
    if (old == 0) {
        imageIndex = -1;
        // An optional that holds a null picture, which the caller can tell from nullopt: the step
        // succeeded and the page is blank.
        return UIImagePtr();
    }
    UIImagePtr image;
    imageIOQueue_.sync([this, &image, index = old - 1, board = boardName_, snapshots = snapshotFolder()] {
        if (const std::string* png = kept_.find(index)) {
            image = imageWithPNGData(*png);
        } else if (auto bytes = readSnapshotFile(snapshots, board, index)) {
            image = imageWithPNGData(*bytes);
        }
    });
    if (!image) {
        // With index 5 and snapshot 4 lost, the floor becomes 5 and canUndo() turns false. The
        // next stroke takes index 6 and can be undone back to 5.
        oldestIndex_ = old;
        return std::nullopt;
    }
    imageIndex = old - 1;
    return image;
}

void ImageManger::removeAllImages() {
    imageIndex = -1;
    oldestIndex_ = -1;
    imageIOQueue_.sync([this, board = boardName_, snapshots = snapshotFolder()] {
        kept_.clear();
        removeSnapshotFiles(snapshots, board);
        lock_.release();
        snapshots.make();
    });
    boardName_ = newBoardName();
}

void ImageManger::removeImagesOfClosedBoards() {
    imageIOQueue_.sync([snapshots = snapshotFolder()] {
        snapshots.make();
        removeFilesOfClosedBoards(snapshots);
    });
}
