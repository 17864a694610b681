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
    auto header = readDecodableHeader(data_);
    if (!header) return;
    isGif_ = header->isGif();
    count_ = header->frames;
    orientation_ = header->orientation;
}

std::shared_ptr<const CGImage> CGImageSource::createImageAtIndex(size_t index) const {
    if (index >= count_) return nullptr;
    int width = 0, height = 0, layers = 0, components = 0;
    if (!isGif_) {
        stbi_uc* rgba =
            stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(data_.data()),
                                  static_cast<int>(data_.size()), &width, &height, &components, 4);
        if (!rgba) return nullptr;
        auto image = fromRgba(rgba, width, height);
        stbi_image_free(rgba);
        return image;
    }
    // stb_image decodes every frame it is given, so it is given the counted frames up to this one
    // and no others. No frame delays are asked for: stb_image frees them on running out of memory
    // and leaves the pointer set.
    std::string input = gifDecoderInput(data_, index + 1);
    stbi_uc* rgba = stbi_load_gif_from_memory(reinterpret_cast<const stbi_uc*>(input.data()),
                                              static_cast<int>(input.size()), nullptr, &width, &height,
                                              &layers, &components, 4);
    if (!rgba) return nullptr;
    std::shared_ptr<const CGImage> image;
    if (index < static_cast<size_t>(layers)) {
        image = fromRgba(rgba + index * static_cast<size_t>(width) * height * 4, width, height);
    }
    stbi_image_free(rgba);
    return image;
}
