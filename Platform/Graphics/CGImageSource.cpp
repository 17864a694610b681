#include "Platform/Graphics/CGImageSource.h"

#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "Platform/Foundation/RegularFileRead.h"
#include "Platform/Graphics/DecodingBudget.h"
#include "Platform/Graphics/GifBlocks.h"
#include "Platform/Graphics/ImageHeader.h"

namespace {

uint32_t premultipliedWord(const unsigned char* rgba) {
    uint32_t alpha = rgba[3];
    auto premultiply = [alpha](uint32_t c) { return (c * alpha + 127) / 255; };
    return (alpha << 24) | (premultiply(rgba[0]) << 16) | (premultiply(rgba[1]) << 8) | premultiply(rgba[2]);
}

// The size of a width × height picture whose longest side is at most `maxPixelSize`.
std::pair<size_t, size_t> reducedSize(size_t width, size_t height, size_t maxPixelSize) {
    size_t longest = std::max(width, height);
    if (longest <= maxPixelSize) return {width, height};
    double factor = static_cast<double>(maxPixelSize) / static_cast<double>(longest);
    auto side = [factor](size_t length) {
        return std::max<size_t>(1, static_cast<size_t>(std::lround(static_cast<double>(length) * factor)));
    };
    return {side(width), side(height)};
}

// Straight RGBA bytes as premultiplied native words, reduced to fit `maxPixelSize`: each stored
// pixel falls in one reduced pixel, which is the average of those that fall in it.
std::shared_ptr<const CGImage> fromRgba(const unsigned char* rgba, size_t width, size_t height,
                                        size_t maxPixelSize) {
    auto [reducedWidth, reducedHeight] = reducedSize(width, height, maxPixelSize);
    std::vector<uint32_t> words(reducedWidth * reducedHeight);
    if (reducedWidth == width && reducedHeight == height) {
        for (size_t i = 0; i < words.size(); ++i) words[i] = premultipliedWord(rgba + i * 4);
        return std::make_shared<CGImage>(width, height, std::move(words));
    }
    std::vector<size_t> columnOf(width);
    for (size_t x = 0; x < width; ++x) columnOf[x] = x * reducedWidth / width;
    // Per reduced column: the sums of alpha, red, green and blue, and how many pixels were added.
    std::vector<std::array<uint64_t, 5>> sums(reducedWidth);
    size_t y = 0;
    for (size_t row = 0; row < reducedHeight; ++row) {
        std::fill(sums.begin(), sums.end(), std::array<uint64_t, 5>{});
        for (; y < height && y * reducedHeight / height == row; ++y) {
            const unsigned char* line = rgba + y * width * 4;
            for (size_t x = 0; x < width; ++x) {
                uint32_t word = premultipliedWord(line + x * 4);
                auto& sum = sums[columnOf[x]];
                for (int shift = 24, i = 0; i < 4; shift -= 8, ++i) sum[i] += (word >> shift) & 0xFF;
                ++sum[4];
            }
        }
        for (size_t column = 0; column < reducedWidth; ++column) {
            const auto& sum = sums[column];
            uint64_t count = std::max<uint64_t>(sum[4], 1);
            uint32_t word = 0;
            for (int i = 0; i < 4; ++i)
                word = (word << 8) | static_cast<uint32_t>((sum[i] + count / 2) / count);
            words[row * reducedWidth + column] = word;
        }
    }
    return std::make_shared<CGImage>(reducedWidth, reducedHeight, std::move(words));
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
    decodingBytes_ = header->decodingBytes;
}

std::shared_ptr<const CGImage> CGImageSource::createImageAtIndex(size_t index, size_t maxPixelSize) const {
    if (index >= count_) return nullptr;
    auto held = DecodingBudget::shared().hold(decodingBytes_);
    int width = 0, height = 0, layers = 0, components = 0;
    if (!isGif_) {
        stbi_uc* rgba =
            stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(data_.data()),
                                  static_cast<int>(data_.size()), &width, &height, &components, 4);
        if (!rgba) return nullptr;
        auto image = fromRgba(rgba, width, height, maxPixelSize);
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
        image = fromRgba(rgba + index * static_cast<size_t>(width) * height * 4, width, height, maxPixelSize);
    }
    stbi_image_free(rgba);
    return image;
}
