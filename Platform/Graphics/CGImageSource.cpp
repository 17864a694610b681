#include "Platform/Graphics/CGImageSource.h"

#include <stb_image.h>

#include <cstdlib>
#include <optional>

#include "Platform/Foundation/FileIO.h"

namespace {

bool startsAsGif(const std::string& data) {
    return data.compare(0, 6, "GIF87a") == 0 || data.compare(0, 6, "GIF89a") == 0;
}

// Counts the image descriptors of a GIF by walking its blocks; a truncated file counts the
// images that start before the cut.
size_t countGifFrames(const std::string& data) {
    size_t at = 6;
    auto byte = [&](size_t i) -> std::optional<unsigned> {
        if (i >= data.size()) return std::nullopt;
        return static_cast<unsigned char>(data[i]);
    };
    auto skipColorTable = [&](unsigned packed) {
        if (packed & 0x80) at += 3u * (1u << ((packed & 7u) + 1));
    };
    auto skipSubBlocks = [&]() -> bool {
        while (auto size = byte(at)) {
            at += 1 + *size;
            if (*size == 0) return true;
        }
        return false;
    };
    auto screenPacked = byte(at + 4);
    if (!screenPacked) return 0;
    at += 7;
    skipColorTable(*screenPacked);
    size_t frames = 0;
    while (auto separator = byte(at)) {
        if (*separator == 0x2C) {
            auto packed = byte(at + 9);
            if (!packed) break;
            ++frames;
            at += 10;
            skipColorTable(*packed);
            at += 1;  // the LZW minimum code size
            if (!skipSubBlocks()) break;
        } else if (*separator == 0x21) {
            at += 2;
            if (!skipSubBlocks()) break;
        } else {
            break;  // the trailer, or bytes that are no block
        }
    }
    return frames;
}

// Turns straight RGBA bytes into premultiplied native words.
std::shared_ptr<const CGImage> fromRgba(const unsigned char* rgba, int width, int height) {
    std::vector<uint32_t> words(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < words.size(); ++i) {
        const unsigned char* p = rgba + i * 4;
        uint32_t alpha = p[3];
        auto premultiply = [alpha](uint32_t c) { return (c * alpha + 127) / 255; };
        words[i] = (alpha << 24) | (premultiply(p[0]) << 16) | (premultiply(p[1]) << 8) | premultiply(p[2]);
    }
    return std::make_shared<CGImage>(width, height, std::move(words));
}

}  // namespace

std::shared_ptr<CGImageSource> CGImageSource::createWithData(std::string data) {
    return std::make_shared<CGImageSource>(std::move(data));
}

std::shared_ptr<CGImageSource> CGImageSource::createWithURL(const std::filesystem::path& path) {
    auto data = readFile(path);
    if (!data) return nullptr;
    return createWithData(std::move(*data));
}

CGImageSource::CGImageSource(std::string data) : data_(std::move(data)), isGif_(startsAsGif(data_)) {
    if (isGif_) {
        count_ = countGifFrames(data_);
        return;
    }
    int width = 0, height = 0, components = 0;
    auto* bytes = reinterpret_cast<const stbi_uc*>(data_.data());
    count_ =
        stbi_info_from_memory(bytes, static_cast<int>(data_.size()), &width, &height, &components) ? 1 : 0;
}

std::shared_ptr<const CGImage> CGImageSource::createImageAtIndex(size_t index) const {
    if (index >= count_) return nullptr;
    auto* bytes = reinterpret_cast<const stbi_uc*>(data_.data());
    auto length = static_cast<int>(data_.size());
    int width = 0, height = 0, layers = 0, components = 0;
    if (!isGif_) {
        stbi_uc* rgba = stbi_load_from_memory(bytes, length, &width, &height, &components, 4);
        if (!rgba) return nullptr;
        auto image = fromRgba(rgba, width, height);
        stbi_image_free(rgba);
        return image;
    }
    int* delays = nullptr;
    stbi_uc* rgba =
        stbi_load_gif_from_memory(bytes, length, &delays, &width, &height, &layers, &components, 4);
    std::free(delays);
    if (!rgba) return nullptr;
    std::shared_ptr<const CGImage> image;
    if (index < static_cast<size_t>(layers)) {
        image = fromRgba(rgba + index * static_cast<size_t>(width) * height * 4, width, height);
    }
    stbi_image_free(rgba);
    return image;
}
