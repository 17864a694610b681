#include "Platform/Http/ImageDownloader.h"

#include <set>
#include <utility>

#include "Platform/Foundation/RegularFileRead.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/ImageHeader.h"
#include "Platform/Http/WebAddress.h"
#include "Platform/UIKit/UIImageView.h"

// Image views ask for what they show through this downloader, so "all of it" must mean the same
// to both.
static_assert(UIImageView::wholePicture == CGImageSource::wholePicture);

ImageDownloader::ImageDownloader(std::filesystem::path cacheFolder, uintmax_t cacheSize)
    : cache_(std::move(cacheFolder), cacheSize) {
    session_.limitConnections(connectionsPerHost, connectionsInAll);
}

std::shared_ptr<UIImage> ImageDownloader::decode(const std::string& bytes, size_t maxPixelSize) {
    auto pixels = CGImageSource(bytes).createImageAtIndex(0, maxPixelSize);
    return pixels ? UIImage::imageWithCGImage(pixels) : nullptr;
}

ImageDownloader::Cancel ImageDownloader::load(const std::string& url, size_t maxPixelSize,
                                              Completion completion) {
    if (!isWebAddress(url)) {
        if (completion) completion(nullptr);
        return {};
    }
    std::weak_ptr<ImageDownloader> weak = weak_from_this();
    uint64_t ticket = 0;
    {
        // Shared from the cache read on, not from the fetch: a second load whose read ended after
        // the first fetch would fetch again.
        std::lock_guard lock(waitingMutex_);
        ticket = nextTicket_++;
        auto& waiting = waiting_[url];
        waiting.push_back({ticket, maxPixelSize, std::move(completion)});
        if (waiting.size() > 1) {
            return [weak, url, ticket] {
                if (auto self = weak.lock()) self->giveUp(url, ticket);
            };
        }
    }
    decoder_.async([this, weak, url] {
        if (auto bytes = cache_.read(url); bytes && deliver(url, *bytes, false)) return;
        dispatchMain([weak, url] {
            if (auto self = weak.lock()) self->fetch(url);
        });
    });
    return [weak, url, ticket] {
        if (auto self = weak.lock()) self->giveUp(url, ticket);
    };
}

void ImageDownloader::loadFile(const std::filesystem::path& file, size_t maxPixelSize,
                               Completion completion) {
    decoder_.async([file, maxPixelSize, completion = std::move(completion)] {
        auto bytes = readRegularFile(file, ImageHeader::maximumFileSize);
        auto image = bytes ? decode(*bytes, maxPixelSize) : nullptr;
        if (completion) completion(image);
    });
}

void ImageDownloader::giveUp(const std::string& url, uint64_t ticket) {
    {
        std::lock_guard lock(waitingMutex_);
        auto found = waiting_.find(url);
        if (found == waiting_.end()) return;
        std::erase_if(found->second, [ticket](const Waiting& waiting) { return waiting.ticket == ticket; });
        if (!found->second.empty()) return;
        waiting_.erase(found);
    }
    // On a later turn, so that a row shown again at once (a list reloaded) keeps its fetch.
    dispatchMain([weak = weak_from_this(), url] {
        if (auto self = weak.lock()) self->endUnwantedFetch(url);
    });
}

void ImageDownloader::endUnwantedFetch(const std::string& url) {
    {
        std::lock_guard lock(waitingMutex_);
        if (waiting_.contains(url)) return;
    }
    auto found = fetches_.find(url);
    if (found == fetches_.end()) return;
    auto task = std::move(found->second);
    fetches_.erase(found);
    task->cancel();
}

void ImageDownloader::fetch(const std::string& url) {
    {
        std::lock_guard lock(waitingMutex_);
        if (!waiting_.contains(url)) return;
    }
    // A load that came while the fetch ran joins it.
    if (fetches_.contains(url)) return;
    // The session ends its requests without a callback when the downloader goes, so `this` holds.
    // Only endUnwantedFetch cancels, and it has forgotten the fetch by then.
    fetches_[url] = session_.GETData(
        url,
        [this, url](int, const std::string& body) {
            fetches_.erase(url);
            finishFetch(url, std::make_shared<std::string>(body));
        },
        [this, url](int, const HttpError& error) {
            if (error.code == HttpErrorCode::Cancelled) return;
            fetches_.erase(url);
            finishFetch(url, nullptr);
        });
}

void ImageDownloader::finishFetch(const std::string& url, std::shared_ptr<std::string> body) {
    decoder_.async([this, url, body] {
        if (!body || !deliver(url, *body, true)) fail(url);
    });
}

bool ImageDownloader::deliver(const std::string& url, const std::string& bytes, bool store) {
    std::map<size_t, std::shared_ptr<UIImage>> decoded;
    std::vector<Waiting> waiters;
    // Loads that come while it decodes join; one asking a size not yet decoded has it decoded too.
    while (true) {
        std::set<size_t> missing;
        {
            std::lock_guard lock(waitingMutex_);
            auto found = waiting_.find(url);
            if (found == waiting_.end()) return true;
            for (const auto& waiting : found->second) {
                if (!decoded.contains(waiting.maxPixelSize)) missing.insert(waiting.maxPixelSize);
            }
            if (missing.empty()) {
                waiters = std::move(found->second);
                waiting_.erase(found);
                break;
            }
        }
        for (size_t maxPixelSize : missing) {
            auto image = decode(bytes, maxPixelSize);
            if (!image) return false;
            if (store && decoded.empty()) cache_.store(url, bytes);
            decoded[maxPixelSize] = std::move(image);
        }
    }
    for (const auto& waiting : waiters) {
        if (waiting.completion) waiting.completion(decoded[waiting.maxPixelSize]);
    }
    return true;
}

void ImageDownloader::fail(const std::string& url) {
    std::vector<Waiting> waiters;
    {
        std::lock_guard lock(waitingMutex_);
        auto node = waiting_.extract(url);
        if (!node.empty()) waiters = std::move(node.mapped());
    }
    for (const auto& waiting : waiters) {
        if (waiting.completion) waiting.completion(nullptr);
    }
}
