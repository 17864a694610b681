#include "Platform/Graphics/CGImageSource.h"

#include <stb_image.h>

#include <optional>

#include "Platform/Foundation/RegularFileRead.h"
#include "Platform/Graphics/GifBlocks.h"
#include "Platform/Graphics/ImageHeader.h"

namespace {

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
    auto data = readRegularFile(path, ImageHeader::maximumFileSize);
    if (!data) return nullptr;
    return createWithData(std::move(*data));
}

CGImageSource::CGImageSource(std::string data) : data_(std::move(data)) {
    if (!isDecodablePicture(data_)) return;
    auto header = readImageHeader(data_);
    isGif_ = header->isGif();
    count_ = header->frames;
    // stb_image sees only the blocks that were counted, so it decodes no frame the limits missed.
    if (isGif_) data_ = readGifBlocks(data_, true).decoderInput;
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
    // No frame delays are asked for: stb_image frees them on running out of memory and leaves
    // the pointer set.
    stbi_uc* rgba =
        stbi_load_gif_from_memory(bytes, length, nullptr, &width, &height, &layers, &components, 4);
    if (!rgba) return nullptr;
    std::shared_ptr<const CGImage> image;
    if (index < static_cast<size_t>(layers)) {
        image = fromRgba(rgba + index * static_cast<size_t>(width) * height * 4, width, height);
    }
    stbi_image_free(rgba);
    return image;
}
