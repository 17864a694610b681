#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Http/HttpSessionManager.h"
#include "Platform/Http/ImageDiskCache.h"
#include "Platform/UIKit/UIImage.h"

// Pictures of http(s) addresses, as image views show them: a picture is fetched once through the
// HTTP client on the main loop and kept in an on-disk cache, so the next run reads it from disk.
// Reading the cache and decoding happen on a thread of the downloader's own, never on the main
// loop; bytes past the limits of ImageHeader are refused before decoding. Concurrent loads of
// one address share one fetch. Make it with std::make_shared and call load() on the main loop's
// thread.
//
//   auto downloader = std::make_shared<ImageDownloader>(FileLocations::cachesDirectory() / "Images");
//   UIImageView::setImageLoader([downloader](const std::string& url, auto done) {
//       downloader->load(url, std::move(done));
//   });
class ImageDownloader : public std::enable_shared_from_this<ImageDownloader> {
public:
    // The picture, or null when it could not be fetched or decoded; called on the downloader's thread.
    using Completion = std::function<void(std::shared_ptr<UIImage> image)>;

    static constexpr uintmax_t defaultCacheSize = 64 * 1024 * 1024;

    explicit ImageDownloader(std::filesystem::path cacheFolder, uintmax_t cacheSize = defaultCacheSize);
    ImageDownloader(const ImageDownloader&) = delete;
    ImageDownloader& operator=(const ImageDownloader&) = delete;

    // An address that is not http(s) gives null at once.
    void load(const std::string& url, Completion completion);
    // The picture in a file the app itself keeps, read and decoded on the downloader's thread.
    void loadFile(const std::filesystem::path& file, Completion completion);

    // The picture in encoded bytes, within the decoding limits; null otherwise. Any thread.
    static std::shared_ptr<UIImage> decode(const std::string& bytes);

private:
    void fetch(const std::string& url);
    void finishFetch(const std::string& url, std::shared_ptr<std::string> body);
    // Hands `image` to every load of `url` waiting for it; on the downloader's thread.
    void complete(const std::string& url, const std::shared_ptr<UIImage>& image);

    HttpSessionManager session_;
    // Loads of each address under way, from their cache read to their fetch's end.
    std::mutex waitingMutex_;
    std::map<std::string, std::vector<Completion>> waiting_;
    ImageDiskCache cache_;
    // Last, so that it finishes its tasks while the cache they use is still there.
    DispatchQueue decoder_{"kavo.image-decoder"};
};
