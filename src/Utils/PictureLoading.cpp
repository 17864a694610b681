/*
 * Chooses where a picture comes from: an address that ownChatPictureFile maps to a file is read
 * from disk, and the loader sends the others to the downloader.
 */
#include "Utils/PictureLoading.h"

#include "Platform/Chat/ChatImagePicture.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Foundation/RegularFileRead.h"
#include "Platform/Graphics/ImageHeader.h"
#include "Platform/Http/ImageDownloader.h"

namespace PictureLoading {

std::shared_ptr<UIImage> ownChatPicture(const std::string& address) {
    auto file = ownChatPictureFile(address);
    auto bytes = file ? readRegularFile(*file, ImageHeader::maximumFileSize) : std::nullopt;
    return bytes ? ImageDownloader::decode(*bytes) : nullptr;
}

UIImageView::ImageLoader loader() {
    // The returned loader shares ownership of this downloader, which therefore lives as long as
    // any copy of the loader.
    auto downloader = std::make_shared<ImageDownloader>(FileLocations::cachesDirectory() / "Images");
    return [downloader](const std::string& url, size_t maxPixelSize, UIImageView::LoadCompletion done) {
        if (auto file = ownChatPictureFile(url)) {
            downloader->loadFile(*file, maxPixelSize, std::move(done));
        } else {
            // Passed to load without a move, because onCancel is still called on it with what load
            // returns.
            done.onCancel(downloader->load(url, maxPixelSize, done));
        }
    };
}

void install() {
    UIImageView::setImageLoader(loader());
}

}  // namespace PictureLoading
