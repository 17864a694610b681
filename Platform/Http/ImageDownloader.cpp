#include "Platform/Http/ImageDownloader.h"

#include <utility>

#include "Platform/Foundation/RegularFileRead.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/CGImageSource.h"
#include "Platform/Graphics/ImageHeader.h"
#include "Platform/Http/WebAddress.h"

ImageDownloader::ImageDownloader(std::filesystem::path cacheFolder, uintmax_t cacheSize)
    : cache_(std::move(cacheFolder), cacheSize) {}

std::shared_ptr<UIImage> ImageDownloader::decode(const std::string& bytes) {
    auto pixels = CGImageSource(bytes).createImageAtIndex(0);
    return pixels ? UIImage::imageWithCGImage(pixels) : nullptr;
}

void ImageDownloader::load(const std::string& url, Completion completion) {
    if (!isWebAddress(url)) {
        if (completion) completion(nullptr);
        return;
    }
    {
        // Shared from the cache read on, not from the fetch: a second load whose read ended after
        // the first fetch would fetch again.
        std::lock_guard lock(waitingMutex_);
        auto& waiting = waiting_[url];
        waiting.push_back(std::move(completion));
        if (waiting.size() > 1) return;
    }
    std::weak_ptr<ImageDownloader> weak = weak_from_this();
    decoder_.async([this, weak, url] {
        if (auto bytes = cache_.read(url)) {
            if (auto image = decode(*bytes)) {
                complete(url, image);
                return;
            }
        }
        dispatchMain([weak, url] {
            if (auto self = weak.lock()) self->fetch(url);
        });
    });
}

void ImageDownloader::loadFile(const std::filesystem::path& file, Completion completion) {
    decoder_.async([file, completion = std::move(completion)] {
        auto bytes = readRegularFile(file, ImageHeader::maximumFileSize);
        auto image = bytes ? decode(*bytes) : nullptr;
        if (completion) completion(image);
    });
}

void ImageDownloader::fetch(const std::string& url) {
    // The session ends its requests without a callback when the downloader goes, so `this` holds.
    session_.GETData(
        url,
        [this, url](int, const std::string& body) {
            finishFetch(url, std::make_shared<std::string>(body));
        },
        [this, url](int, const HttpError&) { finishFetch(url, nullptr); });
}

void ImageDownloader::finishFetch(const std::string& url, std::shared_ptr<std::string> body) {
    decoder_.async([this, url, body] {
        auto image = body ? decode(*body) : nullptr;
        if (image) cache_.store(url, *body);
        complete(url, image);
    });
}

void ImageDownloader::complete(const std::string& url, const std::shared_ptr<UIImage>& image) {
    std::vector<Completion> completions;
    {
        std::lock_guard lock(waitingMutex_);
        auto node = waiting_.extract(url);
        if (!node.empty()) completions = std::move(node.mapped());
    }
    for (const auto& completion : completions) {
        if (completion) completion(image);
    }
}
