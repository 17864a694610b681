#include "Views/GraffitiBoard/ImageManger.h"

#include <system_error>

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
    imageIOQueue_.sync([folder = cachesFolder()] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        makeFolder();
    });
}
