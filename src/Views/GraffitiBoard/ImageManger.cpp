#include "Views/GraffitiBoard/ImageManger.h"

#include <unistd.h>

#include <chrono>
#include <system_error>

#include "Platform/Crypto/Random.h"
#include "Platform/Foundation/FileIO.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Graphics/ImageCoding.h"

namespace {

void makeFolder() {
    std::error_code ignored;
    createPrivateDirectories(ImageManger::cachesFolder(), ignored);
}

// A name that no other board's snapshots bear, in this run or an earlier one.
std::string newBoardName() {
    if (auto name = randomUUIDString()) return *name;
    return std::to_string(::getpid()) + "-" +
           std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

ImageManger& ImageManger::sharedImageManger() {
    static ImageManger shared;
    return shared;
}

ImageManger::ImageManger() : boardName_(newBoardName()) {
    imageIOQueue_.sync(makeFolder);
}

std::filesystem::path ImageManger::cachesFolder() {
    return FileLocations::cachesDirectory() / "ImageCaches";
}

std::filesystem::path ImageManger::snapshotPath(int64_t index) const {
    return cachesFolder() / (boardName_ + "-" + std::to_string(index) + ".png");
}

void ImageManger::addImage(const UIImagePtr& image) {
    ++imageIndex;
    // Paths are taken now: the data root may change before the queue gets to the work.
    imageIOQueue_.async([this, image, index = imageIndex, path = snapshotPath(imageIndex)] {
        std::string png = image ? UIImagePNGRepresentation(*image) : std::string();
        if (!png.empty() && writeFileAtomically(path, png)) {
            unwritten_.erase(index);
            return;
        }
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        if (png.empty()) {
            unwritten_.erase(index);
        } else {
            unwritten_[index] = std::move(png);
        }
    });
}

UIImagePtr ImageManger::imageForUndo() {
    if (!canUndo()) return nullptr;
    int64_t old = imageIndex;
    imageIndex = old - 1;
    if (old == 0) return nullptr;
    UIImagePtr image;
    imageIOQueue_.sync([this, &image, index = old - 1, path = snapshotPath(old - 1)] {
        if (auto kept = unwritten_.find(index); kept != unwritten_.end()) {
            image = imageWithPNGData(kept->second);
        } else if (auto bytes = readFile(path)) {
            image = imageWithPNGData(*bytes);
        }
    });
    return image;
}

void ImageManger::removeAllImages() {
    imageIndex = -1;
    boardName_ = newBoardName();
    imageIOQueue_.sync([this, folder = cachesFolder()] {
        unwritten_.clear();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        makeFolder();
    });
}
