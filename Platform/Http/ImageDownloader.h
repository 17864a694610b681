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
#include "Platform/Graphics/CGImageSource.h"
#include "Platform/Http/HttpSessionManager.h"
#include "Platform/Http/ImageDiskCache.h"
#include "Platform/UIKit/UIImage.h"

// Pictures of http(s) addresses, as image views show them: a picture is fetched once through the
// HTTP client on the main loop and kept in an on-disk cache, so the next run reads it from disk.
// Reading the cache and decoding happen on a thread of the downloader's own, never on the main
// loop; bytes past the limits of ImageHeader are refused before decoding. Each load names the
// longest side it keeps (CGImageSource's reduced decode), so a huge picture is never held at its
// own size unless the whole picture is asked for. Concurrent loads of one address share one fetch
// and one decode for each size they ask. Fetches run on a session of their own, a few to a host
// at once and the rest waiting their turn, so that a server that never answers holds a few
// connections, not one for each picture, and the app's own requests never wait behind pictures;
// a fetch that never answers ends with the session's time-out, counted from its turn, and a fetch
// no load wants any more is given up. Make it with std::make_shared and call load() on the
// main loop's thread.
//
//   auto downloader = std::make_shared<ImageDownloader>(FileLocations::cachesDirectory() / "Images");
//   UIImageView::setImageLoader([downloader](const std::string& url, size_t maxPixelSize, auto done) {
//       done.onCancel(downloader->load(url, maxPixelSize, done));
//   });
class ImageDownloader : public std::enable_shared_from_this<ImageDownloader> {
public:
    // The picture, or null when it could not be fetched or decoded; called on the downloader's thread.
    using Completion = std::function<void(std::shared_ptr<UIImage> image)>;

    // Gives up one load: its completion is not called, and the fetch ends when no load wants it.
    // Any thread.
    using Cancel = std::function<void()>;

    static constexpr uintmax_t defaultCacheSize = 64 * 1024 * 1024;
    // As a browser fetches a page's pictures.
    static constexpr size_t connectionsPerHost = 6;
    static constexpr size_t connectionsInAll = 16;

    explicit ImageDownloader(std::filesystem::path cacheFolder, uintmax_t cacheSize = defaultCacheSize);
    ImageDownloader(const ImageDownloader&) = delete;
    ImageDownloader& operator=(const ImageDownloader&) = delete;

    // The picture with its longest side at most `maxPixelSize` pixels (CGImageSource::wholePicture
    // for all of it). An address that is not http(s) gives null at once.
    Cancel load(const std::string& url, size_t maxPixelSize, Completion completion);
    // The picture in a file the app itself keeps, read and decoded on the downloader's thread.
    void loadFile(const std::filesystem::path& file, size_t maxPixelSize, Completion completion);

    // The picture in encoded bytes, within the decoding limits; null otherwise. Any thread.
    static std::shared_ptr<UIImage> decode(const std::string& bytes,
                                           size_t maxPixelSize = CGImageSource::wholePicture);

    // Fetches started and not yet ended, running or waiting their turn.
    size_t fetchesUnderWay() const { return session_.requestsUnderWay(); }

private:
    struct Waiting {
        uint64_t ticket;
        size_t maxPixelSize;
        Completion completion;
    };

    void giveUp(const std::string& url, uint64_t ticket);
    // Cancels the fetch of `url` unless a load waits for it; on the main loop.
    void endUnwantedFetch(const std::string& url);
    void fetch(const std::string& url);
    void finishFetch(const std::string& url, std::shared_ptr<std::string> body);
    // Hands every load of `url` waiting for it the picture in `bytes` at the size it asked, once
    // `bytes` have decoded, and keeps them in the cache when `store` says so; false, with the loads
    // left waiting, when they are no picture. On the downloader's thread.
    bool deliver(const std::string& url, const std::string& bytes, bool store);
    // Hands null to every load of `url` waiting for it; on the downloader's thread.
    void fail(const std::string& url);

    HttpSessionManager session_;
    // Loads of each address under way, from their cache read to their fetch's end.
    std::mutex waitingMutex_;
    std::map<std::string, std::vector<Waiting>> waiting_;
    uint64_t nextTicket_ = 1;
    // The fetch of each address under way; on the main loop.
    std::map<std::string, std::shared_ptr<HttpTask>> fetches_;
    ImageDiskCache cache_;
    // Last, so that it finishes its tasks while the cache they use is still there.
    DispatchQueue decoder_{"kavo.image-decoder"};
};
