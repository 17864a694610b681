#include "Views/GraffitiBoard/ImageManger.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "Platform/Foundation/FileIO.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Graphics/ImageCoding.h"

namespace {

void makeFolder() {
    std::error_code ignored;
    createPrivateDirectories(ImageManger::cachesFolder(), ignored);
}

}  // namespace

ImageManger& ImageManger::sharedImageManger() {
    static ImageManger shared;
    return shared;
}

ImageManger::ImageManger() {
    imageIOQueue_.sync(makeFolder);
}

std::filesystem::path ImageManger::cachesFolder() {
    return FileLocations::cachesDirectory() / "ImageCaches";
}

std::filesystem::path ImageManger::snapshotPath(int64_t index) {
    return cachesFolder() / (std::to_string(index) + ".png");
}

void ImageManger::addImage(const UIImagePtr& image) {
    ++imageIndex;
    // Paths are taken now: the data root may change before the queue gets to the work.
    imageIOQueue_.async([image, path = snapshotPath(imageIndex)] {
        std::string png = image ? UIImagePNGRepresentation(*image) : std::string();
        if (png.empty() || !writeFileAtomically(path, png)) {
            // A failed write leaves no file, so an undo to this step shows a blank layer.
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
    });
    if (imageIndex - oldestIndex_ <= undoDepth) return;
    std::vector<std::filesystem::path> fallen;
    for (int64_t index = std::max<int64_t>(oldestIndex_, 0); index < imageIndex - undoDepth; ++index)
        fallen.push_back(snapshotPath(index));
    oldestIndex_ = imageIndex - undoDepth;
    imageIOQueue_.async([fallen] {
        std::error_code ignored;
        for (const auto& path : fallen) std::filesystem::remove(path, ignored);
    });
}

UIImagePtr ImageManger::imageForUndo() {
    if (!canUndo()) return nullptr;
    int64_t old = imageIndex;
    imageIndex = old - 1;
    if (old == 0) return nullptr;
    UIImagePtr image;
    imageIOQueue_.sync([&image, path = snapshotPath(old - 1)] {
        if (auto bytes = readFile(path)) image = imageWithPNGData(*bytes);
    });
    return image;
}

void ImageManger::removeAllImages() {
    imageIndex = -1;
    oldestIndex_ = -1;
    imageIOQueue_.sync([folder = cachesFolder()] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        makeFolder();
    });
}
