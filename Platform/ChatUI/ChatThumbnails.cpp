/*
 * Turns picture text carried in messages into images, decoding on a queue and handing results back
 * on the main loop. A request is looked up by the text's digest, first among the kept images, then
 * among the decodes under way, and otherwise starts a decode. The maps, the use list and the byte
 * total share one mutex, which is free while decoding and while callbacks are queued.
 */
#include "Platform/ChatUI/ChatThumbnails.h"

#include <iterator>

#include "Platform/Chat/ChatImagePicture.h"
#include "Platform/Crypto/Base64.h"
#include "Platform/Crypto/Digest.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/CGImage.h"

namespace {

size_t pixelBytes(const UIImagePtr& image) {
    if (!image || !image->cgImage()) return 0;
    return image->cgImage()->words().size() * sizeof(uint32_t);
}

}  // namespace

ChatThumbnails& ChatThumbnails::shared() {
    // Never destroyed: its queue may still decode while the process exits.
    static auto* thumbnails = new ChatThumbnails;
    return *thumbnails;
}

ChatThumbnails::Found ChatThumbnails::thumbnail(const std::string& carried, Ready ready) {
    if (carried.empty()) return {};
    // The text may be as long as a message; its digest is all that is remembered of it.
    auto digest = sha256Digest(bytesFromString(carried));
    std::string key = digest ? stringFromBytes(*digest) : std::string();
    std::lock_guard lock(mutex_);
    if (auto found = kept_.find(key); digest && found != kept_.end()) {
        // Asking counts as use: splice moves the key to the newest end without invalidating the
        // iterator stored beside the image.
        uses_.splice(uses_.end(), uses_, found->second.use);
        return {State::decoded, found->second.image};
    }
    // Base64 text and never an address: nothing else can be a picture the message carries.
    auto data = base64Decode(carried);
    if (!data) return {};
    if (!digest) return {State::decoded, nullptr};
    // Only the request that inserts the entry starts a decode; later ones just add their callback.
    auto [waiting, first] = decoding_.try_emplace(key);
    if (ready) waiting->second.push_back(std::move(ready));
    if (!first) return {State::decoding, nullptr};
    queue_.async([this, key, data = std::move(*data)] {
        UIImagePtr image = chatThumbnailImageFromData(data);
        std::vector<Ready> waiters;
        {
            std::lock_guard lock(mutex_);
            // Stored and taken off decoding_ under one lock, so no request can miss both and
            // decode again.
            keep(key, image);
            auto decoded = decoding_.find(key);
            waiters = std::move(decoded->second);
            decoding_.erase(decoded);
        }
        for (auto& waiter : waiters) dispatchMain([waiter = std::move(waiter), image] { waiter(image); });
    });
    return {State::decoding, nullptr};
}

void ChatThumbnails::keep(const std::string& key, UIImagePtr image) {
    size_t bytes = pixelBytes(image);
    uses_.push_back(key);
    kept_[key] = Kept{std::move(image), bytes, std::prev(uses_.end())};
    bytes_ += bytes;
    // The newest entry stays even if it alone exceeds the bound. With 20 MB kept, adding 15 MB
    // makes 35, over 32, so the oldest go.
    while (uses_.size() > 1 && (bytes_ > keptBytes || kept_.size() > keptCount)) {
        auto oldest = kept_.find(uses_.front());
        bytes_ -= oldest->second.bytes;
        kept_.erase(oldest);
        uses_.pop_front();
    }
}
