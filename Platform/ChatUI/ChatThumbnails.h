#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/UIKit/UIImage.h"

// The thumbnails received picture messages carry in themselves, as the message list shows them:
// each decoded once (chatThumbnailImageFromData), on a queue of its own rather than on the main loop, and
// the newest kept within a bound, at the size they show. Asked again while it decodes, a
// thumbnail is not decoded twice. Ask on the main loop's thread.
//
//   auto found = ChatThumbnails::shared().thumbnail(picture->thumbnail, [answer](UIImagePtr image) { ... });
//   if (found.state == ChatThumbnails::State::decoding) showPlaceholder();   // `ready` runs later
class ChatThumbnails {
public:
    enum class State {
        // An address, or nothing: the message carries no picture of its own.
        notCarried,
        decoding,
        // `image` is the picture, or null when the thumbnail is refused or no picture.
        decoded,
    };
    struct Found {
        State state = State::notCarried;
        UIImagePtr image;
    };

    // Pixels held at most, and pictures remembered at most (a refused one holds none).
    static constexpr size_t keptBytes = 32 * 1024 * 1024;
    static constexpr size_t keptCount = 1000;

    static ChatThumbnails& shared();

    ChatThumbnails() = default;
    ChatThumbnails(const ChatThumbnails&) = delete;
    ChatThumbnails& operator=(const ChatThumbnails&) = delete;

    // What `carried` shows as. While it decodes, `ready` runs on the main loop once it has been,
    // with the picture (null when refused).
    using Ready = std::function<void(UIImagePtr image)>;
    Found thumbnail(const std::string& carried, Ready ready);

private:
    struct Kept {
        UIImagePtr image;
        size_t bytes = 0;
        std::list<std::string>::iterator use;
    };

    void keep(const std::string& key, UIImagePtr image);

    std::mutex mutex_;
    std::map<std::string, Kept> kept_;
    // Keys of `kept_`, the least recently asked for first.
    std::list<std::string> uses_;
    size_t bytes_ = 0;
    // What waits on each thumbnail being decoded.
    std::map<std::string, std::vector<Ready>> decoding_;
    DispatchQueue queue_{"kavo.chat-thumbnails"};
};
