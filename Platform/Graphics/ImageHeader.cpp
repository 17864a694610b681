#include "Platform/Graphics/ImageHeader.h"

#include <stb_image.h>

#include <algorithm>

namespace {

bool startsAsGif(std::string_view data) {
    return data.starts_with("GIF87a") || data.starts_with("GIF89a");
}

uint32_t bigEndian32(std::string_view data, size_t at) {
    uint32_t value = 0;
    for (size_t i = at; i < at + 4; ++i) value = (value << 8) | static_cast<unsigned char>(data[i]);
    return value;
}

// A PNG's size from its first chunk, which must be IHDR; stb_image refuses some sizes that a
// header may well claim, and a claim is what the limits judge.
std::optional<ImageHeader> pngHeader(std::string_view data) {
    constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);
    if (!data.starts_with(signature) || data.size() < 24 || data.substr(12, 4) != "IHDR") return std::nullopt;
    uint32_t width = bigEndian32(data, 16);
    uint32_t height = bigEndian32(data, 20);
    if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX) return std::nullopt;
    return ImageHeader{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace

uint64_t ImageHeader::decodedPixels() const {
    uint64_t perFrame = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    uint64_t count = std::max<uint64_t>(frames, 1);
    // Saturates rather than wraps: a huge claim stays huge.
    if (perFrame != 0 && count > UINT64_MAX / perFrame) return UINT64_MAX;
    return perFrame * count;
}

std::optional<ImageHeader> readImageHeader(std::string_view data) {
    if (data.size() > static_cast<size_t>(INT32_MAX)) return std::nullopt;
    if (auto png = pngHeader(data)) return png;
    ImageHeader header;
    int components = 0;
    auto* bytes = reinterpret_cast<const stbi_uc*>(data.data());
    if (!stbi_info_from_memory(bytes, static_cast<int>(data.size()), &header.width, &header.height, &components))
        return std::nullopt;
    if (header.width <= 0 || header.height <= 0) return std::nullopt;
    header.isGif = startsAsGif(data);
    if (header.isGif) header.frames = countGifFrames(data);
    return header;
}

bool isDecodablePicture(std::string_view data) {
    if (data.size() > ImageHeader::maximumFileSize) return false;
    auto header = readImageHeader(data);
    return header && header->decodedPixels() <= ImageHeader::maximumPixels;
}

size_t countGifFrames(std::string_view data) {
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
